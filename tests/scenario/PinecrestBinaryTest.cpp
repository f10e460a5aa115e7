// The real pinecrest executable: exit codes and output of scripts and validation.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/TempDir.h"

namespace pf::test {
namespace {

// Runs the executable named by PF_PINECREST as a child process and checks what a caller sees of
// it, the exit code and the printed text. Tests pass arguments and script text to RunPinecrest,
// which sets up a temporary folder with the script and a data folder, runs one shell command and
// returns a Result. The tests expect 0 for success, 1 for a failed script, validation or last
// save, and 2 for a command line that cannot be used. The fixture skips them when the variable is
// unset.
struct Result {
  // Stays -1 when the process could not be started or did not exit normally, a value that no test
  // here expects.
  int exitCode = -1;
  std::string output;  // standard output and error
};

// `prepare`, when given, gets the data folder before the run.
Result RunPinecrest(const std::string& args, const std::string& stdinText,
                    const std::function<void(const std::string&)>& prepare = nullptr) {
  const char* binary = std::getenv("PF_PINECREST");
  Result r;
  if (!binary) return r;
  TempDir tmp;
  // Runs before the process starts, so a test can put obstacles where the program will look for
  // its files.
  if (prepare) prepare(tmp.File("data"));
  std::string input = tmp.File("in.scn");
  // The script reaches the program through a redirected file, so quotes inside it, as in
  // "CityNight", need no escaping for the shell.
  WriteBytes(input, stdinText);
  // A test of --data itself names its own.
  const std::string data =
      args.find("--data") == std::string::npos ? " --data '" + tmp.File("data") + "'" : "";
  // The arguments go in unquoted so that one string can carry several options; callers put single
  // quotes around their own paths. Standard error joins standard output because the tests search
  // both for messages.
  std::string cmd = std::string("'") + binary + "' " + args + data + " < '" + input + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = pclose(p);
  // pclose returns a wait status, not the exit code itself, so the code has to be extracted from
  // it.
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

TEST_F(PinecrestBinary, ARunWhoseLastSaveFailsDoesNotExitZero) {
  // A folder where the store's file should be: the store runs in memory and cannot save.
  auto blockStore = [](const std::string& data) {
    // This also creates the data folder itself, as the parent of prefs.sqlite.
    std::filesystem::create_directories(data + "/prefs.sqlite");
  };
  // Every line of this script succeeds, so the exit code 1 can only come from the save at the end.
  Result r = RunPinecrest("--headless --log", "load 7\npref set int Coins 20\n", blockStore);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("prefs.sqlite\" is a folder, not a file"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("pinecrest: the last preference changes could not be saved"),
            std::string::npos)
      << r.output;
  // Nothing changed, nothing lost.
  EXPECT_EQ(RunPinecrest("--headless", "load 7\n", blockStore).exitCode, 0);
}

TEST_F(PinecrestBinary, ValidateRefusesANumberTooLargeForADouble) {
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "scenes");
  // The number is valid JSON but lies above the largest double, about 1.8e308, so it is its range
  // that is refused, not its syntax.
  WriteBytes(
      assets.File("scenes/0-x.json"),
      R"({"scene": "x", "buildIndex": 0, "objects": [{"name": "A", "position": [1e309, 0, 0]}]})");
  Result r = RunPinecrest("--validate --assets '" + assets.path().string() + "'", "");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("scenes/0-x.json: holds a number too large to read"), std::string::npos)
      << r.output;
}

TEST_F(PinecrestBinary, PathsThatNameNothingUsableAreUsageErrors) {
  TempDir dir;
  WriteBytes(dir.File("plain"), "not a folder");
  // Each message is a fragment without the temporary path, which differs from run to run.
  const std::pair<std::string, std::string> kCases[] = {
      {"--validate --assets '" + dir.File("missing") + "'", "is not a folder"},
      {"--validate --assets ''", "--assets '' is not a folder"},
      {"--validate --assets '" + dir.File("plain") + "'", "is not a folder"},
      {"--headless --data ''", "--data needs a folder name"},
      {"--headless --data '" + dir.File("plain") + "'", "is not a folder"},
      {"--script '" + dir.path().string() + "'", "is not a file"},
  };
  for (const auto& [args, message] : kCases) {
    Result r = RunPinecrest(args, "");
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
  }
}

TEST_F(PinecrestBinary, UnknownOptionIsAUsageError) {
  Result r = RunPinecrest("--bogus", "");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("unknown option '--bogus'"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace pf::test
