#pragma once
// A small world for the spawners and motions: a bullet-time preset whose shot flags the test sets,
// a score keeper, target templates under an inactive holder (as scene loading builds them) and
// spawn points along +z.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "level/ShotReport.h"
#include "level/tagdetection.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "weapon/AP_BulletFollowPreset.h"

namespace pf::test {

class SpawnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AP_BulletFollowPreset::share = {};
    tagdetection::share = {};
    Random::InitState(7);
    ObjectHandle presetObject = w.Create("ActionCamera");
    preset = w.Add<AP_BulletFollowPreset>(presetObject);
    AP_BulletFollowPreset::share = RefTo(preset);
    ShotReport::Register(*preset);
    score = w.Add<tagdetection>(w.Create("Score"));
    tagdetection::share = RefTo(score);
    holder = w.Create("[templates]");
    holder->SetActive(false);
  }

  // A template root (active, under the inactive holder) with one child.
  ObjectHandle Template(const std::string& name) {
    ObjectHandle t = w.Create(name, holder);
    w.Create("Face", t);
    return t;
  }
  std::vector<ObjectHandle> Points(int n) {
    std::vector<ObjectHandle> out;
    for (int i = 0; i < n; ++i) {
      ObjectHandle p = w.Create("Point" + std::to_string(i));
      p->SetPosition(Vec3{static_cast<float>(i) * 10.0f, 0, 100});
      out.push_back(p);
    }
    return out;
  }
  // The index of the spawn point an object stands on, -1 for none.
  static int PointOf(ObjectHandle o, const std::vector<ObjectHandle>& points) {
    for (size_t i = 0; i < points.size(); ++i)
      if (Vec3::Distance(o->position(), points[i]->position()) < 1e-3f) return static_cast<int>(i);
    return -1;
  }
  // Live (not destroyed) children of the spawner's object.
  static int LiveCopies(ObjectHandle spawner) {
    int n = 0;
    for (ObjectHandle c : spawner->children())
      if (c.valid() && !c->destroyed()) ++n;
    return n;
  }

  TestWorld w;
  AP_BulletFollowPreset* preset = nullptr;
  tagdetection* score = nullptr;
  ObjectHandle holder;
};

}  // namespace pf::test
