#pragma once
// The mobile-ads SDK as the game's ad slots see it: initialise, build a request, load an
// interstitial, rewarded or app-open ad, and work with the ad handle a load delivers (can-show,
// show, destroy, response info, six full-screen events, the reward of a rewarded video), plus the
// app-state notifications (foreground / background).
//
// Threads: the SDK raises its callbacks on a thread of its own; the platform layer posts each one
// to the main thread, where it runs at the start of a frame before any game step. So every
// callback below, and every event handler registered on an ad, runs on the main thread and may
// touch scene objects and preferences. A callback that captures a component should capture its
// Ref and test it: a load may finish after the component is gone.
//
// Without an ads backend installed (the default) no ad ever fills: every load completes with an
// error.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::ads {

// The revenue precision of a paid event, named as the SDK names it.
enum class Precision { kUnknown, kEstimated, kPublisherProvided, kPrecise };
const char* PrecisionName(Precision p);  // "Unknown", "Estimated", "PublisherProvided", "Precise"
std::optional<Precision> PrecisionFromName(std::string_view name);

struct AdValue {
  int64_t valueMicros = 0;  // 1,000,000 micros = 1 currency unit
  Precision precision = Precision::kUnknown;
  std::string currencyCode;
};

// A load or show error; the game only turns it into text.
struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const;  // "Code: 3, Message: No fill."
};

struct ResponseInfo {
  std::string responseId;
  std::string mediationAdapterClassName;
  std::string ToString() const;  // the text form logged by the slots
};

struct Reward {
  std::string type;
  double amount = 0;
};

enum class AppState { kForeground, kBackground };
enum class Orientation { kPortrait, kLandscapeLeft };
enum class Format { kInterstitial, kRewarded, kAppOpen };
const char* FormatName(Format f);  // "interstitial", "rewarded", "app-open"

// A default request: no keywords, no extras.
struct AdRequest {};
AdRequest DefaultRequest();

// Handlers of a shown ad's full-screen events; any may be empty.
struct AdEvents {
  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

// A loaded ad. Handles are shared: the slot holds one from a successful load until it destroys
// or drops it. A destroyed ad cannot be shown; one already on screen when it is destroyed still
// raises the rest of its events (the player still closes it).
class Ad {
 public:
  virtual ~Ad() = default;
  virtual Format format() const = 0;
  // True while the ad is loaded, not destroyed, not yet shown and not expired.
  virtual bool CanShowAd() const = 0;
  // Shows the ad full screen. For a rewarded ad `onReward` is called when the player has watched
  // it to the end (before the closed event); other formats ignore it.
  virtual void Show(std::function<void(const Reward&)> onReward = {}) = 0;
  virtual void Destroy() = 0;
  // None when the ad was destroyed.
  virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

  AdEvents events;
};
using AdHandle = std::shared_ptr<Ad>;

// The completion of a load: an ad, or an error; a broken network may deliver neither.
using LoadCallback = std::function<void(AdHandle ad, std::optional<AdError> error)>;

// The state of each mediation adapter after the SDK's initialisation.
struct AdapterStatus {
  std::string name;
  bool ready = false;
};

struct InitializationStatus {
  bool ready = true;
  std::vector<AdapterStatus> adapters;
};

void Initialize(std::function<void(const InitializationStatus&)> onDone);
void LoadInterstitial(std::string_view unitId, const AdRequest& request, LoadCallback onLoaded);
void LoadRewarded(std::string_view unitId, const AdRequest& request, LoadCallback onLoaded);
void LoadAppOpen(std::string_view unitId, Orientation orientation, const AdRequest& request,
                 LoadCallback onLoaded);

// App-state notifications follow the application's pause: background when it pauses, foreground
// when it resumes (a full-screen ad of this SDK pausing the game is not a change of app state).
// The listener lives until Unsubscribe or the world's end.
using SubscriptionId = uint64_t;
SubscriptionId SubscribeAppState(std::function<void(AppState)> listener);
void UnsubscribeAppState(SubscriptionId id);

// The network's published test unit ids; they always fill.
inline constexpr std::string_view kTestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
inline constexpr std::string_view kTestRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
inline constexpr std::string_view kTestAppOpenUnit = "ca-app-pub-3940256099942544/3419835294";

}  // namespace pf::ads
