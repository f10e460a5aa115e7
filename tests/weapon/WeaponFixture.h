#pragma once
// A physics world for the weapon's components, with builders for the player's view, a gun on its
// animation clips, and plain or zone targets. Static registrations are cleared per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "level/GameManager.h"
#include "level/GameUI.h"
#include "level/gameplaymanager.h"
#include "level/tagdetection.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "weapon/AP_BulletFollowPreset.h"
#include "weapon/AS_BulletHiter.h"
#include "weapon/FPSController.h"
#include "weapon/FPSInputControllerMobile.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

namespace pf::test {

// Records the damage messages a bullet sends up a hit object's hierarchy, in order.
class HitRecorder : public Component {
  PF_COMPONENT(HitRecorder)
 public:
  static inline std::vector<std::string> hits;
  void ApplyDamage(float) { hits.push_back(object().name()); }
  static void Describe(TypeBuilder<HitRecorder>& t) {
    t.Op("ApplyDamage", &HitRecorder::ApplyDamage);
  }
};

class WeaponTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HitRecorder::hits.clear();
    FPSInputControllerMobile::instance = {};
    FPSController::instance = {};
    AP_BulletFollowPreset::share = {};
    GameManager::instance = {};
    GameUI::instance = {};
    gameplaymanager::instance = {};
    tagdetection::share = {};
  }
  void TearDown() override {
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(0.02f);
  }

  // A box at a position, optionally a zone; it records the damage messages it receives.
  ObjectHandle Target(const std::string& name, Vec3 at, bool zone = false,
                      const std::string& tag = "Untagged", Vec3 size = {2, 2, 0.2f}) {
    ObjectHandle o = w.Create(name);
    o->SetPosition(at);
    o->SetTag(tag);
    o->AddComponent<BoxCollider>()->size = size;
    o->AddComponent<HitRecorder>();
    if (zone) o->AddComponent<AS_BulletHiter>();
    return o;
  }

  // A gun whose Bolt and Reload clips run `boltSeconds` and `reloadSeconds`, held by a camera.
  Gun* MakeGun(float boltSeconds = 1.0f, float reloadSeconds = 1.0f) {
    ObjectHandle eye = w.Create("Eye");
    camera = eye->AddComponent<Camera>();
    ObjectHandle g = w.Create("Gun", eye);
    auto* a = g->AddComponent<Animation>();
    a->clips = {"Idle", "Shoot", "Bolt", "Reload"};
    a->lengths = {1, 0.3f, boltSeconds, reloadSeconds};
    a->wrapModes = {"loop", "once", "once", "once"};
    a->Awake();  // the lists were set after the component joined; build its states from them
    Gun* gun = g->AddComponent<Gun>();
    gun->NormalCamera = RefTo(camera);
    return gun;
  }

  // A level manager and score keeper that only count (their level setup never runs).
  void CountingLevel(int bullets) {
    ObjectHandle o = w.Create("Level");
    auto* m = o->AddComponent<gameplaymanager>();
    auto* s = o->AddComponent<tagdetection>();
    m->SetEnabled(false);
    s->SetEnabled(false);
    m->bulletcount = bullets;
    s->hitcount = bullets;
    gameplaymanager::instance = RefTo(m);
    tagdetection::share = RefTo(s);
    manager = m;
  }

  int GameOverTests() const {
    int n = 0;
    for (const LogLine& l : log::Captured()) n += l.text.rfind("tis is check game over", 0) == 0;
    return n;
  }

  TestWorld w{TestWorld::WithBullet()};
  BulletPhysics* physics = &w.bullet();
  Camera* camera = nullptr;
  gameplaymanager* manager = nullptr;
};

}  // namespace pf::test
