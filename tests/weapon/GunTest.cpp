// The gun's fire rate, cooldown and bolt cycle, the spending of level bullets, reloads, and the
// scope's field of view and sensitivity.
#include "WeaponFixture.h"

namespace pf::test {
namespace {

// Shots are fired by calling Shoot and the gun's cycle is advanced by running game time, with the
// results read from its state, its clip and the level's bullet count. A shot counts as fired when
// a new copy of the template appears among the scene's roots. A bolt-action shot passes through
// cooldown and bolt back to ready, and an empty clip puts a reload in between. Set-up lets half a
// second pass first, so a test's opening shot is not refused by the fire rate.
class GunTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    gun = MakeGun();
    bullet = w.Create("Round");  // a plain template: the tests count its copies
    bullet->SetActive(false);
    gun->Bullets = bullet;
    w.Seconds(0.5);  // past the first fire-rate window of the game's clock
  }
  int Fired() const {
    int n = 0;
    // The template is named "Round" without the suffix, so it is not counted; copies already
    // marked destroyed are left out as well.
    for (ObjectHandle r : scene::Roots()) n += r->name() == "Round(Clone)" && !r->destroyed();
    return n;
  }
  // Fires and reports whether a bullet came out.
  bool Fire() {
    const int before = Fired();
    gun->Shoot();
    // Compares counts instead of looking for a bullet, because copies from earlier shots may still
    // be in the scene.
    return Fired() > before;
  }

  Gun* gun = nullptr;
  ObjectHandle bullet;
};

TEST_F(GunTest, TwoPressesWithinTheFireRateFireOnce) {
  gun->SemiAuto = true;  // the chamber refills at once, so only the fire rate stands between shots
  EXPECT_TRUE(Fire());
  w.Seconds(0.1);
  EXPECT_FALSE(Fire());
  // Brings the total to 0.25 s since the first shot, so the fire-rate window must lie between 0.1
  // and 0.25 s.
  w.Seconds(0.15);
  EXPECT_TRUE(Fire());
}

TEST_F(GunTest, BoltActionWaitsForCooldownAndNinetyPercentOfTheBolt) {
  CountingLevel(3);
  ASSERT_TRUE(Fire());
  EXPECT_EQ(gun->gunState, Gun::kCooldown);
  w.Seconds(0.7);
  EXPECT_FALSE(Fire()) << "inside the 0.8 s cooldown";
  // Now 0.9 s after the shot, just past the 0.8 s cooldown. The refused press at 0.7 s has not
  // restarted it, and the next round has already left the clip (30 to 29).
  w.Seconds(0.2);
  EXPECT_EQ(gun->gunState, Gun::kBolt);
  EXPECT_EQ(gun->Clip, 29);
  w.Seconds(0.5);
  EXPECT_FALSE(Fire()) << "during the bolt cycle";
  EXPECT_EQ(manager->bulletcount, 3)
      << "the level bullet is spent at the end of the bolt, not at the trigger";
  // 1.9 s after the shot the bolt is done, and just then the level bullet is spent and the
  // game-over test runs.
  w.Seconds(0.5);
  EXPECT_EQ(gun->gunState, Gun::kReady);
  EXPECT_EQ(manager->bulletcount, 2);
  EXPECT_EQ(tagdetection::share->hitcount, 2);
  EXPECT_EQ(GameOverTests(), 1);
  EXPECT_TRUE(Fire());
}

TEST_F(GunTest, ThreeShotsSpendThreeBulletsEachAtTheEndOfItsBolt) {
  CountingLevel(3);
  for (int shot = 1; shot <= 3; ++shot) {
    ASSERT_TRUE(Fire()) << "shot " << shot;
    EXPECT_EQ(GameOverTests(), shot - 1) << "no game-over test at the trigger pull";
    // Long enough for cooldown and bolt together, which the test above sees finished by 1.9 s.
    w.Seconds(2.0);
    EXPECT_EQ(GameOverTests(), shot);
  }
  EXPECT_EQ(manager->bulletcount, 0);
}

TEST_F(GunTest, TheThirtyFirstShotReloadsWithoutTouchingTheReserveThenBolts) {
  // More than the 31 bullets fired here, so the level does not run out before the reload is seen.
  CountingLevel(40);
  for (int shot = 1; shot <= 30; ++shot) {
    ASSERT_TRUE(Fire()) << "shot " << shot;
    w.Seconds(2.0);
  }
  EXPECT_EQ(gun->Clip, 0);
  // The gun starts with 30 in the clip and one chambered, so after 30 shots the clip is empty but
  // a round is still in the chamber. The 31st press fires it and then asks for the reload.
  EXPECT_EQ(gun->AmmoIn, 1);
  ASSERT_TRUE(Fire());
  EXPECT_EQ(gun->gunState, Gun::kReloadWanted);
  w.Frame();
  EXPECT_EQ(gun->gunState, Gun::kReloading);
  w.Seconds(1.3);
  EXPECT_EQ(gun->AmmoPack, 90);
  EXPECT_EQ(gun->Clip, 29) << "refilled to 30, then one chambered by the bolt after the reload";
  EXPECT_EQ(manager->bulletcount, 40 - 30);
  w.Seconds(1.0);
  EXPECT_EQ(manager->bulletcount, 40 - 31) << "the bolt after the reload spends a level bullet";
  EXPECT_EQ(gun->gunState, Gun::kReady);
}

TEST_F(GunTest, FiringClosesTheScopeEvenWhenTheShotIsRefused) {
  gun->Zooming = true;
  ASSERT_TRUE(Fire());
  EXPECT_FALSE(gun->Zooming);
  gun->Zooming = true;
  // Refused because it follows the first shot with no time passed, yet the scope must close all
  // the same.
  EXPECT_FALSE(Fire());
  EXPECT_FALSE(gun->Zooming);
}

TEST_F(GunTest, TheScopeEasesToItsStepAndLowersTheSensitivity) {
  ObjectHandle player = w.Create("Player");
  player->AddComponent<CharacterMotor>();
  auto* view = player->AddComponent<FPSController>();
  gun->FPSmotor = RefTo(view);
  gun->ZoomFOVLists = {30, 20, 10};
  gun->IndexZoom = 2;
  camera->fieldOfView = 60;
  gun->Zooming = true;
  w.Frame();
  // The step in use is 10 degrees: 60 + (10 - 60) / 10 = 55, and the next frame gives 55 + (10 -
  // 55) / 10 = 50.5.
  EXPECT_NEAR(camera->fieldOfView, 55.0f, 1e-4f) << "a tenth of the way per frame";
  EXPECT_NEAR(gun->MouseSensitiveZoom, 0.3f, 1e-6f);
  w.Frame();
  EXPECT_NEAR(camera->fieldOfView, 50.5f, 1e-4f);
  EXPECT_NEAR(view->sensitivityXMult, 0.3f, 1e-6f);
  EXPECT_NEAR(view->sensitivityYMult, 0.3f, 1e-6f);
  gun->Zooming = false;
  w.Frame();
  EXPECT_NEAR(view->sensitivityXMult, 1.0f, 1e-6f) << "MouseSensitive while the scope is closed";
}

TEST_F(GunTest, ZoomStepsStopAtBothEndsAndSetActiveResetsTheScope) {
  gun->ZoomFOVLists = {30, 20, 10};
  gun->ZoomDelta(1);
  gun->ZoomDelta(1);
  // One press more than the three-entry list has steps for: the index goes 1, 2 and then stays at
  // 2.
  gun->ZoomDelta(1);
  EXPECT_EQ(gun->IndexZoom, 2);
  gun->ZoomDelta(-1);
  gun->ZoomDelta(-1);
  gun->ZoomDelta(-1);
  EXPECT_EQ(gun->IndexZoom, 0);
  gun->IndexZoom = 2;
  // SetActive puts the camera back to this stored field of view, not to the 12 degrees it holds at
  // that moment.
  gun->fovTemp = 60;
  camera->fieldOfView = 12;
  gun->SetActive(true);
  EXPECT_EQ(gun->IndexZoom, 0);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(GunTest, SoundsFollowBulletTimeButNeverBelowHalfPitch) {
  auto* source = gun->object().AddComponent<AudioSource>();
  gun->audiosource = RefTo(source);
  Time::SetTimeScale(0.2f);
  w.Frame();
  // The pitch follows the time scale with a floor of 0.5, so 0.2 gives 0.5 while 0.8 passes
  // through unchanged.
  EXPECT_FLOAT_EQ(source->pitch, 0.5f);
  Time::SetTimeScale(0.8f);
  w.Frame();
  EXPECT_FLOAT_EQ(source->pitch, 0.8f);
}

}  // namespace
}  // namespace pf::test
