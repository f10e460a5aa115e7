// The road of one shot through the real pinecrest executable, on the firing range scene
// (tests/scenarios/range, which uses the shipped templates): a scoring hit, a miss, and a hit
// while the level is paused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/TempDir.h"

namespace pf::test {
namespace {

struct ScenarioRun {
  int exitCode = -1;
  std::string output;
};

ScenarioRun RunScenario(const std::string& script) {
  ScenarioRun r;
  const char* binary = std::getenv("PF_PINECREST");
  if (!binary) return r;
  TempDir data;
  const std::string dir = std::string(PF_SOURCE_DIR) + "/tests/scenarios";
  const std::string cmd = std::string("'") + binary + "' --headless --assets '" + dir +
                          "/range' --script '" + dir + "/" + script + "' --data '" +
                          data.File("data") + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class ShotScenario : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!std::getenv("PF_PINECREST")) GTEST_SKIP() << "PF_PINECREST is set by ctest";
  }
};

TEST_P(ShotScenario, RunsToItsEnd) {
  const ScenarioRun r = RunScenario(GetParam());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Shots, ShotScenario,
                         ::testing::Values("shot-hit.scn", "shot-miss.scn", "shot-paused.scn"),
                         [](const auto& row) {
                           std::string name = row.param;
                           return name.substr(5, name.size() - 9);
                         });

}  // namespace
}  // namespace pf::test
