#pragma once
// RequestPermissionScript: at the first frame of its object, lets the platform's start-up splash
// screen finish, then asks once per run for the notification permission, unless the player has
// already granted or denied it in an earlier run. A permanent denial writes nothing, so the next
// start asks again.
// Owns: nothing beyond `isPermissionShown`. Callbacks: Start (the routine); the permission
// answers, on the main thread. They are static: an answer that arrives after this object is gone
// is still recorded.
#include <string>

#include "platform/Component.h"
#include "platform/Permission.h"
#include "platform/Routine.h"

namespace pf {

class RequestPermissionScript : public Component {
  PF_COMPONENT(RequestPermissionScript)
 public:
  static inline const std::string kNotificationPermission = "android.permission.POST_NOTIFICATIONS";
  // True once the request was made in this run.
  static inline bool isPermissionShown = false;

  void Start() override;
  Routine ShowSplashThenAsk();

  static void PermissionCallbacks_PermissionGranted(const std::string& permissionName);
  static void PermissionCallbacks_PermissionDenied(const std::string& permissionName);
  static void PermissionCallbacks_PermissionDeniedAndDontAskAgain(
      const std::string& permissionName);

  static void Describe(TypeBuilder<RequestPermissionScript>&) {}
};

}  // namespace pf
