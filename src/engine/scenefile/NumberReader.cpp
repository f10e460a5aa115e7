#include "engine/scenefile/NumberReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pf::scenefile {

using nlohmann::json;

namespace {

constexpr const char* kInFloatRange = " in the float range";

// Whether the JSON number fits a float. Every integer JSON can hold does; a double must be finite
// and no larger than the largest float (between two floats it rounds, which is defined).
bool FitsFloat(const json& j) {
  if (!j.is_number_float()) return true;
  const double d = j.get<double>();
  return std::isfinite(d) && std::abs(d) <= double{std::numeric_limits<float>::max()};
}

}  // namespace

std::string ReadFloat(const json& j, float& out) {
  if (!j.is_number()) return "expected a number";
  if (!FitsFloat(j)) return std::string("expected a number") + kInFloatRange;
  out = static_cast<float>(j.get<double>());
  return "";
}

std::string ReadFloats(const json& j, size_t minCount, std::span<float> out,
                       std::string_view expected, size_t* count) {
  // Over the array itself: the checks run for every vector and colour of every scene load.
  const json::array_t* a = j.get_ptr<const json::array_t*>();
  if (!a || a->size() < minCount || a->size() > out.size() ||
      !std::all_of(a->begin(), a->end(), [](const json& v) { return v.is_number(); }))
    return std::string(expected);
  if (!std::all_of(a->begin(), a->end(), FitsFloat)) return std::string(expected) + kInFloatRange;
  for (size_t i = 0; i < a->size(); ++i) out[i] = static_cast<float>((*a)[i].get<double>());
  if (count) *count = a->size();
  return "";
}

}  // namespace pf::scenefile
