#pragma once
// NumberReader: the one place scene values become floats, for transforms and component fields
// alike. A number a float cannot hold (beyond its range, or not finite) is refused with a message
// instead of cast, because that cast is undefined and the value would be garbage anyway.
//
// Owns: nothing; plain functions. Invariant: `out` is written only when the whole value is
// accepted, so a refused value leaves the caller's default in place.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace pf::scenefile {

// "" after storing `j` in `out`; else the error message ("expected a number" or the range one).
std::string ReadFloat(const nlohmann::json& j, float& out);

// "" after storing an array of minCount..out.size() numbers in the front of `out`; else
// `expected` (e.g. "expected [x, y, z]") for a wrong shape, or it plus " in the float range".
// `count`, when given, receives how many numbers the array held.
std::string ReadFloats(const nlohmann::json& j, size_t minCount, std::span<float> out,
                       std::string_view expected, size_t* count = nullptr);

}  // namespace pf::scenefile
