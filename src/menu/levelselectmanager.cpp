/*
 * Opens level buttons from a stored count, enters a chosen level and scrolls the list with
 * per-frame coroutines. Start writes the default count before UnlockNewLevel reads it, and
 * SelectLevel stores the choice before the scene changes.
 */
#include "menu/levelselectmanager.h"

#include "core/PrefKeys.h"
#include "core/Scenes.h"
#include "core/SoundManager.h"
#include "menu/MenuObjects.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace pf {

void levelselectmanager::Start() {
  if (SoundManager::instance) SoundManager::instance->makepanelsound();
  prefs::WriteDefault(prefs::kUnlockLevel);
  UnlockNewLevel();
}

void levelselectmanager::Update() {
  GameObject* self = gameObject().get();
  log::Info("****GO:" + (self ? self->name() : std::string()));
  // No loading guard: this list opens its level at once, so there is nothing to wait for.
  if (Input::GetKeyDown(Key::kEscape)) scene::LoadScene(scenes::kMainMenu);
}

void levelselectmanager::UnlockNewLevel() {
  currentlevel = prefs::GetInt(prefs::kUnlockLevel);
  // With a count of 3, indexes 0 to 2 are opened and index 2 is passed as the newest; a count
  // beyond the list stops at its end.
  for (int level = 0; level < currentlevel; ++level) {
    if (static_cast<size_t>(level) >= levels.size()) break;
    menu::OpenLevelButton(levels[static_cast<size_t>(level)], level == currentlevel - 1);
  }
}

void levelselectmanager::SelectLevel(int levelilndex) {
  if (SoundManager::instance) SoundManager::instance->MakeButtonClickSound();
  levelindexvalue = levelilndex;
  prefs::SetInt(prefs::kCurrentLevel, levelilndex);
  scene::LoadScene(scenes::kOpenGroundLevel);
}

void levelselectmanager::ScrollIncrement() {
  StartRoutine(Scroll(1.0f));
}

void levelselectmanager::ScrollDecrement() {
  StartRoutine(Scroll(-1.0f));
}

Routine levelselectmanager::Scroll(float direction) {
  for (;;) {
    // Looked up again each frame, since the bar may vanish while the routine is suspended.
    Scrollbar* bar = levelscrollbar.get();
    if (!bar) co_return;
    const float value = bar->value();
    // Tests only the end being approached, so a bar resting at 1 can still move down.
    if (direction > 0 ? value >= 1.0f : value <= 0.0f) co_return;
    // A frame of 0.02 seconds moves the bar by 0.006.
    bar->SetValue(value + direction * Time::deltaTime() * kScrollPerSecond);
    co_await wait::NextFrame();
  }
}

}  // namespace pf
