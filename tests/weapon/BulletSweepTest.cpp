// The bullet's hit sweep: ordering by distance, the shot-line filter, one hit per collider, the
// ignored and destroying tags, the shortest sweep, and the first sweep that hides a zone hit.
#include "WeaponFixture.h"
#include "weapon/AS_ActionCamera.h"
#include "weapon/AS_Bullet.h"

namespace pf::test {
namespace {

class BulletSweepTest : public WeaponTest {
 protected:
  // A bullet at `at` flying along `velocity`, with the shot started at the origin along +z.
  AS_Bullet* Bullet(Vec3 at, Vec3 velocity, float lastFrameDistance) {
    ObjectHandle o = w.Create("Bullet");
    o->SetPosition(at);
    auto* body = o->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = velocity;
    auto* b = o->AddComponent<AS_Bullet>();
    b->initialPosition = {};
    b->initialDirection = {0, 0, 1};
    b->runningmMagnitude = lastFrameDistance;
    b->SetEnabled(false);  // the tests call the sweep themselves
    return b;
  }
};

TEST_F(BulletSweepTest, NearerHitsComeFirstAndAllOfOneSweepAreProcessed) {
  Target("Far", {0, 0, 8}, true);  // created first, so the library's order is not the answer
  Target("Near", {0, 0, 3}, true);
  AS_Bullet* b = Bullet({0, 0, 10}, {0, 0, 790}, 10);
  EXPECT_TRUE(b->RayShoot(false));
  EXPECT_EQ(HitRecorder::hits, (std::vector<std::string>{"Near", "Far"}));
  EXPECT_TRUE(b->destroyed) << "DestroyWhenHit ends the bullet, after the whole sweep";
  EXPECT_EQ(b->hitcount, 2);
}

TEST_F(BulletSweepTest, HitCountMaxStopsASweep) {
  Target("Far", {0, 0, 8});
  Target("Near", {0, 0, 3});
  AS_Bullet* b = Bullet({0, 0, 10}, {0, 0, 790}, 10);
  b->HitCountMax = 1;
  b->RayShoot(false);
  EXPECT_EQ(HitRecorder::hits, (std::vector<std::string>{"Near"}));
}

TEST_F(BulletSweepTest, HitsMoreThanSixtyDegreesOffTheShotLineAreIgnored) {
  // The bullet has turned to +x at z = 10; seen from the start, x = 5 is 27 degrees off the
  // shot line and x = 30 is 72 degrees off.
  Target("Within", {5, 0, 10}, false, "Untagged", {0.2f, 2, 2});
  Target("Outside", {30, 0, 10}, false, "Untagged", {0.2f, 2, 2});
  AS_Bullet* b = Bullet({40, 0, 10}, {790, 0, 0}, 40);
  b->DestroyWhenHit = false;
  b->RayShoot(false);
  EXPECT_EQ(HitRecorder::hits, (std::vector<std::string>{"Within"}));
}

TEST_F(BulletSweepTest, EachColliderIsHitOnce) {
  Target("Board", {0, 0, 5});
  AS_Bullet* b = Bullet({0, 0, 10}, {0, 0, 790}, 10);
  b->DestroyWhenHit = false;
  EXPECT_TRUE(b->RayShoot(false));
  EXPECT_FALSE(b->RayShoot(false)) << "a later sweep over the same collider";
  EXPECT_EQ(HitRecorder::hits.size(), 1u);
  EXPECT_EQ(b->hittedList.size(), 1u);
}

struct TagCase {
  const char* name;
  const char* tag;
  bool hit;
  bool ends;
};

class BulletTagTest : public BulletSweepTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(BulletTagTest, TagsDecideWhetherAHitCountsAndEndsTheBullet) {
  const TagCase& c = GetParam();
  Target("Thing", {0, 0, 5}, true, c.tag);
  AS_Bullet* b = Bullet({0, 0, 10}, {0, 0, 790}, 10);
  b->DestroyWhenHit = false;
  b->RayShoot(false);
  EXPECT_EQ(HitRecorder::hits.size(), c.hit ? 1u : 0u);
  EXPECT_EQ(b->destroyed, c.ends);
}

INSTANTIATE_TEST_SUITE_P(Tags, BulletTagTest,
                         ::testing::Values(TagCase{"Player", "Player", false, false},
                                           TagCase{"Scene", "scene", true, true},
                                           TagCase{"Board", "board10", true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(BulletSweepTest, AShortLastFrameStillSweepsTwoUnits) {
  Target("JustBehind", {0, 0, 0.5f}, false, "Untagged", {2, 2, 0.1f});
  AS_Bullet* b = Bullet({0, 0, 2}, {0, 0, 790}, 0.5f);
  EXPECT_TRUE(b->RayShoot(false)) << "0.5 units back would end at z = 1.5";
}

TEST_F(BulletSweepTest, AStillBulletCountsAFifthOfAUnitPerFrame) {
  AS_Bullet* b = Bullet({0, 0, 2}, {}, 0);
  b->latestPosition = {0, 0, 2};
  b->Update();
  EXPECT_FLOAT_EQ(b->runningmMagnitude, 0.2f);
  b->object().SetPosition({0, 0, 3.5f});
  b->Update();
  EXPECT_FLOAT_EQ(b->runningmMagnitude, 1.5f);
}

// A counting preset: which slots a bullet called.
class SlotRecorder : public AS_ActionPreset {
  PF_COMPONENT(SlotRecorder)
 public:
  std::vector<std::string> calls;
  void FirstDetected(AS_Bullet&, AS_BulletHiter&, Vec3) override { calls.push_back("First"); }
  void TargetDetected(AS_Bullet&, AS_BulletHiter&, Vec3) override { calls.push_back("Detected"); }
  void TargetHited(AS_Bullet&, AS_BulletHiter&, Vec3) override { calls.push_back("Hited"); }
  static void Describe(TypeBuilder<SlotRecorder>& t) { t.Inherit<AS_ActionPreset>(); }
};

TEST_F(BulletSweepTest, AZoneInsideTheFirstSweepIsHitButNeverReachesThePreset) {
  ObjectHandle camObject = w.Create("ActionCamera");
  camObject->AddComponent<Camera>()->SetEnabled(false);
  auto* cam = camObject->AddComponent<AS_ActionCamera>();
  auto* preset = camObject->AddComponent<SlotRecorder>();
  cam->ActionPresets = {RefTo<AS_ActionPreset>(preset)};
  ObjectHandle controls = w.Create("Controls");
  auto* gm = controls->AddComponent<GameManager>();
  gm->actionCamera = camObject;
  w.Frame();
  Target("Near", {0, 0, 30}, true, "board10");
  ObjectHandle o = w.Create("Bullet");
  o->SetActive(false);
  o->AddComponent<Rigidbody>()->useGravity = false;
  auto* b = o->AddComponent<AS_Bullet>();
  o->SetActive(true);
  w.Frame();
  EXPECT_TRUE(b->firsthited);
  EXPECT_EQ(HitRecorder::hits.size(), 1u);
  EXPECT_TRUE(preset->calls.empty());
  EXPECT_TRUE(b->destroyed);
}

}  // namespace
}  // namespace pf::test
