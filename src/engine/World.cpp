#include "engine/World.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/backends/null/MemoryPreferences.h"
#include "platform/Log.h"

namespace pf {

World::World() : prefs_(std::make_unique<MemoryPreferences>()) {
  slots_.emplace_back();  // slot 0 is the null handle
}

World::~World() {
  // Free everything with the usual callbacks so components see a normal end.
  for (ObjectHandle h : Roots()) Destroy(h, 0);
  FreeMarked();
}

World& World::Get() {
  return Engine::Get().world();
}

void World::SetPreferences(std::unique_ptr<Preferences> prefs) {
  prefs_ = prefs ? std::move(prefs) : std::make_unique<MemoryPreferences>();
}

// One frame, in this order:
// 1. deliver queued platform events (input, pause and focus changes, tasks posted by SDKs);
// 2. physics steps: from the clock's accumulator of scaled time, at most
//    Clock::kMaxFixedStepsPerFrame; each runs every FixedUpdate, then exactly one physics-library
//    step of the current step length; time scale 0 runs none;
// 3. start pass, Update of every active component, the frame services (tweens), start pass,
//    LateUpdate;
// 4. routines (next-frame, game-time, real-time, wait-until), then a start pass;
// 5. render the world and UI, then the immediate-mode interface pass (layout, repaint);
// 6. end-of-frame waits;
// 7. due delayed destroys; free what was marked; perform a requested scene load.
// Frame listeners are called before 1 (and before the clock moves) and after 7.
// Objects created during a step join at once; their Start comes at the next start pass.
void World::Frame(double realSeconds) {
  for (auto& listener : frameStartListeners_) listener();
  clock_.BeginFrame(realSeconds);
  DeliverEvents();  // 1
  RunFixedSteps();  // 2
  StartPass();      // 3
  UpdateAll(false);
  RunSteppers();
  StartPass();
  UpdateAll(true);
  routines_.RunPass();  // 4
  StartPass();
  if (render_) render_();  // 5
  GuiPass();
  routines_.RunEndOfFrame();  // 6
  EndOfFrame();               // 7
  for (auto& listener : frameEndListeners_) listener();
}

void World::DeliverEvents() {
  input_.BeginFrame();
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    tasks.swap(posted_);
  }
  for (auto& t : tasks) t();
}

void World::Post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(postMutex_);
  posted_.push_back(std::move(task));
}

void World::PostApplicationPause(bool paused) {
  Post([this, paused] {
    paused_ = paused;
    if (paused) FlushPreferences();
    ForEachComponent(
        [paused](Component& c) {
          c.OnApplicationPause(paused);
          return true;
        },
        false);
    for (auto& listener : pauseListeners_) listener(paused);
  });
}

void World::PostApplicationFocus(bool focused) {
  Post([this, focused] {
    focused_ = focused;
    ForEachComponent(
        [focused](Component& c) {
          c.OnApplicationFocus(focused);
          return true;
        },
        false);
  });
}

bool World::FlushPreferences() {
  return !prefs_ || prefs_->Save();
}

void World::RunFixedSteps() {
  while (clock_.TakeFixedStep()) {
    clock_.SetInFixedStep(true);
    size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = fixedUpdaters_[i];
      if (c && IsUpdatable(*c)) c->FixedUpdate();
    }
    clock_.SetInFixedStep(false);
    if (physics_) physics_->Step(clock_.fixedDeltaTime());
  }
}

void World::RunSteppers() {
  // A service may create another while stepping; index so the new one steps from the next frame.
  size_t n = steppers_.size();
  for (size_t i = 0; i < n; ++i) steppers_[i]->Step();
}

bool World::IsUpdatable(const Component& c) const {
  return c.live_ && c.started_ && !c.dead_;
}

void World::StartPass() {
  // Start may activate further objects; they join this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->started_ || c->dead_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
  }
  std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
}

void World::UpdateAll(bool late) {
  // Indexed and bounded: components added during the pass wait for the next frame.
  const std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !IsUpdatable(*c)) continue;
    if (late) {
      c->LateUpdate();
    } else {
      c->Update();
    }
  }
}

void World::GuiPass() {
  gui_.clear();
  for (GuiEventType t : {GuiEventType::kLayout, GuiEventType::kRepaint}) {
    GuiEvent e(t, &gui_);
    size_t n = guiUsers_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = guiUsers_[i];
      if (c && IsUpdatable(*c)) c->OnGUI(e);
    }
  }
}

void World::EndOfFrame() {
  ProcessDelayedDestroys();
  FreeMarked();
  if (pendingLoad_) {
    int index = *pendingLoad_;
    pendingLoad_.reset();
    PerformSceneLoad(index);
  }
  if (componentsDirty_) {
    ForEachComponentList([](std::vector<Component*>& list) { std::erase(list, nullptr); });
    componentsDirty_ = false;
  }
  if (quitRequested_) FlushPreferences();
}

void World::ProcessDelayedDestroys() {
  double now = clock_.time();
  std::vector<ObjectHandle> due;
  std::erase_if(delayed_, [&](const DelayedDestroy& d) {
    if (d.dueGameTime > now + 1e-9) return !d.object.valid();
    due.push_back(d.object);
    return true;
  });
  for (ObjectHandle h : due) Destroy(h, 0);
}

}  // namespace pf
