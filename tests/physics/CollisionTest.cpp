// Collision notifications, and colliders leaving the physics world with their objects.
#include "physics/PhysicsFixture.h"
#include "platform/Scene.h"

namespace pf::test {
namespace {

// Builds small scenes, runs simulated time and checks what the physics world reports back. The
// probe component stores the collisions handed to its object and, when asked, destroys that object
// from inside the callback. Results are read three ways: from the probes, from ray casts, and from
// the Bullet device's count of objects. The fixture owns the world w, apart from the null-device
// test, which makes its own worlds.
class CollisionProbe : public Component {
  PF_COMPONENT(CollisionProbe)
 public:
  std::vector<Collision> seen;
  bool destroySelf = false;
  void OnCollisionEnter(const Collision& c) override {
    seen.push_back(c);
    if (destroySelf) scene::Destroy(gameObject());
  }
};

TEST_F(PhysicsTest, ContactThatBeginsNotifiesBothObjectsOnce) {
  ObjectHandle ground = Ground();
  // The ground has no Rigidbody, yet it must be notified too; the ball's body is enough for both
  // sides.
  auto* groundProbe = ground->AddComponent<CollisionProbe>();
  ObjectHandle ball = Object("Ball", {.position = {0, 2, 0}});
  auto* collider = ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  auto* ballProbe = ball->AddComponent<CollisionProbe>();
  // The sphere's radius is 0.5, so its centre drops 1.5 units in about half a second. The rest of
  // the time it lies still, which must add no further notifications.
  w.Seconds(2.0);  // falls, lands, rests

  // These are ASSERTs because the lines below index element 0.
  ASSERT_EQ(ballProbe->seen.size(), 1u);
  ASSERT_EQ(groundProbe->seen.size(), 1u);
  const Collision& onBall = ballProbe->seen[0];
  const Collision& onGround = groundProbe->seen[0];
  EXPECT_EQ(onBall.gameObject, ground);
  EXPECT_EQ(onBall.collider.get(), ground->GetComponent<BoxCollider>());
  EXPECT_EQ(onGround.gameObject, ball);
  EXPECT_EQ(onGround.collider.get(), collider);
  EXPECT_NEAR(onBall.point.y, 0.0f, 0.05f);
  EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(onGround.normal.y, -1.0f, 1e-3f);
  // It hit at about sqrt(2 g h) = 5.6 units/s downwards.
  EXPECT_NEAR(onGround.relativeVelocity.y, -5.6f, 0.3f);
  // Each side sees the other's motion relative to itself, so the two velocities, like the two
  // normals, are opposite in sign.
  EXPECT_NEAR(onBall.relativeVelocity.y, 5.6f, 0.3f);

  // Lifted clear and dropped again: a new contact begins.
  ball->SetPosition({0, 2, 0});
  // The second drop starts from rest, as the first did.
  ball->GetComponent<Rigidbody>()->velocity = {};
  w.Seconds(2.0);
  EXPECT_EQ(ballProbe->seen.size(), 2u);
  EXPECT_EQ(groundProbe->seen.size(), 2u);
}

TEST_F(PhysicsTest, DestroyedInsideTheNotification) {
  Ground();
  for (int i = 0; i < 3; ++i) {
    // Centres at x = 0, 2 and 4 leave a gap of one unit between the spheres, so each ball touches
    // the ground and not its neighbours.
    ObjectHandle b = Object("Ball" + std::to_string(i), {.position = {i * 2.0f, 1, 0}});
    b->AddComponent<SphereCollider>();
    b->AddComponent<Rigidbody>();
    b->AddComponent<CollisionProbe>()->destroySelf = true;
  }
  w.Seconds(1.5);
  EXPECT_FALSE(scene::Find("Ball0").valid());
  EXPECT_FALSE(scene::Find("Ball2").valid());
  // Ball1 is not looked up by name above; this count covers it.
  EXPECT_EQ(physics->objectsInWorld(), 1);  // the ground only
  // The ray runs down the line where Ball0 fell, so a collider left behind would show as a second
  // hit.
  EXPECT_EQ(physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 20).size(), 1u);
}

TEST_F(PhysicsTest, RemovedOnDestroyAndDeactivateBackOnReactivate) {
  ObjectHandle parent = Object("Target", {.position = {0, 0, 10}});
  // Zone takes its parent's place at z = 10. Target has no collider itself, so the world holds two
  // objects, Zone and Shell.
  Box("Zone", {.parent = parent});
  ObjectHandle shell = Box("Shell", {.position = {0, 0, 20}});
  // Without gravity Shell stays on the z axis, where the rays look for it.
  shell->AddComponent<Rigidbody>()->useGravity = false;
  w.Frame();
  EXPECT_EQ(physics->objectsInWorld(), 2);
  EXPECT_EQ(physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50).size(), 2u);

  parent->SetActive(false);  // the child's collider goes with it
  // No frame is stepped between SetActive and the checks: leaving and rejoining the world must
  // take effect at once.
  EXPECT_EQ(physics->objectsInWorld(), 1);
  ASSERT_EQ(physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50).size(), 1u);
  parent->SetActive(true);
  EXPECT_EQ(physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50).size(), 2u);

  scene::Destroy(shell);
  w.Frame();
  EXPECT_FALSE(shell.valid());
  EXPECT_EQ(physics->objectsInWorld(), 1);
  scene::Destroy(parent, 0.5f);
  // Runs past the 0.5 s delay given to Destroy.
  w.Seconds(1.0);
  EXPECT_EQ(physics->objectsInWorld(), 0);
  EXPECT_TRUE(physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50).empty());
}

TEST_F(PhysicsTest, BodyOnAndOffKeepsItsCollider) {
  ObjectHandle o = Box("Crate", {.position = {0, 0, 10}});
  auto* body = o->AddComponent<Rigidbody>();
  body->useGravity = false;
  EXPECT_TRUE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 50));
  body->SetEnabled(false);  // the collider stays, as a fixed shape
  EXPECT_TRUE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 50));
  // Box and body count as one object, and switching the body off neither drops nor doubles it.
  EXPECT_EQ(physics->objectsInWorld(), 1);
  o->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 50));
  EXPECT_EQ(physics->objectsInWorld(), 0);
}

// The same box and ray are tried in both worlds, so the device alone decides the result. The inner
// block ends the first world before the second is made.
TEST(PhysicsDeviceTest, NullPhysicsFindsNothingAndBulletFindsAColliderAtOnce) {
  {
    TestWorld w;  // the null default
    ObjectHandle o = w.Create("Box");
    o->SetPosition({0, 0, 5});
    o->AddComponent<BoxCollider>();
    EXPECT_FALSE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    w.Frames(2);  // the world steps the null device
  }
  TestWorld w{TestWorld::WithBullet()};
  ObjectHandle o = w.Create("Box");
  o->SetPosition({0, 0, 5});
  o->AddComponent<BoxCollider>();
  EXPECT_TRUE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));  // before any frame
}

TEST_F(PhysicsTest, CharacterStopsAtWallsAndReportsVelocity) {
  Ground();
  // The wall spans x from -5 to 5, wide enough for the slide to x = 2 to stay in front of it.
  Box("Wall", {.position = {0, 1, 5}}, {10, 2, 1});  // near face at z = 4.5
  ObjectHandle player = Object("Player", {.position = {0, 1.05f, 0}, .tag = "Player"});
  auto* cc = player->AddComponent<CharacterController>();
  w.Frame();
  cc->Move({0, 0, 1});
  EXPECT_NEAR(player->position().z, 1.0f, 1e-4f);
  // The reported velocity is the distance moved divided by one frame's time: 1 unit over kFrame.
  EXPECT_NEAR(cc->velocity().z, 1.0f / static_cast<float>(TestWorld::kFrame), 1e-2f);
  cc->Move({0, 0, 10});  // stops with its radius and skin before the wall
  // The full move would reach z = 11. The wall stops it at 4.5 less the 0.5 radius and the skin.
  EXPECT_NEAR(player->position().z, 4.5f - 0.5f - cc->skinWidth, 0.02f);
  cc->Move({0, -1, 0});  // the ground holds it up
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(player->position().y, 1.0f + cc->skinWidth, 0.06f);
  // Pushing diagonally into the wall slides along it.
  cc->Move({2, 0, 2});
  // The sideways part of the move is kept whole while the part into the wall is lost.
  EXPECT_NEAR(player->position().x, 2.0f, 0.05f);
  EXPECT_LT(player->position().z, 4.0f);
}

}  // namespace
}  // namespace pf::test
