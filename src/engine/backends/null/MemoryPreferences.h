#pragma once
// MemoryPreferences: the preference store kept in a map, with nothing on the device. The null
// backend and tests use it as is; the SQLite store keeps its live values in one and persists them.
//
// Owns: the map from key to value. Callbacks: none.
// Invariants: a key holds exactly one value (and so one type); keys compare byte for byte, so case
// and trailing characters matter; a read with another type than the stored one sees the absent
// value, as if the key held nothing of that type.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Preferences.h"

namespace pf {

class MemoryPreferences : public Preferences {
 public:
  int32_t GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;

  void SetInt(std::string_view key, int32_t value) override { Set(key, value); }
  void SetFloat(std::string_view key, float value) override { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) override {
    Set(key, std::string(value));
  }
  void DeleteKey(std::string_view key) override;

  // Nothing to flush: the map is the whole store.
  bool Save() override { return true; }

  std::vector<PrefEntry> Entries() const override;

  // For stores layered on this one: the stored value, or null when absent. The pointer is valid
  // until the next write of any key.
  const PrefValue* Find(std::string_view key) const;
  void Set(std::string_view key, PrefValue value);
  void Clear() { values_.clear(); }
  size_t Size() const { return values_.size(); }

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace pf
