#pragma once
// GDPRScript: the consent flow of the first scene. It asks the consent SDK for the player's
// consent status and, where consent is required, loads and shows the consent form. When the flow
// ends, whatever the outcome, it raises `showLaunchAds` (which the launch slot requires before it
// shows a launch ad), shows a launch ad that is already loaded, activates `notificationObj` and
// deactivates its own object (its SDK callbacks still arrive).
// Owns: `showLaunchAds`, `_consentForm`. Callbacks: Awake (singleton kept across scene loads,
// starts the flow); the consent SDK's completions, on the main thread.
// Invariants: the flow ends at most once per completion that ends it; with consent required and
// no form available it never ends in this run.
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Consent.h"
#include "platform/GameObject.h"

namespace pf {

class GDPRScript : public Component {
  PF_COMPONENT(GDPRScript)
 public:
  enum ConsentShowType { Release = 0, Testing = 1 };

  static inline Ref<GDPRScript> instance;

  int consentShowType = Release;
  consent::FormHandle _consentForm;
  bool showLaunchAds = false;
  ObjectHandle notificationObj;

  void Awake() override;
  // Steps 3-4 of creation: the device's identifier, then the status update. Scenario drivers call
  // it again after changing `consentShowType` (the scene's choice) on the live instance.
  void StartConsentFlow();

  void AddTestDevice(const std::string& hashId);
  void OnConsentInfoUpdated(std::optional<consent::FormError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(consent::FormHandle form, std::optional<consent::FormError> error);
  void OnShowForm(std::optional<consent::FormError> error);
  void ShowLaunchAdIfItsLoaded();

  static void Describe(TypeBuilder<GDPRScript>& t) {
    t.Field("consentShowType", &GDPRScript::consentShowType)
        .Field("showLaunchAds", &GDPRScript::showLaunchAds)
        .Field("notificationObj", &GDPRScript::notificationObj);
  }

 private:
  void EndConsentFlow();
};

}  // namespace pf
