/*
 * Plays the part of an ad network by turning each request into functions with a due time on one
 * timeline. Initialize, Load, BeginShow and Close only schedule; Step advances the ad on screen,
 * takes what is due and blocks while the raising thread runs it. The timeline, scripts and
 * showing_ belong to the main thread, and only the queue and its flags are shared under mutex_.
 * The times passed to Step must come from the same clock as Now, since the two are compared.
 */
#include "engine/sim/AdNetworkSim.h"

#include <algorithm>
#include <utility>

#include "platform/Time.h"

namespace pf {

// The link from ads back to the simulator. Ads hold it weakly, so once the destructor drops it,
// CanShowAd turns false and Show does nothing, instead of following a dangling pointer.
struct AdNetworkSim::Core {
  AdNetworkSim* sim;
};

class AdNetworkSim::SimAd final : public ads::Ad, public std::enable_shared_from_this<SimAd> {
 public:
  SimAd(std::weak_ptr<Core> core, ads::Format format, std::string unitId, ads::ResponseInfo info)
      : core_(std::move(core)),
        format_(format),
        unitId_(std::move(unitId)),
        info_(std::move(info)) {}

  ads::Format format() const override { return format_; }
  bool CanShowAd() const override { return !shown_ && !destroyed_ && !core_.expired(); }
  void Show(std::function<void(const ads::Reward&)> onReward) override {
    if (auto core = core_.lock()) core->sim->BeginShow(shared_from_this(), std::move(onReward));
  }
  // Only sets a flag. An ad destroyed while on screen still runs its course and raises its events,
  // because Step and Close do not look at it.
  void Destroy() override { destroyed_ = true; }
  std::optional<ads::ResponseInfo> GetResponseInfo() const override {
    if (destroyed_) return std::nullopt;
    return info_;
  }

  const std::string& unitId() const { return unitId_; }
  bool shown() const { return shown_; }
  void MarkShown() { shown_ = true; }

 private:
  std::weak_ptr<Core> core_;
  ads::Format format_;
  std::string unitId_;
  ads::ResponseInfo info_;
  bool shown_ = false;
  bool destroyed_ = false;
};

AdNetworkSim::AdNetworkSim() : core_(std::make_shared<Core>(Core{this})) {
  thread_ = std::thread([this] { ThreadMain(); });
}

// Drops whatever is still on the timeline without raising it. stop_ is set under the mutex so that
// the thread cannot miss the wake-up between testing its condition and going to sleep, which would
// leave join waiting forever.
AdNetworkSim::~AdNetworkSim() {
  core_.reset();  // ads still held by the game can no longer be shown
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void AdNetworkSim::SetSettings(AdNetworkSettings settings) {
  settings_ = std::move(settings);
}

// A unit copies the defaults at its first use, so later changes to the defaults do not reach it.
// The reference stays valid as other units are added, but not across SetSettings, which replaces
// the map.
AdUnitScript& AdNetworkSim::Script(const std::string& unitId) {
  auto it = settings_.units.find(unitId);
  if (it == settings_.units.end()) it = settings_.units.emplace(unitId, settings_.defaults).first;
  return it->second;
}

AdUnitScript& AdNetworkSim::defaults() {
  return settings_.defaults;
}

double AdNetworkSim::Now() const {
  return Time::realtimeSinceStartup();
}

// seq_ records the order of the calls, so entries due at the same time are raised in the order
// they were added.
void AdNetworkSim::At(double due, std::function<void()> raise) {
  timeline_.push_back(Due{due, seq_++, std::move(raise)});
}

void AdNetworkSim::Initialize(std::function<void(const ads::InitializationStatus&)> done) {
  ads::InitializationStatus status;
  status.adapters.push_back({"SimulatedAdNetworkAdapter", true});
  At(Now(), [done = std::move(done), status] { done(status); });
}

// The outcome is settled at the call, so script changes made afterwards do not affect a pending
// load. Asked for at 10.0 with a delay of 0.5, it is raised by the first Step at 10.5 or later.
// done is called directly on the raising thread, not through host_.post.
void AdNetworkSim::Load(LoadOrder order, ads::LoadCallback done) {
  loads_.push_back(order);
  // A copy, so forcing a test unit to fill leaves its stored script alone; the delay and the other
  // fields still apply.
  AdUnitScript script = Script(order.unitId);
  if (IsPublishedTestUnit(order.unitId)) {
    script.fill = true;
    script.respond = true;
  }
  ads::AdHandle ad;
  std::optional<ads::AdError> error;
  if (!script.respond) {
    // neither an ad nor an error
  } else if (script.fill) {
    const uint64_t id = nextAdId_++;
    ads::ResponseInfo info{"sim-" + std::to_string(id), script.adapter};
    ad = std::make_shared<SimAd>(core_, order.format, order.unitId, std::move(info));
  } else {
    error = ads::AdError{3, "No fill."};
  }
  At(Now() + std::max(0.0, script.loadDelaySeconds),
     [done = std::move(done), ad = std::move(ad), error = std::move(error)] { done(ad, error); });
}

void AdNetworkSim::BeginShow(const std::shared_ptr<SimAd>& ad,
                             std::function<void(const ads::Reward&)> onReward) {
  const double now = Now();
  // Copied into the scheduled functions so that they need no access to the simulator's members
  // from the raising thread.
  auto post = host_.post;
  // showing_ stays set after Close until the next Step, so a Show in between is also refused as
  // another ad on screen.
  if (!ad->CanShowAd() || showing_) {
    ads::AdError e{1, showing_ ? "Another ad is on screen." : "The ad cannot be shown."};
    At(now, [post, ad, e] {
      post([ad, e] {
        if (ad->events.OnAdFullScreenContentFailed) ad->events.OnAdFullScreenContentFailed(e);
      });
    });
    return;
  }
  // Marked before the failToOpen test, so an ad that fails to open is used up and cannot be shown
  // again.
  ad->MarkShown();
  const AdUnitScript script = Script(ad->unitId());
  if (script.failToOpen) {
    ads::AdError e{0, "The ad failed to open."};
    At(now, [post, ad, e] {
      post([ad, e] {
        if (ad->events.OnAdFullScreenContentFailed) ad->events.OnAdFullScreenContentFailed(e);
      });
    });
    return;
  }
  // The screen counts as taken from this moment and the countdown runs from now, although the
  // opened event waits for a Step. The script is a copy, so edits made during the ad do not change
  // its course.
  showing_ = Showing{ad, std::move(onReward), script, now, false, false};
  auto cover = host_.cover;
  const ads::AdValue value{script.paidMicros, script.precision, script.currency};
  const bool paid = script.paid;
  At(now, [post, cover, ad, value, paid] {
    post([ad] {
      if (ad->events.OnAdFullScreenContentOpened) ad->events.OnAdFullScreenContentOpened();
    });
    cover(true);
    post([ad] {
      if (ad->events.OnAdImpressionRecorded) ad->events.OnAdImpressionRecorded();
    });
    if (paid)
      post([ad, value] {
        if (ad->events.OnAdPaid) ad->events.OnAdPaid(value);
      });
  });
}

void AdNetworkSim::Close(bool rewarded) {
  if (!showing_ || showing_->closing) return;
  // Set at once so that a second Close before the next Step does nothing.
  showing_->closing = true;
  auto post = host_.post;
  auto cover = host_.cover;
  std::shared_ptr<SimAd> ad = showing_->ad;
  std::function<void(const ads::Reward&)> onReward;
  // Without the rewarded flag, an ad whose reward Step already gave at the end of the countdown
  // would pay again when the player closes it.
  if (rewarded && !showing_->rewarded && ad->format() == ads::Format::kRewarded)
    onReward = showing_->onReward;
  At(Now(), [post, cover, ad, onReward] {
    if (onReward) post([onReward] { onReward(ads::Reward{"coins", 1}); });
    cover(false);
    post([ad] {
      if (ad->events.OnAdFullScreenContentClosed) ad->events.OnAdFullScreenContentClosed();
    });
  });
}

void AdNetworkSim::Step(double realSeconds) {
  if (showing_ && !showing_->closing) {
    Showing& s = *showing_;
    const double elapsed = realSeconds - s.startedAt;
    const bool rewardedAd = s.ad->format() == ads::Format::kRewarded;
    // Tested before the full course, so a long frame that passes both marks still closes without a
    // reward. For an ad started at 10.0 with closeEarlySeconds 2 and showSeconds 5, this closes it
    // at 12.0; with watchToEnd set, the branch below closes it at 15.0.
    if (autoClose_ && !s.script.watchToEnd && elapsed >= s.script.closeEarlySeconds) {
      Close(false);
    } else if (elapsed >= s.script.showSeconds) {
      if (autoClose_) {
        Close(true);
      } else if (rewardedAd && !s.rewarded && s.onReward) {
        // In the window the reward comes with the countdown; the player closes afterwards.
        s.rewarded = true;
        auto post = host_.post;
        At(realSeconds, [post, onReward = s.onReward] {
          post([onReward] { onReward(ads::Reward{"coins", 1}); });
        });
      }
    }
  }
  // Cleared before the batch runs, so the screen is already free when the game hears that the ad
  // closed and it can show the next one from there.
  if (showing_ && showing_->closing) showing_.reset();

  std::vector<std::function<void()>> batch;
  std::stable_sort(timeline_.begin(), timeline_.end(), [](const Due& a, const Due& b) {
    return a.at != b.at ? a.at < b.at : a.seq < b.seq;
  });
  // The small allowance keeps floating-point rounding in a sum such as start plus delay from
  // pushing an entry to the next frame.
  auto firstLater = std::find_if(timeline_.begin(), timeline_.end(),
                                 [&](const Due& d) { return d.at > realSeconds + 1e-9; });
  for (auto it = timeline_.begin(); it != firstLater; ++it) batch.push_back(std::move(it->raise));
  timeline_.erase(timeline_.begin(), firstLater);
  if (!batch.empty()) RunOnThread(std::move(batch));
}

std::optional<AdsDevice::OnScreen> AdNetworkSim::onScreen() const {
  // An ad the player just closed is gone from the screen, though the network ends it at its step.
  if (!showing_ || showing_->closing) return std::nullopt;
  const double left = showing_->script.showSeconds - (Now() - showing_->startedAt);
  return OnScreen{showing_->ad->format(), showing_->ad->unitId(), std::max(0.0, left)};
}

void AdNetworkSim::CloseOnScreen() {
  if (!showing_) return;
  // Covers a close after the countdown but before a Step has given the reward: Close then gives
  // it. When Step was first, Close sees the rewarded flag and gives none.
  const bool countdownDone = Now() - showing_->startedAt >= showing_->script.showSeconds;
  Close(countdownDone);
}

// Blocks the main thread until the whole batch has run, so no function in it may wait for work on
// the main thread. busy_ is set under the same lock as the queue, so the wait cannot end before
// the batch is taken up.
void AdNetworkSim::RunOnThread(std::vector<std::function<void()>> batch) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (auto& f : batch) queue_.push_back(std::move(f));
  busy_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return !busy_; });
}

void AdNetworkSim::ThreadMain() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    while (!queue_.empty()) {
      std::function<void()> f = std::move(queue_.front());
      queue_.pop_front();
      // Each function runs without the lock, and busy_ is cleared only once the queue is empty,
      // which is what RunOnThread waits for.
      lock.unlock();
      f();
      lock.lock();
    }
    busy_ = false;
    done_.notify_all();
  }
}

}  // namespace pf
