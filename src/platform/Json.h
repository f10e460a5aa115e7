#pragma once
// Reading JSON documents that come from outside (a downloaded document, a cached file): a parsed
// tree of plain values. Lookups never fail: a missing member, an index past the end or a value of
// another kind reads as null, so a damaged document gives empty results, never a crash.
//
//   std::string error;
//   auto doc = json::Parse(text, &error);
//   if (!doc) { log::Error("..." + error); return; }
//   if (doc->Has("GameDetails")) for (const json::Value& e : (*doc)["GameDetails"].items()) ...
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf::json {

class Value {
 public:
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::kNull; }
  bool isString() const { return kind_ == Kind::kString; }
  bool isArray() const { return kind_ == Kind::kArray; }
  bool isObject() const { return kind_ == Kind::kObject; }

  // Objects: whether the member exists; the member (null when absent or not an object).
  bool Has(std::string_view key) const;
  const Value& operator[](std::string_view key) const;
  const std::vector<std::pair<std::string, Value>>& members() const { return members_; }
  // Arrays: the elements (empty for any other kind); element i, null past the end.
  const std::vector<Value>& items() const { return items_; }
  const Value& operator[](size_t index) const;
  size_t size() const;

  // The value read as text: a string as it is, a number or true/false as written in JSON, ""
  // for null, arrays and objects.
  std::string AsText() const;

  // Building (used by the parser and by tests).
  static Value Null() { return {}; }
  static Value Bool(bool b);
  static Value Number(std::string text);
  static Value String(std::string s);
  static Value Array(std::vector<Value> items);
  static Value Object(std::vector<std::pair<std::string, Value>> members);

 private:
  Kind kind_ = Kind::kNull;
  std::string text_;  // string contents, number text, "true"/"false"
  std::vector<Value> items_;
  std::vector<std::pair<std::string, Value>> members_;
};

// Documents nested deeper than this are refused (a hostile document cannot exhaust the stack).
inline constexpr int kMaxDepth = 64;

// Parses UTF-8 JSON text. nullopt when it is not JSON, with `error` saying where (when given).
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

}  // namespace pf::json
