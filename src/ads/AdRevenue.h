#pragma once
// Revenue reporting of paid impressions, shared by every ad slot: one "paid_ad_impression_new"
// event per reported impression, and a "Daily_Ads_Revenue" event once the revenue accumulated
// under "AdsCache" (single precision, summed over all slots and currencies) reaches 0.01.
// The slots' Log_Paid_Ads_Impression / Log_Daily_Ads_Revenue operations (and their Backup
// variants, which differ only in their log markers) call these.
#include <string_view>

#include "platform/Ads.h"

namespace pf::revenue {

// The log markers of the primary and the backup variants.
struct Markers {
  std::string_view impression;  // followed by the value in currency units
  std::string_view daily;       // written when the daily event is sent
};
inline constexpr Markers kPrimary{"_ads_impression_launchad", "ads_revenue_launchad"};
inline constexpr Markers kBackup{"_ads_impression_launchad_Backup", "ads_revenue_launchad_Backup"};

void LogPaidImpression(const ads::AdValue& value, std::string_view adUnitId, const Markers& m);
void LogDailyRevenue(const ads::AdValue& value, const Markers& m);

// The two log lines of an interstitial's paid event (the slot's and the launch ad's); `held` is
// the ad the event belongs to, for its adapter's name (none when it is gone).
void LogInterstitialPaid(const ads::AdValue& value, const ads::AdHandle& held);

// The unit id a slot loads: its live id for Release (0), the published test id for Testing (1),
// "unused" otherwise (the app-open slot spells it "Unused").
std::string_view UnitFor(int adShowType, std::string_view liveId, std::string_view testId,
                         std::string_view unused = "unused");

}  // namespace pf::revenue
