// What only the file-backed store has to get right: what reaches the next launch, damaged files,
// an unusable device and a process killed in the middle of a save.
#include "engine/backends/sqlite/SqlitePreferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

#include "engine/TempDir.h"
#include "platform/Log.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

class SqlitePreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { log::ClearCaptured(); }

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const LogLine& l : log::Captured())
      if (l.level == LogLevel::kError) out.push_back(l.text);
    return out;
  }

  // A store with a few entries, closed so that everything sits in the main file.
  void WriteStore() {
    auto prefs = SqlitePreferences::Open(path_);
    prefs->SetInt("Coins", 250);
    prefs->SetString("badrowkey", "Z");
    ASSERT_TRUE(prefs->Save());
  }

  test::TempDir dir_;
  std::string path_ = dir_.File("save/prefs.db");
};

TEST_F(SqlitePreferencesTest, OnlySavedWritesReachTheNextLaunch) {
  auto prefs = SqlitePreferences::Open(path_);
  EXPECT_TRUE(prefs->IsPersistent());
  prefs->SetInt("Coins", 100);
  prefs->SetInt("SU", 1);
  ASSERT_TRUE(prefs->Save());
  prefs->SetInt("Coins", 90);
  prefs->SetInt("unlocklevels", 3);
  prefs->DeleteKey("SU");
  prefs.reset();  // quitting without a save

  prefs = SqlitePreferences::Open(path_);
  EXPECT_EQ(prefs->GetInt("Coins"), 100);
  EXPECT_EQ(prefs->GetInt("SU"), 1);
  EXPECT_FALSE(prefs->HasKey("unlocklevels"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SqlitePreferencesTest, SaveWritesOnlyTheKeysChangedSinceTheLastSave) {
  {
    auto seed = SqlitePreferences::Open(path_);
    seed->SetInt("x", 0);
    seed->SetInt("y", 0);
    ASSERT_TRUE(seed->Save());
  }
  // Two stores on one file: had the second rewritten its stale copy of "x", the first's save of
  // it would be lost.
  auto first = SqlitePreferences::Open(path_);
  auto second = SqlitePreferences::Open(path_);
  first->SetInt("x", 1);
  ASSERT_TRUE(first->Save());
  second->SetInt("y", 2);
  ASSERT_TRUE(second->Save());
  first.reset();
  second.reset();

  auto reopened = SqlitePreferences::Open(path_);
  EXPECT_EQ(reopened->GetInt("x"), 1);
  EXPECT_EQ(reopened->GetInt("y"), 2);
}

TEST_F(SqlitePreferencesTest, EmptyFileIsANewStore) {
  fs::create_directories(fs::path(path_).parent_path());
  test::WriteBytes(path_, "");
  auto prefs = SqlitePreferences::Open(path_);
  EXPECT_TRUE(prefs->Entries().empty());
  prefs->SetInt("Coins", 5);
  EXPECT_TRUE(prefs->Save());
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
  EXPECT_TRUE(Errors().empty());
}

// Replaces the single occurrence of from in the file; SQLite's record format puts the bytes of a
// small row next to each other, which lets a test damage one field.
void PatchOnce(const std::string& path, const std::string& from, const std::string& to) {
  std::string bytes = test::ReadBytes(path);
  const size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << "pattern not in file";
  ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << "pattern not unique";
  bytes.replace(at, from.size(), to);
  test::WriteBytes(path, bytes);
}

struct DamageCase {
  const char* name;
  void (*damage)(const std::string& path);
  const char* problem;  // what the log line must say
};

const DamageCase kDamageCases[] = {
    {"not a database",
     [](const std::string& path) { test::WriteBytes(path, std::string(3000, 'g') + "arbage"); },
     "file is not a database"},
    {"overwritten pages",
     [](const std::string& path) {
       std::string bytes = test::ReadBytes(path);
       for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
       test::WriteBytes(path, bytes);
     },
     "integrity check failed: *** in database main ***; Page "},
    {"unknown format version",
     // meta row ("format", 2): header bytes 3, text of 6, one-byte integer; 2 -> 7.
     [](const std::string& path) {
       PatchOnce(path, std::string("\x03\x19\x01", 3) + "format\x02",
                 std::string("\x03\x19\x01", 3) + "format\x07");
     },
     "format version 7 is not 2"},
    {"unknown value type",
     // prefs row ("badrowkey", 2, -, -, "Z"): the one-byte type 2 sits between key and text.
     [](const std::string& path) { PatchOnce(path, "badrowkey\x02Z", "badrowkey\x07Z"); },
     "row \"badrowkey\": unknown value type 7"},
    {"changed text value",
     // The row still decodes, but its check value no longer matches it.
     [](const std::string& path) { PatchOnce(path, "badrowkey\x02Z", "badrowkey\x02Y"); },
     "row \"badrowkey\": the value does not match its check"},
    {"changed integer value",
     // ("Coins", 0, 250, -, -): the type is the constant 0, then 250 in two bytes.
     [](const std::string& path) {
       PatchOnce(path, std::string("Coins\x00\xfa", 7), std::string("Coins\x00\xfb", 7));
     },
     "row \"Coins\": the value does not match its check"},
};

TEST_F(SqlitePreferencesTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    log::ClearCaptured();
    fs::remove_all(fs::path(path_).parent_path());
    WriteStore();
    ASSERT_NO_FATAL_FAILURE(c.damage(path_));
    const std::string original = test::ReadBytes(path_);

    auto prefs = SqlitePreferences::Open(path_);
    EXPECT_TRUE(prefs->Entries().empty());
    EXPECT_TRUE(prefs->IsPersistent());
    EXPECT_TRUE(test::ReadBytes(path_ + ".corrupt-1") == original) << "moved file differs";
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Preferences file \"" + path_ + "\" is damaged (", 0), 0u)
        << errors[0];
    EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("moved it to \"" + path_ + ".corrupt-1\" and started empty"),
              std::string::npos)
        << errors[0];

    // The fresh store works and stays put.
    prefs->SetInt("Coins", 7);
    ASSERT_TRUE(prefs->Save());
    prefs = SqlitePreferences::Open(path_);
    EXPECT_EQ(prefs->GetInt("Coins"), 7);
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-2"));
  }
}

// A file written before rows carried a check value keeps its values; it is upgraded in place and
// rows written from then on are checked.
TEST_F(SqlitePreferencesTest, AFileOfTheFormatBeforeRowChecksIsReadAndUpgraded) {
  fs::create_directories(fs::path(path_).parent_path());
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
        "INSERT INTO meta VALUES('format', 1);"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
        "fvalue REAL, tvalue TEXT) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES('Coins', 0, 2500, NULL, NULL);";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  auto prefs = SqlitePreferences::Open(path_);
  EXPECT_EQ(prefs->GetInt("Coins"), 2500);
  prefs->SetString("badrowkey", "Z");
  ASSERT_TRUE(prefs->Save());
  prefs.reset();
  EXPECT_TRUE(Errors().empty());
  prefs = SqlitePreferences::Open(path_);
  EXPECT_EQ(prefs->GetInt("Coins"), 2500);
  EXPECT_EQ(prefs->GetString("badrowkey"), "Z");
  prefs.reset();
  // The row written after the upgrade is checked.
  PatchOnce(path_, "badrowkey\x02Z", "badrowkey\x02Y");
  prefs = SqlitePreferences::Open(path_);
  EXPECT_TRUE(prefs->Entries().empty());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("the value does not match its check"), std::string::npos);
}

TEST_F(SqlitePreferencesTest, EachDamagedFileKeepsItsOwnCopyWithItsLog) {
  fs::create_directories(fs::path(path_).parent_path());
  test::WriteBytes(path_, std::string(2048, '1'));
  test::WriteBytes(path_ + "-wal", "first log");
  SqlitePreferences::Open(path_)->SetInt("a", 1);
  test::WriteBytes(path_, std::string(2048, '2'));
  SqlitePreferences::Open(path_);

  EXPECT_TRUE(test::ReadBytes(path_ + ".corrupt-1") == std::string(2048, '1'));
  EXPECT_EQ(test::ReadBytes(path_ + ".corrupt-1-wal"), "first log");
  EXPECT_TRUE(test::ReadBytes(path_ + ".corrupt-2") == std::string(2048, '2'));
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-3"));
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(SqlitePreferencesTest, UnusableFolderKeepsValuesInMemoryAndLogsOnce) {
  // A plain file where the folder should be refuses the store even to a privileged user.
  const std::string blocker = dir_.File("blocked");
  test::WriteBytes(blocker, "not a folder");
  const std::string path = blocker + "/prefs.db";

  auto prefs = SqlitePreferences::Open(path);
  EXPECT_FALSE(prefs->IsPersistent());
  prefs->SetInt("Coins", 40);
  EXPECT_FALSE(prefs->Save());
  EXPECT_FALSE(prefs->Save());
  EXPECT_EQ(prefs->GetInt("Coins"), 40);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(
      errors[0].rfind("Preferences file \"" + path + "\" cannot be used (cannot create folder", 0),
      0u)
      << errors[0];
  EXPECT_NE(errors[0].find("keeping preferences in memory only"), std::string::npos);

  // Once the device allows it, the next save writes everything held so far.
  fs::remove(blocker);
  prefs->SetInt("SU", 1);
  ASSERT_TRUE(prefs->Save());
  prefs = SqlitePreferences::Open(path);
  EXPECT_EQ(prefs->GetInt("Coins"), 40);
  EXPECT_EQ(prefs->GetInt("SU"), 1);
}

TEST_F(SqlitePreferencesTest, SqlStoredInTheFileNeverRunsInASave) {
  WriteStore();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(raw, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(raw);

  auto prefs = SqlitePreferences::Open(path_);
  prefs->SetInt("Level", 2);
  ASSERT_TRUE(prefs->Save());
  prefs = SqlitePreferences::Open(path_);
  EXPECT_EQ(prefs->GetInt("Coins"), 250);
  EXPECT_EQ(prefs->GetInt("Level"), 2);
}

// Runs body in a child process as a user that file permissions apply to (nobody, when the tests
// run as root, who would read and write regardless), owning everything under dir; returns what
// body returned, or a note of how the child failed.
std::string AsPlainUser(const std::string& dir, const std::function<std::string()>& body) {
  constexpr uid_t kNobody = 65534;
  const bool root = geteuid() == 0;
  if (root) {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
      if (lchown(e.path().c_str(), kNobody, kNobody) != 0) return "chown failed";
    if (chown(dir.c_str(), kNobody, kNobody) != 0) return "chown failed";
  }
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    const std::string report = body();
    _exit(write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0
                                                                                             : 3);
  }
  close(fds[1]);
  std::string report;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    report.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "child failed with status " + std::to_string(status);
  return report;
}

std::string Flag(bool b) {
  return b ? "1" : "0";
}

TEST_F(SqlitePreferencesTest, AReadOnlyFolderStillSuppliesTheStoredValues) {
  WriteStore();
  const std::string folder = fs::path(path_).parent_path().string();
  const std::string report = AsPlainUser(dir_.path().string(), [&] {
    chmod(folder.c_str(), 0555);
    auto prefs = SqlitePreferences::Open(path_);
    std::string r = "coins " + std::to_string(prefs->GetInt("Coins"));
    prefs->SetInt("Level", 3);
    r += " saved " + Flag(prefs->Save());
    // The log names the folder and what is wrong with it.
    for (const std::string& e : Errors())
      if (e.find("the folder \"" + folder + "\" cannot be written") != std::string::npos)
        r += " (told)";
    chmod(folder.c_str(), 0755);
    prefs->SetInt("Level", 4);
    r += " saved " + Flag(prefs->Save());
    return r + " coins " + std::to_string(prefs->GetInt("Coins"));
  });
  EXPECT_EQ(report, "coins 250 saved 0 (told) saved 1 coins 250");
  auto prefs = SqlitePreferences::Open(path_);
  EXPECT_EQ(prefs->GetInt("Coins"), 250);
  EXPECT_EQ(prefs->GetString("badrowkey"), "Z");
  EXPECT_EQ(prefs->GetInt("Level"), 4);
}

TEST_F(SqlitePreferencesTest, AFileReadableOnlyLaterKeepsTheValuesThisSessionNeverSaw) {
  WriteStore();
  const std::string report = AsPlainUser(dir_.path().string(), [&] {
    chmod(path_.c_str(), 0);
    auto prefs = SqlitePreferences::Open(path_);
    std::string r = "coins " + std::to_string(prefs->GetInt("Coins"));
    // What a game does on defaults: coins added to 0, and a key the file does not hold.
    prefs->SetInt("Coins", prefs->GetInt("Coins") + 10);
    prefs->SetInt("Level", 2);
    r += " saved " + Flag(prefs->Save());
    chmod(path_.c_str(), 0644);
    r += " saved " + Flag(prefs->Save());
    return r + " coins " + std::to_string(prefs->GetInt("Coins"));
  });
  EXPECT_EQ(report, "coins 0 saved 0 saved 1 coins 250");
  auto prefs = SqlitePreferences::Open(path_);
  EXPECT_EQ(prefs->GetInt("Coins"), 250);
  EXPECT_EQ(prefs->GetString("badrowkey"), "Z");
  EXPECT_EQ(prefs->GetInt("Level"), 2);
}

TEST_F(SqlitePreferencesTest, TwoProcessesSavingToOneFileLoseNoSave) {
  WriteStore();
  constexpr int kSaves = 150;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      auto prefs = SqlitePreferences::Open(path_);
      const std::string mine = "p" + std::to_string(c);
      for (int n = 1; n <= kSaves; ++n) {
        prefs->SetInt(mine, n);
        prefs->SetString("last", mine);
        if (!prefs->Save()) _exit(10 + c);
      }
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "a save failed in a child; status " << status;
  }
  auto prefs = SqlitePreferences::Open(path_);
  EXPECT_EQ(prefs->GetInt("p0"), kSaves);
  EXPECT_EQ(prefs->GetInt("p1"), kSaves);
  EXPECT_EQ(prefs->GetInt("Coins"), 250);
}

// The child's side of the kill test: saves n = base+1, base+2, ... with two companion keys in the
// same save, and sends one byte after each save returned.
[[noreturn]] void SaveForever(const std::string& path, int progressFd) {
  auto prefs = SqlitePreferences::Open(path);
  if (!prefs->IsPersistent()) _exit(2);
  for (int32_t n = prefs->GetInt("n") + 1; n < 1000000; ++n) {
    prefs->SetInt("n", n);
    prefs->SetString("label", "saved " + std::to_string(n));
    prefs->SetFloat("half", static_cast<float>(n) / 2);
    if (!prefs->Save()) _exit(3);
    if (write(progressFd, "s", 1) != 1) _exit(4);
  }
  _exit(5);
}

// One kill round: a child saving in a loop is killed after `seen` saves were reported, or, with
// seen 0, after delayMicros from its start (wherever it is then: opening, writing, syncing).
// Returns the saves it reported before dying.
int KillRound(const std::string& path, int seen, int delayMicros) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    close(fds[0]);
    SaveForever(path, fds[1]);
  }
  close(fds[1]);
  char byte;
  int reported = 0;
  if (seen > 0) {
    while (reported < seen && read(fds[0], &byte, 1) == 1) ++reported;
  } else {
    usleep(static_cast<useconds_t>(delayMicros));
  }
  kill(child, SIGKILL);
  while (read(fds[0], &byte, 1) == 1) ++reported;  // saves the child reported before dying
  close(fds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  // A child that ended on its own (it could not open or save) is a failure, not a kill.
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return -1;
  return reported;
}

// PF_KILL_ROUNDS sets the number of kills at random moments (the suite's default is small; run
// e.g. PF_KILL_ROUNDS=2000 ./pf_tests --gtest_filter='*Killed*' for the long run by hand).
int RandomKillRounds() {
  const char* text = std::getenv("PF_KILL_ROUNDS");
  return text ? std::max(0, std::atoi(text)) : 40;
}

TEST_F(SqlitePreferencesTest, KilledWhileSavingLeavesTheLastOrTheNextSave) {
  WriteStore();
  // Rounds killed after a number of reported saves (the child runs ahead of the parent by a
  // varying amount), then rounds killed at random moments, seeded so a failure repeats.
  std::vector<std::pair<int, int>> rounds;
  for (int seen : {1, 2, 5, 3, 8, 13, 1, 21, 4, 34, 2, 7, 55, 6, 9, 1, 15, 3, 27, 11})
    rounds.emplace_back(seen, 0);
  std::mt19937 random(1717);
  std::uniform_int_distribution<int> delay(0, 30000);
  for (int i = RandomKillRounds(); i > 0; --i) rounds.emplace_back(0, delay(random));
  int32_t onDisk = 0;
  int killedMidSave = 0;
  for (const auto& [seen, delayMicros] : rounds) {
    SCOPED_TRACE("round with n = " + std::to_string(onDisk) + ", kill after " +
                 (seen ? std::to_string(seen) + " saves" : std::to_string(delayMicros) + " us"));
    const int reported = KillRound(path_, seen, delayMicros);
    ASSERT_GE(reported, 0) << "the child did not run until killed";

    auto prefs = SqlitePreferences::Open(path_);
    ASSERT_TRUE(prefs->IsPersistent());
    ASSERT_FALSE(fs::exists(path_ + ".corrupt-1"));
    ASSERT_TRUE(Errors().empty());
    const int32_t n = prefs->GetInt("n");
    // Every reported save is there; at most the one in flight at the kill is there too.
    ASSERT_TRUE(n == onDisk + reported || n == onDisk + reported + 1)
        << "n " << n << ", reported " << reported;
    killedMidSave += n == onDisk + reported + 1;
    EXPECT_EQ(prefs->GetString("label"), "saved " + std::to_string(n));
    EXPECT_EQ(prefs->GetFloat("half"), static_cast<float>(n) / 2);
    EXPECT_EQ(prefs->GetInt("Coins"), 250);
    onDisk = n;
  }
  std::printf(
      "[ kills    ] %zu kills, %d between a save's commit and its report; store whole "
      "after each\n",
      rounds.size(), killedMidSave);
}

}  // namespace
}  // namespace pf
