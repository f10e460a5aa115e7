#pragma once
// The preference store: a flat map from case-sensitive text keys to one value each, an integer,
// a float or a text. Reads of an absent key return 0, 0.0 (or the given fallback) and the empty
// text. A write is visible to every later read at once; Save() flushes to the device. A key holds
// one type: writing another type replaces the value and its type.
//
// Implementations: MemoryPreferences (null backend, tests) and the SQLite-backed store of
// engine/backends/sqlite, which the engine flushes on Save(), on application pause and on quit.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pf {

using PrefValue = std::variant<int32_t, float, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;
};

class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual int32_t GetInt(std::string_view key) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;

  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // The game never deletes a key; the scenario driver and tests do.
  virtual void DeleteKey(std::string_view key) = 0;

  // Flush every write so far to the device. Returns false (and logs) when the device write failed;
  // the values stay in memory and the next Save() tries again.
  virtual bool Save() = 0;

  // Every entry, sorted by key (for dumps and tests).
  virtual std::vector<PrefEntry> Entries() const = 0;
};

}  // namespace pf
