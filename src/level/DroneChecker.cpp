#include "level/DroneChecker.h"

#include "core/Scenes.h"
#include "level/PathMotions.h"
#include "menu/CityLevelManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace pf {

namespace {
constexpr Vec3 kPathStart{-1064.7f, 201.19f, 1532.615f};
constexpr float kPathScale = 40.0f;
constexpr float kPathTurnDegrees = 302.0f;
}  // namespace

void DroneChecker::Awake() {
  if (!instance.valid()) instance = RefTo(this);
}

void DroneChecker::Start() {
  LevelNumber = CityLevelManager::share.levelindexvalue;
  if (scene::ActiveSceneName() != scenes::kCityNightLevelName || LevelNumber != kPathLevel) return;
  GameObject& o = object();
  o.SetPosition(kPathStart);
  o.SetLocalScale(Vec3{kPathScale, kPathScale, kPathScale});
  // The turn is read from the world rotation's quaternion parts taken as degrees, which is how the
  // drone's path was laid out.
  const Quat q = o.rotation();
  o.SetLocalEulerAngles(Vec3{q.x, q.y - kPathTurnDegrees, q.z});
  anim = o.GetRef<Animator>();
  if (Animator* a = anim.get()) a->SetEnabled(false);
  if (pathmoveloop* path = o.GetComponent<pathmoveloop>()) path->SetEnabled(true);
}

}  // namespace pf
