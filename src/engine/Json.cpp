/*
 * Parses JSON text into the engine's own Value tree, using the nlohmann library as the parser.
 * Parse() measures the nesting first, because Convert() recurses once per level, and then copies
 * the library's tree. Failures come back as nullopt with an optional message. Lookups that find
 * nothing return one shared empty Value, so they can be chained without checks.
 */
#include "platform/Json.h"

#include <nlohmann/json.hpp>

namespace pf::json {
namespace {

// Static, so the references handed out by the lookups stay valid after the call.
const Value& NullValue() {
  static const Value kNull;
  return kNull;
}

// The deepest nesting of arrays and objects, strings skipped; stops counting past the limit.
int Depth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character; otherwise the quote in \" would end the string early and
      // brackets after it would be counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > kMaxDepth) return deepest;
    } else if (c == ']' || c == '}') {
      // Unmatched closing brackets are not reported here; the parser rejects them later.
      --depth;
    }
  }
  return deepest;
}

Value Convert(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean:
      return Value::Bool(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      // Numbers are kept as text, so 9007199254740993 keeps digits a double would lose. The text
      // is the library's own form: 1.50 becomes 1.5.
      return Value::Number(j.dump());
    case nlohmann::json::value_t::string:
      return Value::String(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      std::vector<Value> items;
      items.reserve(j.size());
      for (const auto& e : j) items.push_back(Convert(e));
      return Value::Array(std::move(items));
    }
    case nlohmann::json::value_t::object: {
      std::vector<std::pair<std::string, Value>> members;
      members.reserve(j.size());
      // Members arrive sorted by key, not in the order of the text, and a repeated key keeps its
      // last value.
      for (auto it = j.begin(); it != j.end(); ++it) members.emplace_back(it.key(), Convert(*it));
      return Value::Object(std::move(members));
    }
    default:
      return Value::Null();
  }
}

}  // namespace

// Tells a missing key from one whose value is null, which operator[] does not show.
bool Value::Has(std::string_view key) const {
  for (const auto& [k, v] : members_)
    if (k == key) return true;
  return false;
}

const Value& Value::operator[](std::string_view key) const {
  for (const auto& [k, v] : members_)
    if (k == key) return v;
  return NullValue();
}

const Value& Value::operator[](size_t index) const {
  return index < items_.size() ? items_[index] : NullValue();
}

// Scalars and null have no items and give 0.
size_t Value::size() const {
  return kind_ == Kind::kObject ? members_.size() : items_.size();
}

std::string Value::AsText() const {
  return kind_ == Kind::kString || kind_ == Kind::kNumber || kind_ == Kind::kBool ? text_ : "";
}

Value Value::Bool(bool b) {
  Value v;
  v.kind_ = Kind::kBool;
  v.text_ = b ? "true" : "false";
  return v;
}
Value Value::Number(std::string text) {
  Value v;
  v.kind_ = Kind::kNumber;
  v.text_ = std::move(text);
  return v;
}
Value Value::String(std::string s) {
  Value v;
  v.kind_ = Kind::kString;
  v.text_ = std::move(s);
  return v;
}
Value Value::Array(std::vector<Value> items) {
  Value v;
  v.kind_ = Kind::kArray;
  v.items_ = std::move(items);
  return v;
}
Value Value::Object(std::vector<std::pair<std::string, Value>> members) {
  Value v;
  v.kind_ = Kind::kObject;
  v.members_ = std::move(members);
  return v;
}

std::optional<Value> Parse(std::string_view text, std::string* error) {
  // Exactly kMaxDepth levels still pass. The error string is written only on failure.
  if (Depth(text) > kMaxDepth) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Convert(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace pf::json
