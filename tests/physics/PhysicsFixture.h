#pragma once
// A test world with the Bullet backend installed, and small builders for collider objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestWorld.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "platform/Physics.h"

namespace pf::test {

struct ObjectSetup {
  Vec3 position;
  int layer = 0;
  std::string tag = "Untagged";
  ObjectHandle parent;
  Vec3 euler;
  Vec3 scale{1, 1, 1};
};

class PhysicsTest : public ::testing::Test {
 protected:
  ObjectHandle Object(const std::string& name, const ObjectSetup& s) {
    ObjectHandle o = w.Create(name, s.parent);
    o->SetLocalPosition(s.position);
    o->SetLocalEulerAngles(s.euler);
    o->SetLocalScale(s.scale);
    o->SetLayer(s.layer);
    o->SetTag(s.tag);
    return o;
  }
  ObjectHandle Box(const std::string& name, const ObjectSetup& s, Vec3 size = {1, 1, 1}) {
    ObjectHandle o = Object(name, s);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }
  // A ground slab whose top face is y = 0.
  ObjectHandle Ground() {
    ObjectHandle g = Box("Ground", {.position = {0, -0.5f, 0}}, {100, 1, 100});
    return g;
  }

  TestWorld w{TestWorld::WithBullet()};
  BulletPhysics* physics = &w.bullet();
};

}  // namespace pf::test
