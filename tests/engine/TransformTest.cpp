// The world's conventions: Euler order, angle read-back, axes, parenting.
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "platform/GameObject.h"

namespace pf {
namespace {

void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct EulerCase {
  const char* name;
  Vec3 euler;
  Vec3 forward;  // rotation applied to (0,0,1)
  // Angles are read back from 0 up to 360, so a yaw of -90 returns as 270 and 450 returns as 90.
  Vec3 readBack;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, ForwardAndReadBack) {
  const EulerCase& c = GetParam();
  Quat q = Quat::Euler(c.euler);
  ExpectVec(q * Vec3::Forward(), c.forward);
  // These are degrees, where rounding in the quaternion weighs more than in a unit vector, above
  // all near a pitch of 90, hence the wider tolerance.
  ExpectVec(q.EulerAngles(), c.readBack, 2e-3f);
}

// Positive pitch looks down: -30 gives y = sin 30 = 0.5 and z = cos 30 = 0.866. In "combined" x =
// sin 30 * cos 20 = 0.4698, y = -sin 20 and z = cos 30 * cos 20; the roll of 40 does not touch
// forward. The names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerTest,
    ::testing::Values(
        EulerCase{"yaw90", {0, 90, 0}, {1, 0, 0}, {0, 90, 0}},
        EulerCase{"pitch90_looksDown", {90, 0, 0}, {0, -1, 0}, {90, 0, 0}},
        EulerCase{"negativeYawWraps", {0, -90, 0}, {-1, 0, 0}, {0, 270, 0}},
        EulerCase{"pitchUp", {-30, 0, 0}, {0, 0.5f, 0.8660254f}, {330, 0, 0}},
        EulerCase{"rollKeepsForward", {0, 0, 45}, {0, 0, 1}, {0, 0, 45}},
        EulerCase{"combined", {20, 30, 40}, {0.4698463f, -0.3420201f, 0.8137977f}, {20, 30, 40}},
        EulerCase{"over360", {0, 450, 0}, {1, 0, 0}, {0, 90, 0}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(TransformTest, ZIsAppliedFirstThenXThenY) {
  // Roll then pitch then yaw: the right axis is rolled before the yaw turns it.
  Quat q = Quat::Euler(0, 90, 90);
  ExpectVec(q * Vec3::Right(), Quat::Euler(0, 90, 0) * (Quat::Euler(0, 0, 90) * Vec3::Right()));
  // The roll lifts right to up, and a yaw about up leaves it there. Yaw first would give (0, 0,
  // -1), which the roll cannot change, so this value tells the two orders apart.
  ExpectVec(q * Vec3::Right(), {0, 1, 0});
}

TEST(TransformTest, HierarchyPointsAndDirections) {
  test::TestWorld w;
  ObjectHandle parent = w.Create("parent");
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  ObjectHandle child = w.Create("child", parent);
  child->SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved by 10
  // to x = 12.
  ExpectVec(child->position(), {12, 0, 0});
  ExpectVec(child->forward(), {1, 0, 0});
  ExpectVec(parent->InverseTransformPoint(child->position()), {0, 0, 1});
  // Directions take the rotation only: the length stays 1 although the parent's scale is 2.
  ExpectVec(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectVec(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  EXPECT_EQ(child->Path(), "parent/child");
  EXPECT_EQ(parent->Find("child"), child);
}

TEST(TransformTest, SetParentKeepsOrReplacesWorldPose) {
  test::TestWorld w;
  ObjectHandle a = w.Create("a");
  a->SetPosition({5, 0, 0});
  a->SetEulerAngles({0, 45, 0});
  ObjectHandle b = w.Create("b");
  b->SetPosition({1, 2, 3});
  // With true the world pose is kept, so the local values must absorb the parent's offset and its
  // yaw of 45.
  b->SetParent(a, true);
  ExpectVec(b->position(), {1, 2, 3});
  ExpectVec(b->eulerAngles(), {0, 0, 0}, 1e-3f);
  ObjectHandle c = w.Create("c");
  c->SetPosition({1, 0, 0});
  // With false the local values are kept and the object moves in the world.
  c->SetParent(a, false);
  ExpectVec(c->localPosition(), {1, 0, 0});
  ExpectVec(c->position(), a->TransformPoint({1, 0, 0}));
  // An object under itself would make a cycle, so b has to stay where it was, as the first child
  // of a.
  b->SetParent(b);  // refused, logged
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(a->childCount(), 2u);
  EXPECT_EQ(a->GetChild(1), c);
}

TEST(TransformTest, LookAtFacesTheTarget) {
  test::TestWorld w;
  ObjectHandle o = w.Create("o");
  o->SetPosition({0, 0, 0});
  o->LookAt({0, 10, 10});
  ExpectVec(o->forward(), Vec3(0, 1, 1).Normalized());
  // The target is 45 degrees up; looking up is negative pitch, and -45 reads back as 315.
  EXPECT_NEAR(o->eulerAngles().x, 315, 1e-2);
  // The tolerance is 0, so this passes only when up has a positive y, meaning the object is not
  // upside down.
  EXPECT_NEAR(Vec3::Dot(o->up(), Vec3::Up()) > 0 ? 1 : 0, 1, 0);
}

// The moved list is handed over once: each move listed once, the next take holds only what moved
// since, and a kept list given back is emptied of what it held before.
TEST(TransformTest, MovedObjectsAreHandedOverOncePerMove) {
  test::TestWorld w;
  w->TrackMoves(true);
  ObjectHandle a = w.Create("A"), b = w.Create("B");
  std::vector<ObjectHandle> kept;
  // Empties the list of anything creating the objects may have put there.
  w->TakeMoved(kept);
  a->SetPosition({1, 0, 0});
  a->SetPosition({2, 0, 0});
  b->SetLocalScale({2, 2, 2});
  w->TakeMoved(kept);
  // Two moves of a make one entry, and a change of scale counts as a move.
  EXPECT_EQ(kept, (std::vector<ObjectHandle>{a, b}));
  w->TakeMoved(kept);
  EXPECT_TRUE(kept.empty());
  // Reparenting is listed even when the world pose is kept, and the new parent is not listed with
  // it.
  b->SetParent(a, true);
  w->TakeMoved(kept);
  EXPECT_EQ(kept, (std::vector<ObjectHandle>{b}));
  w->TakeMoved(kept);
  EXPECT_TRUE(kept.empty());
}

TEST(MathTest, ScalarHelpers) {
  // The signed shortest way round: from 350 to 10 crosses zero, so it is +20 and not -340.
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(mathf::WrapDegrees(-90), 270);
  // The value climbs to 2 and comes back, so 3 lands on 1.
  EXPECT_FLOAT_EQ(mathf::PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {0, 1, 0}), 90, 1e-4);
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 60, 0)), 60, 1e-3);
}

}  // namespace
}  // namespace pf
