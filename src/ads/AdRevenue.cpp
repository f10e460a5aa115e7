/*
 * Converts paid-event amounts from millionths of a currency unit and passes them on as log lines
 * and analytics events. Reporting an impression keeps no state, while the daily path reads one
 * stored sum, adds to it and writes it back on each call. The marker set a slot passes in changes
 * the log text alone, never the events or the sum.
 */
#include "ads/AdRevenue.h"

#include <sstream>
#include <string>

#include "core/PrefKeys.h"
#include "platform/Analytics.h"
#include "platform/Log.h"

namespace pf::revenue {
namespace {
constexpr double kMicrosPerUnit = 1000000.0;
constexpr double kDailyThreshold = 0.01;

// Default stream formatting gives up to six significant digits without trailing zeros: 2500 micros
// arrive as 0.0025 and print that way, while 10 micros print as "1e-05".
std::string DecimalText(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

void LogInterstitialPaid(const ads::AdValue& value, const ads::AdHandle& held) {
  std::optional<ads::ResponseInfo> info = held ? held->GetResponseInfo() : std::nullopt;
  const std::string micros = std::to_string(value.valueMicros);
  log::Info("Interstitial ad paid " + micros + " " + value.currencyCode + ".");
  log::Info("HandleAdPaidEvent received with ad value (in micros):" + micros + ", precision: " +
            ads::PrecisionName(value.precision) + ", currency:" + value.currencyCode +
            "from ad network adapter" + (info ? info->mediationAdapterClassName : std::string()));
}

void LogPaidImpression(const ads::AdValue& value, std::string_view adUnitId, const Markers& m) {
  const double v = static_cast<double>(value.valueMicros) / kMicrosPerUnit;
  log::Info(std::string(m.impression) + DecimalText(v));
  analytics::LogEvent("paid_ad_impression_new",
                      {{"value", v},
                       {"currency", value.currencyCode},
                       {"precision", std::string(ads::PrecisionName(value.precision))},
                       {"adunitid", std::string(adUnitId)},
                       {"network", std::string("Admob")}});
}

void LogDailyRevenue(const ads::AdValue& value, const Markers& m) {
  const double v = static_cast<double>(value.valueMicros) / kMicrosPerUnit;
  const double cached = prefs::GetFloat(prefs::kAdsCache);
  // The sum is kept in single precision, as the store keeps it: two impressions of 0.005 sum to
  // just below 0.01 and send nothing.
  const float total = static_cast<float>(v + cached);
  // The event carries the whole sum, not just the part above the threshold: with 0.004 stored, an
  // impression of 7000 micros sends 0.011 and the store restarts from zero. The currency sent is
  // that of the impression that crossed the line.
  if (static_cast<double>(total) >= kDailyThreshold) {
    analytics::LogEvent("Daily_Ads_Revenue",
                        {{"value", static_cast<double>(total)}, {"currency", value.currencyCode}});
    prefs::SetFloat(prefs::kAdsCache, 0.0f);
    log::Info(m.daily);
  } else {
    prefs::SetFloat(prefs::kAdsCache, total);
  }
  // Both branches change the stored sum, so the save follows them.
  prefs::Save();
}

std::string_view UnitFor(int adShowType, std::string_view liveId, std::string_view testId,
                         std::string_view unused) {
  if (adShowType == 0) return liveId;
  if (adShowType == 1) return testId;
  return unused;
}

}  // namespace pf::revenue
