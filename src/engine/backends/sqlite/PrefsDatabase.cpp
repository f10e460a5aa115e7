#include "engine/backends/sqlite/PrefsDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>

namespace pf {
namespace {

// Bump when the tables change shape; a file of an unknown version is treated as unreadable.
// Version 2 added each row's check value; a version 1 file is read as it is (its rows have no
// check) and upgraded when it is opened for writing.
constexpr int64_t kFormatVersion = 2;
constexpr int64_t kUncheckedFormatVersion = 1;

// How long a statement waits for another process's transaction on the same file before it fails.
// A save holds the lock for milliseconds, so only a stuck process makes anyone wait this long.
constexpr int kBusyTimeoutMs = 5000;

// The stored tag of each value type. Never renumber: files on devices carry these.
enum ValueType : int64_t { kTypeInt = 0, kTypeFloat = 1, kTypeText = 2 };

using Kind = PrefsDbStatus::Kind;

PrefsDbStatus Damaged(std::string what) {
  return {Kind::kDamaged, std::move(what)};
}

// A plain SQL error (such as a missing table) means a foreign file while reading its content, but
// a device problem while writing; corruption is the file's fault whatever we were doing.
PrefsDbStatus FromCode(sqlite3* db, int rc, const char* doing, Kind plainError) {
  const int primary = rc & 0xff;
  Kind kind = Kind::kUnavailable;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) kind = Kind::kDamaged;
  if (primary == SQLITE_ERROR) kind = plainError;
  const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return {kind, std::string(doing) + ": " + message};
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  const int bytes = sqlite3_column_bytes(s, column);
  return text != nullptr ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// Runs fixed SQL text (values are never spliced into it) and hands each row to onRow, which
// returns a failed status to stop.
template <typename OnRow>
PrefsDbStatus Query(sqlite3* db, const char* sql, Kind plainError, OnRow&& onRow) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  PrefsDatabase::Statement statement(raw);
  if (rc != SQLITE_OK) return FromCode(db, rc, sql, plainError);
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    PrefsDbStatus status = onRow(raw);
    if (!status.ok()) return status;
  }
  if (rc != SQLITE_DONE) return FromCode(db, rc, sql, plainError);
  return {};
}

PrefsDbStatus NoRows(sqlite3_stmt*) {
  return {};
}

// A row's check value: FNV-1a over its key, type and value as stored, so a changed byte in any of
// them (or in the check itself) is noticed when the row is read. Not a defence against someone
// who rewrites the file on purpose, which is the player's own device.
class RowCheck {
 public:
  RowCheck& Add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ULL;
    return *this;
  }
  RowCheck& Add(int64_t v) { return Add(&v, sizeof v); }
  RowCheck& Add(const std::string& s) {
    return Add(static_cast<int64_t>(s.size())).Add(s.data(), s.size());
  }
  // Stored as a signed 64-bit integer, the widest integer SQLite keeps.
  int64_t value() const { return static_cast<int64_t>(hash_); }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

int64_t CheckOf(const std::string& key, const PrefValue& value) {
  RowCheck c;
  c.Add(key);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    c.Add(int64_t{0}).Add(int64_t{*i});
  } else if (const auto* f = std::get_if<float>(&value)) {
    // NaN is stored as NULL and reads back as one quiet NaN, so every NaN checks the same.
    const double d = std::isnan(*f) ? std::numeric_limits<double>::quiet_NaN() : *f;
    c.Add(int64_t{1});
    if (!std::isnan(d)) c.Add(&d, sizeof d);
  } else {
    c.Add(int64_t{2}).Add(std::get<std::string>(value));
  }
  return c.value();
}

PrefsDbStatus DecodeValue(sqlite3_stmt* s, std::vector<PrefEntry>& entries) {
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return Damaged("a row has no text key");
  std::string key = ColumnText(s, 0);
  const std::string row = "row \"" + key + "\": ";
  if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return Damaged(row + "type is not an integer");
  switch (sqlite3_column_int64(s, 1)) {
    case kTypeInt: {
      const int64_t v = sqlite3_column_int64(s, 2);
      if (sqlite3_column_type(s, 2) != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
          v > std::numeric_limits<int32_t>::max()) {
        return Damaged(row + "integer value missing or out of range");
      }
      entries.push_back({std::move(key), static_cast<int32_t>(v)});
      return {};
    }
    case kTypeFloat: {
      // SQLite turns NaN into NULL when it stores it, so NULL reads back as NaN.
      if (sqlite3_column_type(s, 3) == SQLITE_NULL) {
        entries.push_back({std::move(key), std::numeric_limits<float>::quiet_NaN()});
        return {};
      }
      const double v = sqlite3_column_double(s, 3);
      if (sqlite3_column_type(s, 3) != SQLITE_FLOAT ||
          (std::isfinite(v) && std::fabs(v) > FLT_MAX)) {
        return Damaged(row + "float value missing or out of range");
      }
      entries.push_back({std::move(key), static_cast<float>(v)});
      return {};
    }
    case kTypeText:
      if (sqlite3_column_type(s, 4) != SQLITE_TEXT) return Damaged(row + "text value missing");
      entries.push_back({std::move(key), ColumnText(s, 4)});
      return {};
    default:
      return Damaged(row + "unknown value type " + std::to_string(sqlite3_column_int64(s, 1)));
  }
}

// Column 5 holds the row's check value; NULL in rows of a file written before rows had one.
PrefsDbStatus DecodeRow(sqlite3_stmt* s, std::vector<PrefEntry>& entries) {
  PrefsDbStatus status = DecodeValue(s, entries);
  if (!status.ok() || sqlite3_column_type(s, 5) == SQLITE_NULL) return status;
  const PrefEntry& e = entries.back();
  if (sqlite3_column_type(s, 5) != SQLITE_INTEGER ||
      sqlite3_column_int64(s, 5) != CheckOf(e.key, e.value))
    return Damaged("row \"" + e.key + "\": the value does not match its check");
  return {};
}

PrefsDbStatus CreateSchema(sqlite3* db) {
  PrefsDbStatus status = Query(db, "BEGIN IMMEDIATE", Kind::kUnavailable, NoRows);
  if (status.ok()) {
    status = Query(
        db,
        "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
        Kind::kUnavailable, NoRows);
  }
  if (status.ok()) {
    status = Query(db,
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                   "ivalue INTEGER, fvalue REAL, tvalue TEXT, checkvalue INTEGER) WITHOUT ROWID",
                   Kind::kUnavailable, NoRows);
  }
  if (status.ok()) {
    const char* sql = "INSERT INTO meta(name, value) VALUES('format', ?1)";
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    PrefsDatabase::Statement insert(raw);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(raw, 1, kFormatVersion);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc != SQLITE_DONE) status = FromCode(db, rc, sql, Kind::kUnavailable);
  }
  if (status.ok()) status = Query(db, "COMMIT", Kind::kUnavailable, NoRows);
  if (!status.ok() && sqlite3_get_autocommit(db) == 0)
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return status;
}

// The file's format version, or a failed status for a file without a known one.
PrefsDbStatus ReadVersion(sqlite3* db, int64_t& version) {
  bool versioned = false;
  PrefsDbStatus status = Query(
      db, "SELECT value FROM meta WHERE name = 'format'", Kind::kDamaged, [&](sqlite3_stmt* s) {
        versioned = true;
        version = sqlite3_column_int64(s, 0);
        if (sqlite3_column_type(s, 0) == SQLITE_INTEGER &&
            (version == kFormatVersion || version == kUncheckedFormatVersion))
          return PrefsDbStatus{};
        return Damaged("format version " + ColumnText(s, 0) + " is not " +
                       std::to_string(kFormatVersion));
      });
  if (status.ok() && !versioned) return Damaged("no format version");
  return status;
}

// Checks a file that already holds tables and reads its entries.
PrefsDbStatus ReadContent(sqlite3* db, std::vector<PrefEntry>& entries) {
  int64_t version = 0;
  PrefsDbStatus status = ReadVersion(db, version);
  if (!status.ok()) return status;
  const char* sql =
      version == kFormatVersion
          ? "SELECT key, type, ivalue, fvalue, tvalue, checkvalue FROM prefs ORDER BY key"
          : "SELECT key, type, ivalue, fvalue, tvalue, NULL FROM prefs ORDER BY key";
  return Query(db, sql, Kind::kDamaged, [&](sqlite3_stmt* s) { return DecodeRow(s, entries); });
}

// Gives a file of the version before row checks its check column; its rows stay unchecked until
// they are written again.
PrefsDbStatus Upgrade(sqlite3* db) {
  int64_t version = 0;
  PrefsDbStatus status = ReadVersion(db, version);
  if (!status.ok() || version == kFormatVersion) return status;
  status = Query(db, "BEGIN IMMEDIATE", Kind::kUnavailable, NoRows);
  if (status.ok())
    status =
        Query(db, "ALTER TABLE prefs ADD COLUMN checkvalue INTEGER", Kind::kUnavailable, NoRows);
  if (status.ok())
    status =
        Query(db, "UPDATE meta SET value = 2 WHERE name = 'format'", Kind::kUnavailable, NoRows);
  if (status.ok()) status = Query(db, "COMMIT", Kind::kUnavailable, NoRows);
  if (!status.ok() && sqlite3_get_autocommit(db) == 0)
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return status;
}

std::unique_ptr<sqlite3, PrefsDatabase::DbCloser> Connect(const std::string& path, int flags,
                                                          PrefsDbStatus& status) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  std::unique_ptr<sqlite3, PrefsDatabase::DbCloser> owned(db);  // a failed open still needs closing
  status = rc == SQLITE_OK ? PrefsDbStatus{} : FromCode(db, rc, "open", Kind::kUnavailable);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The file comes from the device, not from us: SQL stored in it (triggers, views) must not run
    // inside our saves, and direct writes to its internals are refused.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  }
  return owned;
}

// "file:" URI of a path, with the characters a URI gives meaning to escaped.
std::string FileUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  std::error_code ec;
  for (const char c : std::filesystem::absolute(path, ec).string()) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[b >> 4];
      uri += kHex[b & 15];
    }
  }
  return uri;
}

// Checks a whole existing file and reads its entries; tables counts what the file holds, zero for
// a file that is still empty.
PrefsDbStatus Inspect(sqlite3* db, std::vector<PrefEntry>& entries, int64_t& tables) {
  PrefsDbStatus status =
      Query(db, "PRAGMA integrity_check(3)", Kind::kDamaged, [](sqlite3_stmt* s) {
        std::string verdict = ColumnText(s, 0);
        if (verdict == "ok") return PrefsDbStatus{};
        // One log line: the verdict lists its findings on separate lines.
        for (size_t at = 0; (at = verdict.find('\n', at)) != std::string::npos;)
          verdict.replace(at, 1, "; ");
        return Damaged("integrity check failed: " + verdict);
      });
  if (status.ok()) {
    status = Query(db, "SELECT count(*) FROM sqlite_master", Kind::kDamaged, [&](sqlite3_stmt* s) {
      tables = sqlite3_column_int64(s, 0);
      return PrefsDbStatus{};
    });
  }
  if (status.ok() && tables > 0) status = ReadContent(db, entries);
  return status;
}

}  // namespace

void PrefsDatabase::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void PrefsDatabase::StatementCloser::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& path,
                                                   std::vector<PrefEntry>& entries,
                                                   PrefsDbStatus& status, bool* contentRead) {
  entries.clear();
  if (contentRead) *contentRead = false;
  std::error_code ec;
  int64_t tables = 0;
  // Checked over a read-only connection first: closing a writer would checkpoint the log into a
  // damaged file or delete it, and whoever looks at the moved-aside copy wants both untouched.
  if (std::filesystem::exists(path, ec)) {
    std::unique_ptr<sqlite3, DbCloser> reader = Connect(path, SQLITE_OPEN_READONLY, status);
    if (status.ok()) status = Inspect(reader.get(), entries, tables);
    if (status.kind == Kind::kUnavailable) {
      // A reader of a log-mode file needs to create the log's index beside it, which a read-only
      // folder forbids; the file itself is still read, as it was at its last checkpoint (closing
      // the store makes one, so only saves of a process killed since are missing).
      entries.clear();
      PrefsDbStatus direct;
      reader =
          Connect(FileUri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, direct);
      if (direct.ok()) direct = Inspect(reader.get(), entries, tables);
      // Damage found this way is real; any other failure keeps the first reason, which names the
      // device's refusal.
      if (direct.ok() || direct.kind == Kind::kDamaged) status = direct;
    }
    if (!status.ok()) {
      entries.clear();
      return nullptr;
    }
    if (contentRead) *contentRead = true;
  }

  std::unique_ptr<PrefsDatabase> self(new PrefsDatabase());
  self->db_ = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, status);
  sqlite3* db = self->db_.get();
  // The log keeps each save an atomic append; full syncs make a reported save survive power loss.
  if (status.ok()) status = Query(db, "PRAGMA journal_mode=WAL", Kind::kUnavailable, NoRows);
  if (status.ok()) status = Query(db, "PRAGMA synchronous=FULL", Kind::kUnavailable, NoRows);
  // A file without tables is new, or one whose creation was cut short: start it over.
  if (status.ok() && tables == 0) status = CreateSchema(db);
  if (status.ok() && tables > 0) status = Upgrade(db);
  if (status.ok()) status = self->Prepare();
  return status.ok() ? std::move(self) : nullptr;
}

PrefsDbStatus PrefsDatabase::Prepare() {
  struct Wanted {
    Statement* statement;
    const char* sql;
  };
  const Wanted wanted[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, tvalue, checkvalue) "
       "VALUES(?1, ?2, ?3, ?4, ?5, ?6)"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
  };
  for (const Wanted& w : wanted) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), w.sql, -1, &raw, nullptr);
    w.statement->reset(raw);
    if (rc != SQLITE_OK) return FromCode(db_.get(), rc, w.sql, Kind::kDamaged);
  }
  return {};
}

PrefsDbStatus PrefsDatabase::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return {};
  return FromCode(db_.get(), rc, sqlite3_sql(statement), Kind::kUnavailable);
}

PrefsDbStatus PrefsDatabase::Upsert(const std::string& key, const PrefValue& value) {
  sqlite3_stmt* s = upsert_.get();
  int rc = sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 2, kTypeInt);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 2, kTypeFloat);
    if (rc == SQLITE_OK) rc = sqlite3_bind_double(s, 4, static_cast<double>(*f));
  } else {
    const std::string& text = std::get<std::string>(value);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 2, kTypeText);
    if (rc == SQLITE_OK)
      rc = sqlite3_bind_text64(s, 5, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 6, CheckOf(key, value));
  if (rc != SQLITE_OK) {
    sqlite3_clear_bindings(s);
    return FromCode(db_.get(), rc, "bind", Kind::kUnavailable);
  }
  return Run(s);
}

PrefsDbStatus PrefsDatabase::Write(const MemoryPreferences& values, const PrefKeySet& keys) {
  PrefsDbStatus status = Run(begin_.get());
  if (!status.ok()) return status;
  for (const std::string& key : keys) {
    if (!status.ok()) break;
    if (const PrefValue* value = values.Find(key)) {
      status = Upsert(key, *value);
    } else {
      sqlite3_bind_text64(erase_.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      status = Run(erase_.get());
    }
  }
  if (status.ok()) status = Run(commit_.get());
  // A failed commit may or may not have ended the transaction itself.
  if (!status.ok() && sqlite3_get_autocommit(db_.get()) == 0) Run(rollback_.get());
  return status;
}

}  // namespace pf
