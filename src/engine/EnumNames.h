#pragma once
// Enumerations named by a table of texts in value order (value 0 first): the value of a name.
#include <cstddef>
#include <optional>
#include <string_view>

namespace pf {

template <typename E, std::size_t N>
std::optional<E> EnumFromName(const char* const (&names)[N], std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace pf
