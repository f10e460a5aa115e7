#pragma once
// GDPRScript: the consent flow of the first scene. It asks the consent SDK for the player's
// consent status and, where consent is required, loads and shows the consent form. When the flow
// ends, whatever the outcome, it raises `showLaunchAds` (which the launch slot requires before it
// shows a launch ad), shows a launch ad that is already loaded and activates `notificationObj`.
// Owns: `showLaunchAds`, `_consentForm`.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {

class GDPRScript : public Component {
  PF_COMPONENT(GDPRScript)
 public:
  enum ConsentShowType { Release = 0, Testing = 1 };

  static inline Ref<GDPRScript> instance;

  int consentShowType = Release;
  bool showLaunchAds = false;
  ObjectHandle notificationObj;

  static void Describe(TypeBuilder<GDPRScript>& t) {
    t.Field("consentShowType", &GDPRScript::consentShowType)
        .Field("showLaunchAds", &GDPRScript::showLaunchAds)
        .Field("notificationObj", &GDPRScript::notificationObj);
  }
};

}  // namespace pf
