/*
 * Keeps typed preferences in an ordered map. The typed getters go through Find and then ask the
 * variant for their own type, so a missing key and a value of another type end in the same
 * fallback.
 */
#include "engine/backends/null/MemoryPreferences.h"

namespace pf {

const PrefValue* MemoryPreferences::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int32_t MemoryPreferences::GetInt(std::string_view key) const {
  const PrefValue* v = Find(key);
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : 0;
}

float MemoryPreferences::GetFloat(std::string_view key, float fallback) const {
  const PrefValue* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

std::string MemoryPreferences::GetString(std::string_view key) const {
  const PrefValue* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string();
}

bool MemoryPreferences::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void MemoryPreferences::Set(std::string_view key, PrefValue value) {
  // Searching first means a std::string key is built only for a new entry; an existing one takes
  // the new value and its type.
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

std::vector<PrefEntry> MemoryPreferences::Entries() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  // The entries are copies in key order, unaffected by later writes.
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

}  // namespace pf
