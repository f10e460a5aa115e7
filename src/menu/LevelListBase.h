#pragma once
// LevelListBase: the level list of one environment (40 level buttons, the
// newest-level marker, the scroll position and the loading bar that leads into
// the level scene). `levelmanager` (open ground) and `CityLevelManager` (city)
// are this list with their own preference keys.
//
// Owns: the loading routine. Scene references: `levels` (at least 40 button
// objects: a Button on the object, the newest-level marker Image on child 0,
// the lock overlay as child 2), the bar `loadfillArea`, `loadingPanel`,
// `levelScrollbar`. Callbacks: OnEnable (scroll to the start), Start (defaults,
// refresh, registration), Update (back key). Invariants: `loading` becomes true
// at the first step of the loading routine and is never cleared; while it is
// true the back key is ignored. Exactly one scene load is requested per
// routine.
#include <vector>

#include "core/PrefKeys.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf {

// What a level list leaves behind for the level scenes: they read the level
// chosen last and the unlocked count of the list's last refresh after the
// list's scene has been replaced. The list component itself is gone by then, so
// the values are copied here (never a handle that would dangle); they hold
// until the next list of the same kind runs its first frame.
struct LevelListShare {
  bool exists = false;  // a list of this kind has run its first frame
  int levelindexvalue = 0;
  int currentlevel = 0;
  RefBase list;  // the registered list while its scene lives
};

class LevelListBase : public Component {
 public:
  std::vector<ObjectHandle> levels;
  int levelindexvalue = 0;
  Ref<Image> loadfillArea;
  float loadingSpeed = 1.0f;
  bool loading = false;
  ObjectHandle loadingPanel;
  Ref<Scrollbar> levelScrollbar;
  int currentlevel = 0;

  // Fill added per frame at loading speed 1.
  static constexpr float kFillStep = 0.002f;
  // Scroll position that brings the later part of the list into view.
  static constexpr float kLaterLevelsScroll = 0.54f;
  static constexpr int kLaterLevelsFrom = 16;
  static constexpr int kLevelCount = 40;
  // City levels below this are played by day.
  static constexpr int kFirstNightLevel = 6;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void unlocklevels();
  void levelselct(int index);
  Routine loadingScene();

  // The shared table; each list adds it with `t.Inherit<LevelListBase>()`.
  static void Describe(TypeBuilder<LevelListBase>& t) {
    t.Field("levels", &LevelListBase::levels)
        .Field("levelindexvalue", &LevelListBase::levelindexvalue)
        .Field("loadfillArea", &LevelListBase::loadfillArea)
        .Field("loadingSpeed", &LevelListBase::loadingSpeed)
        .Field("loading", &LevelListBase::loading)
        .Field("loadingPanel", &LevelListBase::loadingPanel)
        .Field("levelScrollbar", &LevelListBase::levelScrollbar)
        .Field("currentlevel", &LevelListBase::currentlevel)
        .Op("unlocklevels", &LevelListBase::unlocklevels)
        .Op("levelselct", &LevelListBase::levelselct);
  }

 protected:
  // The environment whose keys this list reads and writes.
  virtual prefs::Environment environment() const = 0;
  virtual LevelListShare& shareRecord() const = 0;

 private:
  // Copies the fields into the share when this list is the registered one.
  void SyncShare();
  void LoadChosenScene();
  void SetButton(size_t entry, bool newest);
};

}  // namespace pf
