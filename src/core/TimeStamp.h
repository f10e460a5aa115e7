#pragma once
// Time stamps as the preference store keeps them: the decimal text of a signed 64-bit integer
// whose bit 63 is set and bit 62 clear (the "local time" marker, so the text is negative) and whose
// bits 0 to 61 hold the instant in UTC as ticks of 100 ns since 0001-01-01 00:00:00.
// Reading converts the instant to the device's current time zone (the C library's zone, TZ).
//
// The current instant comes from the system clock unless a run pins it (tests, scripted runs), so
// date-dependent behaviour stays repeatable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pf::timestamp {

using UtcTicks = int64_t;

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
inline constexpr UtcTicks kUnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31 23:59:59.9999999, the last representable instant.
inline constexpr UtcTicks kMaxTicks = 3'155'378'975'999'999'999;
inline constexpr uint64_t kLocalMarker = uint64_t{1} << 63;
inline constexpr uint64_t kUtcMarker = uint64_t{1} << 62;
inline constexpr uint64_t kTicksMask = kUtcMarker - 1;

// The stored integer and its text. Ticks outside [0, kMaxTicks] are clamped.
int64_t Encode(UtcTicks ticks);
std::string EncodeText(UtcTicks ticks);

// The UTC ticks of a stored text; none when the text is not a 64-bit decimal integer, lacks the
// local marker, or holds ticks past kMaxTicks.
std::optional<UtcTicks> DecodeText(std::string_view text);

struct LocalDateTime {
  int year = 1;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int64_t subSecondTicks = 0;
  int utcOffsetSeconds = 0;  // of the zone at that instant
  bool operator==(const LocalDateTime&) const = default;
};

// The instant in the device's current time zone.
LocalDateTime ToLocal(UtcTicks ticks);
// DecodeText then ToLocal.
std::optional<LocalDateTime> ReadLocal(std::string_view text);

// "M/d/yyyy h:mm:ss AM", the device's default general date-and-time text.
std::string GeneralDateTimeText(const LocalDateTime& t);

UtcTicks FromUnixSeconds(int64_t seconds);
// Whole seconds, rounded towards the past.
int64_t ToUnixSeconds(UtcTicks ticks);

// The current instant on the device's clock.
UtcTicks UtcNow();
// Pins (or, with nullopt, releases) the device's clock (DeviceFacts::pinnedClockTicks).
void PinUtcNow(std::optional<UtcTicks> ticks);

}  // namespace pf::timestamp
