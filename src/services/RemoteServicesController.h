#pragma once
// RemoteServicesController: starts the remote-configuration and messaging SDK, fetches the five
// remote values and copies them into preferences, where their readers look (remote values never
// act directly). It raises `isServicesInitialized`, which gates the revenue reporting of the ad
// slots, and logs the messaging events.
//
// Owns: the two events, the parsed copies of three values, the messaging subscriptions.
// Callbacks: Awake (singleton kept across scene loads), Start (subscribes its own handlers, asks
// the SDK to check its dependencies), OnApplicationPause (a refetch on every return to the
// foreground once ready), OnDestroy (drops the subscriptions).
// Threads: the readiness handler runs on the SDK's worker thread; it only logs, raises
// `ServicesInitialized` (which only starts a fetch), sets the atomic flag and subscribes. A fetch's
// completion and the copy run on the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/RemoteConfig.h"

namespace pf {

class LaunchAds;

class RemoteServicesController : public Component {
  PF_COMPONENT(RemoteServicesController)
 public:
  static inline Ref<RemoteServicesController> instance;
  // Written on the SDK's worker thread, read on the main thread.
  static inline std::atomic<bool> isServicesInitialized{false};

  std::vector<std::function<void()>> RemoteConfigSuccess;
  std::vector<std::function<void()>> ServicesInitialized;
  int launchAd = 0;  // not used
  int appOpenResumeState = 0;
  int Crosspromovalue = 0;
  int RateValue = 1;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void ActivateRemoteConfig();
  void FetchDataAsync();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const remote::Message& message);

  // Strict decimal integer: surrounding white space and a sign allowed, nothing else.
  static bool ParseRemoteInt(const std::string& text, int& out);

  static void Describe(TypeBuilder<RemoteServicesController>& t) {
    t.Field("launchAd", &RemoteServicesController::launchAd)
        .Field("appOpenResumeState", &RemoteServicesController::appOpenResumeState)
        .Field("Crosspromovalue", &RemoteServicesController::Crosspromovalue)
        .Field("RateValue", &RemoteServicesController::RateValue);
  }

 private:
  // What the worker-thread handler reaches: it finds the component gone once OnDestroy ran.
  struct Shared {
    std::mutex mutex;
    RemoteServicesController* owner = nullptr;
  };

  void OnDependencies(remote::DependencyStatus status);
  void FetchComplete(remote::TaskState state);
  void AssignLaunchAdStatusValues();
  static void Raise(const std::vector<std::function<void()>>& event);

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  remote::SubscriptionId tokenSub_ = 0;
  remote::SubscriptionId messageSub_ = 0;
};

}  // namespace pf
