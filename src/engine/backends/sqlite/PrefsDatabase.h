#pragma once
// PrefsDatabase: the preference file on the device, one SQLite database in write-ahead-log mode
// with full syncs, so a process killed at any moment leaves the last committed save or the one
// before. SqlitePreferences decides what to do when the file is unusable; this class only reports
// why.
//
// Owns: the database connection and its prepared statements. Callbacks: none.
// Invariants: an open PrefsDatabase has passed the integrity check, holds our schema at our format
// version and every row decoded into a valid value; every write is one transaction.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/null/MemoryPreferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pf {

using PrefKeySet = std::set<std::string, std::less<>>;

struct PrefsDbStatus {
  enum class Kind {
    kOk,
    kDamaged,  // the file's content is unusable: not a database, corrupt, foreign schema, bad row
    kUnavailable,  // the device refused: missing permission, unwritable folder, I/O error
  };
  Kind kind = Kind::kOk;
  std::string what;  // the problem in words, for the log

  bool ok() const { return kind == Kind::kOk; }
};

class PrefsDatabase {
 public:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

  // Opens or creates the file at path (an empty file counts as new) and reads every stored entry
  // into entries. Returns null with status set when the file cannot be used; entries then still
  // holds what a file that reads well but cannot be written contains (a read-only folder or
  // file included). contentRead, when given, tells whether an existing file's entries were read.
  // Statements wait a bounded time for another process's save to the same file.
  static std::unique_ptr<PrefsDatabase> Open(const std::string& path,
                                             std::vector<PrefEntry>& entries, PrefsDbStatus& status,
                                             bool* contentRead = nullptr);

  // Writes the current value of each key in keys, erasing the rows of keys that values no longer
  // holds; rows of other keys are left as they are. All or nothing.
  PrefsDbStatus Write(const MemoryPreferences& values, const PrefKeySet& keys);

 private:
  PrefsDatabase() = default;
  PrefsDbStatus Prepare();
  PrefsDbStatus Run(sqlite3_stmt* statement);
  PrefsDbStatus Upsert(const std::string& key, const PrefValue& value);

  // Declared first so that the statements are finalized before the connection closes.
  std::unique_ptr<sqlite3, DbCloser> db_;
  Statement begin_, commit_, rollback_, upsert_, erase_;
};

}  // namespace pf
