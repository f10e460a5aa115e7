// Names and texts of the ads SDK's value types.
#include <array>

#include "platform/Ads.h"

namespace pf::ads {
namespace {
// Both lookups below treat an entry's position as the Precision value, so the order must follow
// the enum.
constexpr std::array<const char*, 4> kPrecisionNames = {"Unknown", "Estimated", "PublisherProvided",
                                                        "Precise"};
}  // namespace

// A negative value turns into a huge index through the cast, so the one bound check catches it
// too.
const char* PrecisionName(Precision p) {
  const auto i = static_cast<size_t>(p);
  return i < kPrecisionNames.size() ? kPrecisionNames[i] : "Unknown";
}

// The match is exact, case included. "Unknown" is a name like the others and gives value 0, while
// unlisted text gives nullopt.
std::optional<Precision> PrecisionFromName(std::string_view name) {
  for (size_t i = 0; i < kPrecisionNames.size(); ++i)
    if (name == kPrecisionNames[i]) return static_cast<Precision>(i);
  return std::nullopt;
}

// A value outside the three cases falls through to "interstitial".
const char* FormatName(Format f) {
  switch (f) {
    case Format::kInterstitial:
      return "interstitial";
    case Format::kRewarded:
      return "rewarded";
    case Format::kAppOpen:
      return "app-open";
  }
  return "interstitial";
}

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Message: " + message;
}

std::string ResponseInfo::ToString() const {
  return "{ResponseId: " + responseId +
         ", MediationAdapterClassName: " + mediationAdapterClassName + "}";
}

}  // namespace pf::ads
