// The platform free functions, each reaching the current world.
#include "engine/World.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace pf {

namespace scene {
ObjectHandle CreateObject(std::string name, ObjectHandle parent) {
  return World::Get().CreateObject(std::move(name), parent);
}
// Null position and rotation tell the world that the caller gave no pose; the overload below gives
// both.
ObjectHandle Instantiate(ObjectHandle original) {
  return World::Get().Instantiate(original, nullptr, nullptr, {}, true);
}
ObjectHandle Instantiate(ObjectHandle original, Vec3 position, Quat rotation, ObjectHandle parent) {
  // The pointers refer to this function's own parameters and are valid just for the duration of
  // the call, so World::Instantiate must not keep them.
  return World::Get().Instantiate(original, &position, &rotation, parent, false);
}
void Destroy(ObjectHandle object, float delaySeconds) {
  World::Get().Destroy(object, delaySeconds);
}
void DontDestroyOnLoad(ObjectHandle object) {
  World::Get().DontDestroyOnLoad(object);
}

namespace {
// A bare name is searched for at every depth, parents before children and siblings in order; a
// path with '/' must start at a root. "A/B/C" looks for a root named "A" and passes "B/C" to its
// Find. Either way the first match wins, and no match gives an empty handle.
ObjectHandle FindImpl(std::string_view pathOrName, bool includeInactive) {
  World& w = World::Get();
  size_t slash = pathOrName.find('/');
  if (slash == std::string_view::npos) {
    ObjectHandle found;
    std::vector<ObjectHandle> stack = w.Roots();
    // The stack pops from its back, so roots and children are both pushed in reverse. Roots A and
    // B, with C under A, are visited as A, C, B. Roots() returns a list of our own, which may be
    // reordered.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty() && !found.valid()) {
      ObjectHandle h = stack.back();
      stack.pop_back();
      GameObject* o = w.Resolve(h);
      // A handle may resolve to nothing or to an object already marked destroyed; its children are
      // then not searched either.
      if (!o || o->destroyed()) continue;
      // Skipping here drops the whole subtree, since nothing below an inactive object is active in
      // the hierarchy.
      if (!includeInactive && !o->activeInHierarchy()) continue;
      if (o->name() == pathOrName) found = h;
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
    }
    return found;
  }
  std::string_view rootName = pathOrName.substr(0, slash);
  // Several roots may share a name, so the loop goes on to the next one when the rest of the path
  // fails under this one.
  for (ObjectHandle r : w.RootsView()) {
    GameObject* o = w.Resolve(r);
    if (!o || o->name() != rootName || o->destroyed()) continue;
    ObjectHandle h = o->Find(pathOrName.substr(slash + 1));
    GameObject* t = w.Resolve(h);
    // Just the object at the end of the path is tested for activity.
    if (t && (includeInactive || t->activeInHierarchy())) return h;
  }
  return {};
}
}  // namespace

ObjectHandle Find(std::string_view pathOrName) {
  return FindImpl(pathOrName, false);
}
ObjectHandle FindIncludingInactive(std::string_view pathOrName) {
  return FindImpl(pathOrName, true);
}
// The list is returned by value, so a caller may create or destroy objects while walking it, but
// must expect that a handle in it no longer resolves.
std::vector<ObjectHandle> Roots() {
  return World::Get().Roots();
}
void ForEachComponent(const std::function<bool(Component&)>& fn, bool includeInactive) {
  World::Get().ForEachComponent(fn, includeInactive);
}
void ForEachComponentOfClass(const std::function<bool(const Component&)>& classMatches,
                             const std::function<bool(Component&)>& fn, bool includeInactive,
                             const void* classKey) {
  World::Get().ForEachComponentOfClass(classMatches, fn, includeInactive, classKey);
}
void LoadScene(int buildIndex) {
  World::Get().RequestLoad(buildIndex);
}
void LoadScene(std::string_view name) {
  World::Get().RequestLoad(name);
}
int ActiveSceneIndex() {
  return World::Get().activeSceneIndex();
}
std::string ActiveSceneName() {
  return World::Get().activeSceneName();
}
}  // namespace scene

namespace Time {
float deltaTime() {
  return World::Get().clock().deltaTime();
}
float unscaledDeltaTime() {
  return World::Get().clock().unscaledDeltaTime();
}
// RoutineScheduler counts its game-second waits by Clock::time() too, and its real-second waits by
// Clock::realtimeSinceStartup().
double time() {
  return World::Get().clock().time();
}
double unscaledTime() {
  return World::Get().clock().unscaledTime();
}
// Toasts reckon their time on screen from this reading.
double realtimeSinceStartup() {
  return World::Get().clock().realtimeSinceStartup();
}
float fixedDeltaTime() {
  return World::Get().clock().fixedDeltaTime();
}
void SetFixedDeltaTime(float seconds) {
  World::Get().clock().SetFixedDeltaTime(seconds);
}
float timeScale() {
  return World::Get().clock().timeScale();
}
void SetTimeScale(float scale) {
  World::Get().clock().SetTimeScale(scale);
}
uint64_t frameCount() {
  return World::Get().clock().frameCount();
}
}  // namespace Time

namespace Input {
int touchCount() {
  return static_cast<int>(World::Get().input().touches().size());
}
// A negative index or one past the end yields a default Touch instead of reading outside the list.
Touch GetTouch(int index) {
  const auto& t = World::Get().input().touches();
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
// This is a reference to the input's own list, not a snapshot; copy it to keep the touches.
const std::vector<Touch>& touches() {
  return World::Get().input().touches();
}
Vec2 mousePosition() {
  return World::Get().input().mousePosition();
}
bool GetMouseButton(int button) {
  return World::Get().input().button(button);
}
bool GetMouseButtonDown(int button) {
  return World::Get().input().buttonDown(button);
}
bool GetMouseButtonUp(int button) {
  return World::Get().input().buttonUp(button);
}
bool GetKey(Key key) {
  return World::Get().input().key(key);
}
bool GetKeyDown(Key key) {
  return World::Get().input().keyDown(key);
}
bool GetKeyUp(Key key) {
  return World::Get().input().keyUp(key);
}
float scrollDelta() {
  return World::Get().input().scroll();
}
MouseDrag mouseDrag() {
  return World::Get().input().mouseDrag();
}
}  // namespace Input

// Callers share one generator, so each draw shifts the numbers that later callers get.
RandomSource& Random::Source() {
  return World::Get().random();
}
DeviceFacts& Device() {
  return World::Get().device();
}
// Returned by reference, so changes made through it reach the world's own object.
Preferences& Prefs() {
  return World::Get().prefs();
}

namespace app {
void Quit() {
  World::Get().RequestQuit();
}
bool quitRequested() {
  return World::Get().quitRequested();
}
}  // namespace app

}  // namespace pf
