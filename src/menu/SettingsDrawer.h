#pragma once
// SettingsDrawer: slides the settings drawer in and out after a boolean of an Animator (the main
// menu's "disp"), so the drawer's open state lives in the animator alone and the menu only flips
// that flag.
//
// Owns: the slide progress. Scene references: `animator`, the drawer's `drawer` rect.
// Callbacks: Start (takes the current state without sliding), Update (slides in real time, so a
// paused game still opens its settings).
// Invariants: progress stays in [0, 1]; the drawer is active exactly while progress is above 0,
// so a closed drawer takes no presses; its anchored position is the blend of the closed and open
// positions by progress.
#include <string>

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/UI.h"

namespace pf {

class SettingsDrawer : public Component {
  PF_COMPONENT(SettingsDrawer)
 public:
  Ref<Animator> animator;
  std::string parameter = "disp";
  Ref<RectTransform> drawer;
  Vec2 closedPosition;
  Vec2 openPosition;
  float slideSeconds = 0.25f;

  void Start() override;
  void Update() override;

  float progress() const { return progress_; }

  static void Describe(TypeBuilder<SettingsDrawer>& t) {
    t.Field("animator", &SettingsDrawer::animator)
        .Field("parameter", &SettingsDrawer::parameter)
        .Field("drawer", &SettingsDrawer::drawer)
        .Field("closedPosition", &SettingsDrawer::closedPosition)
        .Field("openPosition", &SettingsDrawer::openPosition)
        .Field("slideSeconds", &SettingsDrawer::slideSeconds);
  }

 private:
  bool WantsOpen() const;
  void Place();
  float progress_ = 0.0f;
};

}  // namespace pf
