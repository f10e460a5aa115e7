// The real pinecrest executable: exit codes and output of scripts and validation.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/TempDir.h"

namespace pf::test {
namespace {

struct Result {
  int exitCode = -1;
  std::string output;  // standard output and error
};

Result RunPinecrest(const std::string& args, const std::string& stdinText) {
  const char* binary = std::getenv("PF_PINECREST");
  Result r;
  if (!binary) return r;
  TempDir tmp;
  std::string input = tmp.File("in.scn");
  WriteBytes(input, stdinText);
  std::string cmd = std::string("'") + binary + "' " + args + " --data '" + tmp.File("data") +
                    "' < '" + input + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class PinecrestBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("PF_PINECREST")) GTEST_SKIP() << "PF_PINECREST is set by ctest";
  }
};

TEST_F(PinecrestBinary, ScriptOnStandardInputDumpsAndSucceeds) {
  // The colour test scene writes no preferences of its own, so the dump holds only the script's.
  Result r = RunPinecrest("--headless", "load 7\npref set int Coins 20\ndump prefs\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(R"({"prefs":{"Coins":20}})"), std::string::npos) << r.output;
}

TEST_F(PinecrestBinary, FailingExpectGivesExitCodeOneAndTheLine) {
  Result r = RunPinecrest("--headless", "load 0\n# two\nexpect scene == \"CityNight\"\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("stdin:3: expect failed: scene == \"CityNight\" (actual: \"MainMenu\")"),
            std::string::npos)
      << r.output;
}

TEST_F(PinecrestBinary, ValidateFailsOnABrokenAssetFolder) {
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "scenes");
  WriteBytes(
      assets.File("scenes/0-x.json"),
      R"({"scene": "x", "buildIndex": 0, "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  Result r = RunPinecrest("--validate --assets '" + assets.path().string() + "'", "");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("scenes/0-x.json: A: Nope: unknown component class 'Nope'"),
            std::string::npos)
      << r.output;
}

TEST_F(PinecrestBinary, UnknownOptionIsAUsageError) {
  Result r = RunPinecrest("--bogus", "");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("unknown option '--bogus'"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace pf::test
