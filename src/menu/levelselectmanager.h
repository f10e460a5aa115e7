#pragma once
// levelselectmanager: a plain level list without a loading bar; a level button opens the
// open-ground level scene at once. Its unlocked count ("unlocklevel") is its own, written by
// nothing else in the game.
//
// Owns: the scroll routines it starts. Scene references: `levels` (button objects with the same
// layout as the environment lists: Button on the object, newest-level marker Image on child 0,
// lock overlay as child 2) and `levelscrollbar`. Callbacks: Start (panel sound, default count,
// refresh), Update (diagnostic log, back key). Sounds go through SoundManager::instance when a
// level scene's sound manager is registered. Invariants: every scroll routine ends once the
// scrollbar reaches its end (or is gone); routines started together add their steps.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf {

class levelselectmanager : public Component {
  PF_COMPONENT(levelselectmanager)
 public:
  int levelindexvalue = 0;
  std::vector<ObjectHandle> levels;
  int currentlevel = 0;
  Ref<Scrollbar> levelscrollbar;

  // Scrollbar travel per second of frame time while a scroll button's routine runs.
  static constexpr float kScrollPerSecond = 0.3f;

  void Start() override;
  void Update() override;

  void UnlockNewLevel();
  void SelectLevel(int levelilndex);
  void ScrollIncrement();
  void ScrollDecrement();

  static void Describe(TypeBuilder<levelselectmanager>& t) {
    t.Field("levelindexvalue", &levelselectmanager::levelindexvalue)
        .Field("levels", &levelselectmanager::levels)
        .Field("currentlevel", &levelselectmanager::currentlevel)
        .Field("levelscrollbar", &levelselectmanager::levelscrollbar)
        .Op("UnlockNewLevel", &levelselectmanager::UnlockNewLevel)
        .Op("SelectLevel", &levelselectmanager::SelectLevel)
        .Op("ScrollIncrement", &levelselectmanager::ScrollIncrement)
        .Op("ScrollDecrement", &levelselectmanager::ScrollDecrement);
  }

 private:
  // Moves the scrollbar by `direction` × frame time × kScrollPerSecond each frame until it
  // reaches the end it moves towards.
  Routine Scroll(float direction);
};

}  // namespace pf
