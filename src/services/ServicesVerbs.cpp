// Scenario verbs for the device's wall clock (daily and time-stamp rules) and the readiness of
// the analytics services.
#include <cstdio>

#include "core/TimeStamp.h"
#include "platform/ScenarioVerbs.h"
#include "services/RemoteServicesController.h"
#include "services/ServicesComponents.h"

namespace pf {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years start in March here, so a leap day is the last day of its year and never moves the
  // months after it; January and February belong to the year before.
  y -= m <= 2;
  // Subtracting 399 turns the truncating division into a floor, so yoe stays within 0 to 399 for
  // negative years too.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306
  // and doe 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// "YYYY-MM-DDTHH:MM:SSZ", a UTC instant from year 1 to 9999.
bool ParseUtc(const std::string& w, timestamp::UtcTicks& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char z = 0;
  int used = 0;
  // %n is not counted in the return value, hence 7 for eight conversions; comparing used with the
  // length refuses trailing text.
  if (std::sscanf(w.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &z, &used) !=
          7 ||
      z != 'Z' || static_cast<size_t>(used) != w.size())
    return false;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month test runs before kDays is indexed. February allows 29 here, so 2025-02-29 passes
  // this line and fails at the leap year test.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 ||
      s > 59)
    return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (mo == 2 && d == 29 && !leap) return false;
  const int64_t unix = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
  out = timestamp::FromUnixSeconds(unix);
  return true;
}

// "24h", "90m", "30s", "-1h": a signed amount with its unit.
bool ParseSpan(const std::string& w, int64_t& ticks) {
  if (w.size() < 2) return false;
  const char unit = w.back();
  int64_t amount = 0;
  if (!ParseScenarioInt(w.substr(0, w.size() - 1), amount)) return false;
  const int64_t perUnit = unit == 'h'   ? 3600
                          : unit == 'm' ? 60
                          : unit == 's' ? 1
                          : unit == 'd' ? 86400
                                        : 0;
  // An unknown unit leaves perUnit at 0. The limit on the amount is tested before the
  // multiplication to bound its result; -1h becomes -3600 seconds in ticks.
  if (perUnit == 0 || amount > 3'650'000 || amount < -3'650'000) return false;
  ticks = amount * perUnit * timestamp::kTicksPerSecond;
  return true;
}

VerbResult Now(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() == 1 && a[0] == "release") {
    timestamp::PinUtcNow(std::nullopt);
    return VerbResult::Ok();
  }
  if (a.size() != 2) return VerbResult::Usage("expected set TIME, advance SPAN or release");
  timestamp::UtcTicks t = 0;
  if (a[0] == "set") {
    if (!ParseUtc(a[1], t))
      return VerbResult::Usage("expected a UTC time like 2026-12-25T08:00:00Z");
  } else if (a[0] == "advance") {
    int64_t span = 0;
    if (!ParseSpan(a[1], span))
      return VerbResult::Usage("expected a span like 24h, 90m, 30s or 2d");
    t = timestamp::UtcNow() + span;
    if (t < 0 || t > timestamp::kMaxTicks) return VerbResult::Failed("now: beyond the calendar");
  } else {
    return VerbResult::Usage("expected set, advance or release, not '" + a[0] + "'");
  }
  // set and advance meet here; a usage error or an out-of-range result has returned earlier and
  // leaves the clock as it was.
  timestamp::PinUtcNow(t);
  return VerbResult::Ok();
}

VerbResult Services(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() != 1 || (a[0] != "ready" && a[0] != "off"))
    return VerbResult::Usage("expected ready or off");
  RemoteServicesController::isServicesInitialized = a[0] == "ready";
  return VerbResult::Ok();
}

}  // namespace

void AddServicesVerbs(ScenarioVerbs& v) {
  v.Add("now", "now set YYYY-MM-DDTHH:MM:SSZ | now advance SPAN (24h, 90m, 30s, 2d) | now release",
        Now);
  v.Add("services", "services ready|off", Services);
}

}  // namespace pf
