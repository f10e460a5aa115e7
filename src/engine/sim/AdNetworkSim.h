#pragma once
// AdNetworkSim: the simulated ad network behind the ads SDK interface. Each unit id has a script
// (fill, load delay, failure to open, the paid value, watched to the end or closed early); unit
// ids without one use the defaults. The network's published test units always fill.
//
// Timeline: loads complete and shown ads run their course in the world's real time (virtual in
// headless runs), measured from the call. Whatever falls due in a frame is raised on the
// simulator's own thread, in due order, through the Host (which posts to the main thread); Step
// waits for that thread to finish, so a headless run delivers every callback at the same frame
// each time.
//
// A shown ad: opened, the game covered (paused), impression, paid; then after `showSeconds` the
// reward (rewarded ads watched to the end) and, when closing by itself (headless; the window
// waits for the player's close button), the game uncovered and closed. Scripted to close early,
// it closes after `closeEarlySeconds` without a reward.
//
// Owns: the scripts, the pending timeline, the ad on screen, the raising thread.
// Invariants: Load, Show, Step and scripting run on the main thread; the thread only raises.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdsDevice.h"

namespace pf {

struct AdUnitScript {
  bool fill = true;
  bool respond = true;  // false: the completion carries neither an ad nor an error
  double loadDelaySeconds = 0.5;
  bool failToOpen = false;
  bool paid = true;
  int64_t paidMicros = 12000;
  ads::Precision precision = ads::Precision::kPrecise;
  std::string currency = "USD";
  bool watchToEnd = true;
  double showSeconds = 5.0;
  double closeEarlySeconds = 2.0;
  std::string adapter = "SimulatedAdNetworkAdapter";
};

// Unit scripts read from a settings file: {"defaults": {...}, "units": {"<unit id>": {...}}} with
// the fields of AdUnitScript by name ("precision" by its name, e.g. "Precise"). False with a
// message naming the file and the key when the file is not like that; nothing is changed then.
struct AdNetworkSettings {
  AdUnitScript defaults;
  std::map<std::string, AdUnitScript> units;
};
bool ParseAdNetworkSettings(const std::string& text, const std::string& fileName,
                            AdNetworkSettings& out, std::string& error);
// Applies one "key": value pair of the settings to a script (also used by the scenario verbs).
bool ApplyAdScriptField(AdUnitScript& script, const std::string& key, const std::string& valueJson,
                        std::string& error);
bool IsPublishedTestUnit(std::string_view unitId);

class AdNetworkSim final : public AdsDevice {
 public:
  AdNetworkSim();
  ~AdNetworkSim() override;

  void SetSettings(AdNetworkSettings settings);
  // The script of a unit, created from the defaults on first use.
  AdUnitScript& Script(const std::string& unitId);
  AdUnitScript& defaults();
  // Whether a shown ad closes by itself after its course (headless) or waits for CloseOnScreen.
  void SetAutoClose(bool autoClose) { autoClose_ = autoClose; }

  const char* name() const override { return "simulated"; }
  void Attach(Host host) override { host_ = std::move(host); }
  void Initialize(std::function<void(const ads::InitializationStatus&)> done) override;
  void Load(LoadOrder order, ads::LoadCallback done) override;
  void Step(double realSeconds) override;
  std::optional<OnScreen> onScreen() const override;
  void CloseOnScreen() override;

  // Loads asked for, in order (unit and format), for tests and dumps.
  const std::vector<LoadOrder>& loads() const { return loads_; }

  class SimAd;
  struct Core;

 private:
  void At(double due, std::function<void()> raise);
  void BeginShow(const std::shared_ptr<SimAd>& ad,
                 std::function<void(const ads::Reward&)> onReward);
  void Close(bool rewarded);
  void RunOnThread(std::vector<std::function<void()>> batch);
  void ThreadMain();
  double Now() const;

  std::shared_ptr<Core> core_;
  Host host_;
  AdNetworkSettings settings_;
  bool autoClose_ = true;
  std::vector<LoadOrder> loads_;
  uint64_t nextAdId_ = 1;

  struct Due {
    double at;
    uint64_t seq;
    std::function<void()> raise;
  };
  std::vector<Due> timeline_;
  uint64_t seq_ = 0;

  struct Showing {
    std::shared_ptr<SimAd> ad;
    std::function<void(const ads::Reward&)> onReward;
    AdUnitScript script;
    double startedAt = 0;
    bool rewarded = false;
    bool closing = false;
  };
  std::optional<Showing> showing_;

  // The raising thread: a batch at a time.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace pf
