/*
 * Measures JSON nesting with an explicit stack instead of recursion, and escapes and shortens text
 * for messages.
 */
#include "engine/InputLimits.h"

#include <utility>
#include <vector>

namespace pf {

bool JsonNestedDeeperThan(const nlohmann::json& j, size_t limit) {
  std::vector<std::pair<const nlohmann::json*, size_t>> pending{{&j, 0}};
  while (!pending.empty()) {
    auto [value, depth] = pending.back();
    pending.pop_back();
    if (!value->is_structured()) continue;
    // depth counts the containers around this value. With limit 1, [[1]] is refused: the inner
    // array has depth 1, and 1 + 1 exceeds 1.
    if (depth + 1 > limit) return true;
    for (const nlohmann::json& child : *value) pending.emplace_back(&child, depth + 1);
  }
  return false;
}

// The limit applies to the escaped output: a line break becomes \x0a and uses four bytes.
std::string ShortenForMessage(const std::string& text, size_t maxBytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Cut only before the first byte of a character (UTF-8 continuation bytes are 10xxxxxx).
    if (out.size() >= maxBytes && (byte & 0xC0) != 0x80) return out + "...";
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace pf
