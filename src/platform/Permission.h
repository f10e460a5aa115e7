#pragma once
// Runtime permissions and the start-up splash screen, as the platform offers them.
//
// A permission request is answered once, on the main thread at the start of a later frame, by
// exactly one of its three callbacks, each receiving the permission's name. Without a permission
// system (the default) every request is granted.
//
// The splash screen is the platform's: Begin starts it, Draw draws one frame of it, isFinished
// reports its end. Where the platform has none it is finished at once.
#include <functional>
#include <string>

namespace pf::permission {

struct Callbacks {
  std::function<void(const std::string& name)> PermissionGranted;
  std::function<void(const std::string& name)> PermissionDenied;
  // Denied, and the player asked not to be asked again.
  std::function<void(const std::string& name)> PermissionDeniedAndDontAskAgain;
};

void RequestUserPermission(const std::string& name, Callbacks callbacks);

}  // namespace pf::permission

namespace pf::splash {

void Begin();
void Draw();
bool isFinished();

}  // namespace pf::splash
