#pragma once
// The world: the object pool, the component lists, the clock, the routines, the scenes and the
// platform services, and the one function that advances a frame (its order is in World.cpp).
//
// Each engine owns one world (engine/Engine.h), and only an engine makes one; the platform free
// functions (scene::, Time::, Input::, Prefs() ...) reach the current engine's world. Tests build
// one with TestWorld on null services.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/InputState.h"
#include "engine/RoutineScheduler.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/GuiEvent.h"
#include "platform/Preferences.h"
#include "platform/Random.h"

namespace pf {

// A scene the world can load: its build index, name and the function that creates its objects
// (called inside a scene build; returns false after logging when the scene cannot be built).
struct SceneEntry {
  int buildIndex = -1;
  std::string name;
  std::function<bool()> build;
};

class Engine;
class PhysicsDevice;

class World {
 public:
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current engine's world (nullptr with no engine). Inline: every handle resolves through it.
  static World* Current() { return current_; }
  static World& Get();

  // --- the frame
  void Frame(double realSeconds);

  // --- services
  Clock& clock() { return clock_; }
  RandomSource& random() { return random_; }
  InputState& input() { return input_; }
  DeviceFacts& device() { return device_; }
  Preferences& prefs() { return *prefs_; }
  void SetPreferences(std::unique_ptr<Preferences> prefs);
  // The device stepped after each round of physics steps (owned by the engine).
  void SetPhysics(PhysicsDevice* physics) { physics_ = physics; }
  // Called in step 5 to draw the world and the UI (the desktop front end sets it).
  void SetRenderHook(std::function<void()> hook) { render_ = std::move(hook); }
  const std::vector<GuiDrawCommand>& guiCommands() const { return gui_; }
  RoutineScheduler& routines() { return routines_; }

  // A per-frame step that lives as long as the world and runs once per frame, right after the
  // per-frame steps of the components (tweens). Stepper<S>() creates it on first use; steppers run
  // in the order they were created.
  class FrameStepper {
   public:
    virtual ~FrameStepper() = default;
    virtual void Step() = 0;
  };
  template <class S>
  S& Stepper() {
    for (auto& s : steppers_)
      if (auto* found = dynamic_cast<S*>(s.get())) return *found;
    steppers_.push_back(std::make_unique<S>());
    return static_cast<S&>(*steppers_.back());
  }

  // Platform events, delivered at the start of the next frame. Post is safe from any thread.
  void Post(std::function<void()> task);
  void PostApplicationPause(bool paused);
  void PostApplicationFocus(bool focused);
  bool applicationPaused() const { return paused_; }
  // Called on the main thread after each delivered pause change, once the components have had
  // theirs (the ads layer turns it into app-state notifications). Lives as long as the world.
  void AddPauseListener(std::function<void(bool paused)> listener) {
    pauseListeners_.push_back(std::move(listener));
  }
  // Called first thing in each frame (before the clock moves) and at its very end (after a
  // requested scene load). Live as long as the world.
  void AddFrameListeners(std::function<void()> start, std::function<void()> end) {
    frameStartListeners_.push_back(std::move(start));
    frameEndListeners_.push_back(std::move(end));
  }
  // Scene loads so far: tells a reload of the same scene from staying in it.
  uint64_t sceneLoadCount() const { return sceneLoads_; }
  bool applicationFocused() const { return focused_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Flushes the preference store (on pause and on quit); false when changes stay unsaved.
  bool FlushPreferences();

  // --- objects
  ObjectHandle CreateObject(std::string name, ObjectHandle parent = {});
  GameObject* Resolve(ObjectHandle h) const {
    if (h.index() == 0 || h.index() >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index()];
    return s.generation == h.generation() ? s.object.get() : nullptr;
  }
  Component* AddComponent(GameObject& o, std::unique_ptr<Component> c);
  ObjectHandle Instantiate(ObjectHandle original, const Vec3* position, const Quat* rotation,
                           ObjectHandle parent, bool keepParent);
  void Destroy(ObjectHandle h, float delaySeconds);
  void DontDestroyOnLoad(ObjectHandle h);
  void SetActive(GameObject& o, bool active);
  void SetEnabled(Component& c, bool enabled);
  void SetParent(GameObject& o, ObjectHandle parent, bool worldPositionStays);
  // The objects without a parent, in creation order. RootsView's list stays valid until an object
  // is created, freed or given another parent.
  std::vector<ObjectHandle> Roots() const { return RootsView(); }
  const std::vector<ObjectHandle>& RootsView() const;
  size_t objectCount() const { return liveObjects_; }
  void ForEachComponent(const std::function<bool(Component&)>& fn, bool includeInactive);
  // The same over the components whose class `classMatches` accepts (asked once per class, of
  // one of its components): a search by class visits only that class's components.
  // With a classKey, each class's answer is remembered under that key.
  void ForEachComponentOfClass(const std::function<bool(const Component&)>& classMatches,
                               const std::function<bool(Component&)>& fn, bool includeInactive,
                               const void* classKey = nullptr);

  // Moved objects: once tracking is on (the physics device asks for it), every object whose pose,
  // parent or layer changes is listed once until TakeMoved hands the list over; what moved with
  // it (its subtree) is not listed on its own.
  void TrackMoves(bool on) { trackMoves_ = on; }
  bool NoteMoved(ObjectHandle h) {
    if (trackMoves_) moved_.push_back(h);
    return trackMoves_;
  }
  // Hands the list over into `out` (what it held is dropped): the two lists trade storage, so a
  // caller that keeps its list allocates nothing once both have grown.
  void TakeMoved(std::vector<ObjectHandle>& out);

  // Objects created between BeginBuild and EndBuild join together at EndBuild: every field is set
  // before the first Awake. Builds nest.
  void BeginBuild();
  void EndBuild();
  // Objects right under this (inactive) root are templates: a copy that would keep its original's
  // parent goes to the scene root instead, so it comes out active. Set by the scene loader.
  void SetTemplateHolder(ObjectHandle holder) { templateHolder_ = holder; }

  // --- scenes
  void AddScene(SceneEntry entry);
  const std::vector<SceneEntry>& scenes() const { return scenes_; }
  // Requests a load at the end of the frame; false (logged) if no such scene.
  bool RequestLoad(int buildIndex);
  bool RequestLoad(std::string_view name);
  // Loads at once (outside a frame: start-up, tests, the scenario driver); false when the scene is
  // unknown or its build failed.
  bool LoadNow(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  std::string activeSceneName() const;

 private:
  friend class Engine;
  // Set by the engine for exactly its lifetime (Engine::CurrentGuard).
  static inline World* current_ = nullptr;
  World();

  struct Slot {
    uint32_t generation = 1;
    std::unique_ptr<GameObject> object;
  };

  void DeliverEvents();
  void RunFixedSteps();
  void StartPass();
  void UpdateAll(bool late);
  void RunSteppers();
  void GuiPass();
  void EndOfFrame();
  void ProcessDelayedDestroys();
  void FreeMarked();
  bool PerformSceneLoad(int buildIndex);

  void Join(GameObject& root);
  void ActivateTree(GameObject& o);    // callbacks for objects that became active
  void DeactivateTree(GameObject& o);  // callbacks for objects that became inactive
  void RecomputeActive(GameObject& o, bool parentActive, std::vector<GameObject*>& on,
                       std::vector<GameObject*>& off);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void MarkDead(GameObject& o);
  void FreeTree(GameObject& o);
  void Unlink(GameObject& o);
  bool IsUpdatable(const Component& c) const;
  void CopyFields(Component& dst, const Component& src,
                  const std::vector<std::pair<ObjectHandle, ObjectHandle>>& remap);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t liveObjects_ = 0;
  uint64_t nextCreationOrder_ = 1;
  // Roots, gathered again when an object was created, freed or re-parented since the last ask.
  mutable std::vector<ObjectHandle> roots_;
  mutable bool rootsDirty_ = true;
  int buildDepth_ = 0;
  std::vector<ObjectHandle> building_;
  int buildingScene_ = -2;  // scene index given to objects created during a scene load
  ObjectHandle templateHolder_;

  std::vector<Component*> components_;  // join order; entries of freed components are nulled
  // The components whose class overrides each per-frame callback, in join order (nulled and
  // compacted like components_).
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_, guiUsers_;
  // The components of each class (its type table), in join order, nulled and compacted the same.
  std::vector<std::vector<Component*>> byClass_;
  std::unordered_map<const TypeInfo*, size_t> classIndex_;
  // Per class key: the byClass_ lists already asked about, those that matched, and those that had
  // no component to ask of then (asked again once a component has joined a list since).
  struct ClassMemo {
    size_t seen = 0;
    std::vector<size_t> yes, unknown;
    uint64_t joinsSeen = ~uint64_t{0};
  };
  uint64_t classJoins_ = 0;  // components put into byClass_ lists so far
  std::unordered_map<const void*, ClassMemo> classMemo_;
  void MatchingClasses(const std::function<bool(const Component&)>& classMatches,
                       const void* classKey, std::vector<size_t>& lists);
  // The lists above that hold component pointers, for nulling and compacting.
  template <class F>
  void ForEachComponentList(F&& fn) {
    for (std::vector<Component*>* list :
         {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_, &guiUsers_})
      fn(*list);
    for (std::vector<Component*>& list : byClass_) fn(list);
  }
  bool componentsDirty_ = false;
  std::vector<Component*> pendingStart_;
  std::vector<ObjectHandle> marked_;
  bool trackMoves_ = false;
  std::vector<ObjectHandle> moved_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  struct DelayedDestroy {
    ObjectHandle object;
    double dueGameTime;
  };
  std::vector<DelayedDestroy> delayed_;

  std::vector<SceneEntry> scenes_;
  int activeScene_ = -1;
  std::optional<int> pendingLoad_;

  Clock clock_;
  RandomSource random_;
  InputState input_;
  DeviceFacts device_;
  std::unique_ptr<Preferences> prefs_;
  PhysicsDevice* physics_ = nullptr;
  RoutineScheduler routines_{clock_};
  std::function<void()> render_;
  std::vector<GuiDrawCommand> gui_;
  std::vector<std::unique_ptr<FrameStepper>> steppers_;

  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void(bool)>> pauseListeners_;
  std::vector<std::function<void()>> frameStartListeners_;
  std::vector<std::function<void()>> frameEndListeners_;
  uint64_t sceneLoads_ = 0;
  bool paused_ = false;
  bool focused_ = true;
  bool quitRequested_ = false;
};

}  // namespace pf
