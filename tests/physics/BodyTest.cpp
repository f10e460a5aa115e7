// Rigid bodies: stepping (one library step per frame-loop step, game-time paths), forces,
// velocities, constraints, kinematic bodies and resting contact.
#include <cmath>

#include "physics/PhysicsFixture.h"
#include "platform/Time.h"

namespace pf::test {
namespace {

struct LibraryStepCase {
  const char* name;
  double frame;
  float fixed;
  float timeScale;
  int frames;
};

class LibraryStepTest : public PhysicsTest,
                        public ::testing::WithParamInterface<LibraryStepCase> {};

// Counts the frame loop's physics steps, as the components see them.
class StepCounter : public Component {
  PF_COMPONENT(StepCounter)
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST_P(LibraryStepTest, OneLibraryStepOfTheSameLengthPerPhysicsStep) {
  const LibraryStepCase& c = GetParam();
  ObjectHandle o = Object("Falling", {.position = {0, 100, 0}});
  o->AddComponent<SphereCollider>();
  o->AddComponent<Rigidbody>();
  auto* counter = o->AddComponent<StepCounter>();
  w->clock().SetFixedDeltaTime(c.fixed);
  w->clock().SetTimeScale(c.timeScale);
  w.Frame();  // the counter's first step runs from the second frame (after its Start)
  uint64_t before = physics->librarySteps();
  w.Frames(c.frames, c.frame);
  EXPECT_GT(counter->steps, 0);
  EXPECT_EQ(physics->librarySteps() - before, static_cast<uint64_t>(counter->steps));
  EXPECT_FLOAT_EQ(physics->lastLibraryStepSeconds(), c.fixed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LibraryStepTest,
    ::testing::Values(LibraryStepCase{"fps60_fixed50", 1.0 / 60, 0.02f, 1.0f, 60},
                      LibraryStepCase{"fps30_fixed50", 1.0 / 30, 0.02f, 1.0f, 30},
                      LibraryStepCase{"bullet_time", 1.0 / 60, 0.002f, 0.1f, 90},
                      LibraryStepCase{"fine_steps", 1.0 / 60, 0.001f, 1.0f, 20},
                      LibraryStepCase{"stall", 2.0, 0.02f, 1.0f, 3}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PhysicsTest, TimeScaleZeroStepsNothing) {
  ObjectHandle o = Object("Held", {.position = {0, 5, 0}});
  o->AddComponent<Rigidbody>();
  w->clock().SetTimeScale(0);
  w.Frames(30);
  EXPECT_EQ(physics->librarySteps(), 0u);
  EXPECT_EQ(o->position(), (Vec3{0, 5, 0}));
}

// Height fallen after each tenth of a game second, over one game second.
std::vector<float> FallPath(float timeScale, float fixed) {
  TestWorld w{TestWorld::WithBullet()};
  w->clock().SetTimeScale(timeScale);
  w->clock().SetFixedDeltaTime(fixed);
  ObjectHandle o = w.Create("Ball");
  o->SetPosition({0, 100, 0});
  o->AddComponent<SphereCollider>();
  o->AddComponent<Rigidbody>();
  std::vector<float> path;
  for (int tenth = 1; tenth <= 10; ++tenth) {
    while (w->clock().time() < tenth * 0.1 - 1e-6) w.Frame();
    path.push_back(100.0f - o->position().y);
  }
  return path;
}

TEST(BodyTimeScaleTest, SamePathPerGameSecondInBulletTime) {
  std::vector<float> normal = FallPath(1.0f, 0.02f);
  std::vector<float> slow = FallPath(0.1f, 0.002f);
  ASSERT_EQ(normal.size(), slow.size());
  for (size_t i = 0; i < normal.size(); ++i) {
    float t = 0.1f * static_cast<float>(i + 1);
    float exact = 0.5f * 9.81f * t * t;
    // Each walk is within its own step's integration error of the exact fall (and the frame
    // that crosses a tenth may overshoot it by one frame of game time).
    EXPECT_NEAR(normal[i], exact, 0.05f + 9.81f * t * 0.035f) << "tenth " << i + 1;
    EXPECT_NEAR(slow[i], exact, 0.01f + 9.81f * t * 0.004f) << "tenth " << i + 1;
  }
  // After one game second both have fallen about 4.9 units, not 0.49 (real time) or 49.
  EXPECT_NEAR(slow.back(), normal.back(), 0.15f);
}

TEST_F(PhysicsTest, VelocityForcesAndGravity) {
  w->clock().SetFixedDeltaTime(0.02f);
  ObjectHandle o = Object("Body", {.position = {0, 50, 0}});
  auto* b = o->AddComponent<Rigidbody>();
  b->useGravity = false;
  b->mass = 2;
  b->velocity = {3, 0, 0};
  w.Seconds(1.0);
  EXPECT_NEAR(b->velocity.x, 3.0f, 1e-4f);
  EXPECT_NEAR(o->position().x, 3.0f * static_cast<float>(w->clock().time()), 0.07f);

  b->AddForce({0, 0, 4}, ForceMode::kImpulse);  // 4 / mass 2 at once
  EXPECT_NEAR(b->velocity.z, 2.0f, 1e-6f);
  b->AddForce({0, 0, -2}, ForceMode::kVelocityChange);
  EXPECT_NEAR(b->velocity.z, 0.0f, 1e-6f);
  b->AddForce({0, 100, 0});  // a force acts over one step: dv = F / m * step
  w.Frames(2);
  EXPECT_NEAR(b->velocity.y, 100.0f / 2 * 0.02f, 1e-3f);

  b->useGravity = true;
  b->velocity = {};
  physics::SetGravity({0, -20, 0});
  EXPECT_EQ(physics::gravity(), (Vec3{0, -20, 0}));
  int steps0 = static_cast<int>(physics->librarySteps());
  w.Seconds(0.5);
  int steps = static_cast<int>(physics->librarySteps()) - steps0;
  EXPECT_NEAR(b->velocity.y, -20.0f * 0.02f * steps, 1e-2f);
}

TEST_F(PhysicsTest, DragSlowsAndFrozenRotationHolds) {
  ObjectHandle a = Object("Dragged", {.position = {0, 50, 0}});
  auto* dragged = a->AddComponent<Rigidbody>();
  dragged->useGravity = false;
  dragged->drag = 1.0f;
  dragged->velocity = {10, 0, 0};
  ObjectHandle s = Object("Spinner", {.position = {10, 50, 0}});
  s->AddComponent<BoxCollider>();
  auto* spinner = s->AddComponent<Rigidbody>();
  spinner->useGravity = false;
  spinner->AddTorque({0, 5, 0}, ForceMode::kImpulse);
  ObjectHandle f = Object("Frozen", {.position = {-10, 50, 0}});
  f->AddComponent<BoxCollider>();
  auto* frozen = f->AddComponent<Rigidbody>();
  frozen->useGravity = false;
  frozen->SetFreezeRotation(true);
  EXPECT_TRUE(frozen->freezeRotation());
  frozen->AddTorque({0, 5, 0}, ForceMode::kImpulse);
  w.Seconds(1.0);
  // v /= 1 + drag * step at each step of 0.02 s.
  float steps = static_cast<float>(physics->librarySteps());
  EXPECT_NEAR(dragged->velocity.x, 10.0f * std::pow(1.0f / 1.02f, steps), 0.01f);
  EXPECT_GT(std::fabs(spinner->angularVelocity.y), 100.0f);  // degrees per second
  EXPECT_FLOAT_EQ(frozen->angularVelocity.y, 0.0f);
  EXPECT_EQ(f->rotation(), Quat::Identity());
}

TEST_F(PhysicsTest, RestsOnGroundAndKinematicFollowsTransform) {
  Ground();
  ObjectHandle crate = Box("Crate", {.position = {0, 3, 0}});
  auto* body = crate->AddComponent<Rigidbody>();
  ObjectHandle lift = Box("Lift", {.position = {5, 2, 0}});
  auto* k = lift->AddComponent<Rigidbody>();
  k->isKinematic = true;
  w.Seconds(3.0);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body->velocity.y, 0.0f, 0.05f);
  EXPECT_EQ(lift->position(), (Vec3{5, 2, 0}));  // not pulled by gravity
  lift->SetPosition({5, 8, 0});
  w.Frame();
  EXPECT_TRUE(physics::Raycast({5, 20, 0}, {0, -1, 0}, 11.6f));
  // A dynamic body moved by its transform is placed there and keeps simulating.
  crate->SetPosition({0, 10, 0});
  w.Frames(3);
  EXPECT_LT(crate->position().y, 10.0f);
  EXPECT_GT(crate->position().y, 9.5f);
}

}  // namespace
}  // namespace pf::test
