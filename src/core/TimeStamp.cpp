/*
 * Converts instants between UTC ticks, the marked integer text kept in preferences, Unix seconds
 * and local calendar fields. Stored text goes through DecodeText to check its markers and range,
 * then through ToLocal for the zone, and GeneralDateTimeText formats the result. Divisions into
 * seconds round down, so instants before 1970 land in the right second.
 */
#include "core/TimeStamp.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/Device.h"

namespace pf::timestamp {
namespace {

// C++ division truncates towards zero, so an inexact quotient of operands with different signs is
// lowered by one: -1 / 10000000 gives 0, corrected to -1.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

int64_t Encode(UtcTicks ticks) {
  // Clamping also keeps the value below bit 62, so the ticks cannot disturb the marker bits.
  if (ticks < 0) ticks = 0;
  if (ticks > kMaxTicks) ticks = kMaxTicks;
  return static_cast<int64_t>(kLocalMarker | static_cast<uint64_t>(ticks));
}

std::string EncodeText(UtcTicks ticks) {
  return std::to_string(Encode(ticks));
}

std::optional<UtcTicks> DecodeText(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Stopping before the end means trailing characters, which are refused just like an overflow.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  const uint64_t bits = static_cast<uint64_t>(value);
  if ((bits & kLocalMarker) == 0 || (bits & kUtcMarker) != 0) return std::nullopt;
  const auto ticks = static_cast<UtcTicks>(bits & kTicksMask);
  // The 62-bit mask admits values up to about 4.6e18, beyond kMaxTicks, so the range still needs
  // this check.
  if (ticks > kMaxTicks) return std::nullopt;
  return ticks;
}

LocalDateTime ToLocal(UtcTicks ticks) {
  const int64_t sinceEpoch = ticks - kUnixEpochTicks;
  const int64_t seconds = FloorDiv(sinceEpoch, kTicksPerSecond);
  // The zone may have changed since the last conversion (the player travelled, a test set TZ).
  tzset();
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalDateTime out;
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  // Never negative, because seconds was rounded down: -1 tick gives second -1 and 9999999 ticks
  // here.
  out.subSecondTicks = sinceEpoch - seconds * kTicksPerSecond;
  out.utcOffsetSeconds = static_cast<int>(tm.tm_gmtoff);
  return out;
}

std::optional<LocalDateTime> ReadLocal(std::string_view text) {
  std::optional<UtcTicks> ticks = DecodeText(text);
  if (!ticks) return std::nullopt;
  return ToLocal(*ticks);
}

std::string GeneralDateTimeText(const LocalDateTime& t) {
  // Hours 0 and 12 both show as 12, and 15 shows as 3.
  int hour12 = t.hour % 12;
  if (hour12 == 0) hour12 = 12;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", t.month, t.day, t.year, hour12,
                t.minute, t.second, t.hour < 12 ? "AM" : "PM");
  return buf;
}

UtcTicks FromUnixSeconds(int64_t seconds) {
  return kUnixEpochTicks + seconds * kTicksPerSecond;
}

int64_t ToUnixSeconds(UtcTicks ticks) {
  return FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
}

UtcTicks UtcNow() {
  if (const std::optional<UtcTicks>& pinned = Device().pinnedClockTicks) return *pinned;
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
      system_clock::now().time_since_epoch());
  return kUnixEpochTicks + sinceEpoch.count();
}

void PinUtcNow(std::optional<UtcTicks> ticks) {
  Device().pinnedClockTicks = ticks;
}

}  // namespace pf::timestamp
