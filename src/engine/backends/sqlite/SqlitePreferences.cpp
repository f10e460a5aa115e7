#include "engine/backends/sqlite/SqlitePreferences.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/InputLimits.h"
#include "platform/Log.h"

namespace pf {
namespace fs = std::filesystem;
namespace {

// The files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-journal"};

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Moves the file and its companions to the first free "<path>.corrupt-<n>", keeping them for
// inspection. The shared-memory index is only a cache of the log and is removed instead.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
  std::string target;
  for (int n = 1;; ++n) {
    target = path + ".corrupt-" + std::to_string(n);
    bool free = !Exists(target);
    for (const char* suffix : kCompanions) free = free && !Exists(target + suffix);
    if (free) break;
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const char* suffix : kCompanions) {
    if (!Exists(path + suffix)) continue;
    fs::rename(path + suffix, target + suffix, ec);
    // A log left behind would be replayed into the fresh file: without its removal, give up.
    if (ec && !fs::remove(path + suffix, ec)) {
      error = "cannot move " + path + suffix + ": " + ec.message();
      return false;
    }
  }
  fs::remove(path + "-shm", ec);
  movedTo = target;
  return true;
}

// What is wrong with the path in the device's terms, when something is: SQLite's own words
// ("disk I/O error", "attempt to write a readonly database") name neither the path nor the cause.
std::string PathProblem(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "\"" + path + "\" is a folder, not a file";
  const fs::path folder = fs::path(path).parent_path();
  const std::string shown = folder.empty() ? "." : folder.string();
  if (access(shown.c_str(), W_OK) != 0)
    return "the folder \"" + shown + "\" cannot be written (" + std::strerror(errno) + ")";
  if (fs::exists(path, ec) && access(path.c_str(), R_OK | W_OK) != 0)
    return "the file cannot be read and written (" + std::string(std::strerror(errno)) + ")";
  return "";
}

// The problem in words: the path's problem first when there is one, then SQLite's.
std::string Explained(const std::string& path, const std::string& what) {
  const std::string problem = PathProblem(path);
  return problem.empty() ? what : problem + "; " + what;
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path) {
  std::unique_ptr<SqlitePreferences> prefs(new SqlitePreferences(path));
  prefs->Connect();
  return prefs;
}

bool SqlitePreferences::Connect() {
  const std::string file = "Preferences file \"" + path_ + "\"";
  const std::string memoryOnly = "; keeping preferences in memory only";
  retryConnect_ = false;

  std::error_code ec;
  const fs::path folder = fs::path(path_).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    Report(file + " cannot be used (cannot create folder \"" + folder.string() +
           "\": " + ec.message() + ")" + memoryOnly);
    retryConnect_ = true;
    return false;
  }

  std::vector<PrefEntry> entries;
  PrefsDbStatus status;
  bool read = false;
  std::unique_ptr<PrefsDatabase> db = PrefsDatabase::Open(path_, entries, status, &read);
  if (status.kind == PrefsDbStatus::Kind::kDamaged) {
    std::string movedTo;
    std::string moveError;
    if (!MoveAside(path_, movedTo, moveError)) {
      // Left in place so that nothing is lost; retrying would only fail the same way.
      Report(file + " is damaged (" + status.what + ") and cannot be moved aside (" + moveError +
             ")" + memoryOnly);
      return false;
    }
    Report(file + " is damaged (" + status.what + "); moved it to \"" + movedTo +
           "\" and started empty");
    db = PrefsDatabase::Open(path_, entries, status, &read);
  }
  // A file that reads well but cannot be written still gives this session its values. A file
  // read only now, after this session ran on defaults, keeps what it holds: a change made
  // without its values (coins added to 0 instead of to the stored amount) must not replace them.
  if (read && !haveFileValues_) {
    std::string kept;
    for (PrefEntry& e : entries) {
      if (changed_.erase(e.key) > 0) kept += (kept.empty() ? "" : ", ") + e.key;
      values_.Set(e.key, std::move(e.value));
    }
    haveFileValues_ = true;
    if (!kept.empty()) {
      Report(file + " could be read only now; kept its stored values of " +
             ShortenForMessage(kept, 200) + " over this session's changes");
    }
  }
  if (!status.ok()) {
    Report(file + " cannot be used (" + Explained(path_, status.what) + ")" + memoryOnly);
    retryConnect_ = status.kind == PrefsDbStatus::Kind::kUnavailable;
    return false;
  }
  db_ = std::move(db);
  return true;
}

void SqlitePreferences::MarkChanged(std::string_view key) {
  if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void SqlitePreferences::SetInt(std::string_view key, int32_t value) {
  values_.SetInt(key, value);
  MarkChanged(key);
}

void SqlitePreferences::SetFloat(std::string_view key, float value) {
  values_.SetFloat(key, value);
  MarkChanged(key);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
  values_.SetString(key, value);
  MarkChanged(key);
}

void SqlitePreferences::DeleteKey(std::string_view key) {
  values_.DeleteKey(key);
  MarkChanged(key);
}

bool SqlitePreferences::Save() {
  // Nothing unsaved means nothing to lose, whatever the device does.
  if (db_ == nullptr && !(retryConnect_ && Connect())) return changed_.empty();
  if (changed_.empty()) return true;
  PrefsDbStatus status = db_->Write(values_, changed_);
  if (!status.ok()) {
    ++failedSaves_;
    Report("Preferences file \"" + path_ + "\" could not be saved (" +
           Explained(path_, status.what) + ")");
    return false;
  }
  if (failedSaves_ > 1) {
    log::Info("Preferences file \"" + path_ + "\" saved again after " +
              std::to_string(failedSaves_) + " failed saves");
  }
  failedSaves_ = 0;
  changed_.clear();
  lastProblem_.clear();
  return true;
}

void SqlitePreferences::Report(const std::string& text) {
  if (text == lastProblem_) return;
  lastProblem_ = text;
  log::Error(text);
}

}  // namespace pf
