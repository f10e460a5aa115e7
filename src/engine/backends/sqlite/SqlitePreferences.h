#pragma once
// SqlitePreferences: the preference store the game runs on, kept in memory and persisted to one
// SQLite file. Reads and writes touch only memory; Save() writes the keys changed since the last
// successful save (and the erasures) in one transaction.
//
// Owns: the live values, the set of changed keys and the open file (none while the device refuses).
// Callbacks: none; the engine calls Save() itself on pause and quit.
// Invariants: Open() always returns a working store. Every row carries a check value over its key,
// type and value, so a changed byte is found when the file is read. An unreadable file (damaged
// pages, a row that fails its check) is moved aside to
// "<path>.corrupt-<n>" (never over an earlier one) and the store starts empty. A file that can be
// read but not written still supplies its values. An unusable device leaves the store in memory
// only, Save() returns false while changes are unsaved and the problem is logged once. A failed
// save keeps its changes for the next one, and a save writes only keys this session changed, so
// it never replaces a stored value of a file it could not read (one read only later keeps its
// values). Another process saving to the same file is waited for, within a bound. Destroying the
// store does not save.
#include <memory>
#include <string>

#include "engine/backends/null/MemoryPreferences.h"
#include "engine/backends/sqlite/PrefsDatabase.h"

namespace pf {

class SqlitePreferences : public Preferences {
 public:
  // Never fails: creates the folders and the file as needed, otherwise logs and keeps going.
  static std::unique_ptr<SqlitePreferences> Open(const std::string& path);

  int32_t GetInt(std::string_view key) const override { return values_.GetInt(key); }
  float GetFloat(std::string_view key, float fallback = 0.0f) const override {
    return values_.GetFloat(key, fallback);
  }
  std::string GetString(std::string_view key) const override { return values_.GetString(key); }
  bool HasKey(std::string_view key) const override { return values_.HasKey(key); }

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;

  bool Save() override;

  std::vector<PrefEntry> Entries() const override { return values_.Entries(); }

  const std::string& Path() const { return path_; }
  // False while the store lives in memory only.
  bool IsPersistent() const { return db_ != nullptr; }

 private:
  explicit SqlitePreferences(std::string path) : path_(std::move(path)) {}
  // Opens the file. Its entries become the live values the first time they can be read (at
  // start-up, or at a retry after the device refused), over this session's changes.
  bool Connect();
  void MarkChanged(std::string_view key);
  // Logs text unless it repeats the last problem logged, so a lasting fault is logged once.
  void Report(const std::string& text);

  std::string path_;
  MemoryPreferences values_;
  PrefKeySet changed_;
  bool haveFileValues_ = false;  // the file's entries were read into values_
  int failedSaves_ = 0;          // in a row, since the last successful save
  bool retryConnect_ = false;    // memory only because the device refused; a later Save() retries
  std::string lastProblem_;
  std::unique_ptr<PrefsDatabase> db_;
};

}  // namespace pf
