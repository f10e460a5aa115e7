// Zones on a body: the damage a head and a body hit apply, and what a kill leaves and scores.
#include "WeaponFixture.h"
#include "weapon/AS_Bullet.h"
#include "weapon/DamageManager.h"
#include "weapon/Hit_Body.h"
#include "weapon/Hit_Head.h"
#include "weapon/ScoreManager.h"

namespace pf::test {
namespace {

class ZoneDamageTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    body = w.Create("Body");
    health = body->AddComponent<DamageManager>();
    ObjectHandle o = w.Create("Bullet");
    bullet = o->AddComponent<AS_Bullet>();
    bullet->SetEnabled(false);  // the tests hand the zones their hits themselves
    bullet->Damage = 3;
    bullet->pointShoot = {};
  }

  template <class Zone>
  Zone* MakeZone(float damageMult) {
    auto* zone = w.Create("Zone", body)->AddComponent<Zone>();
    zone->DamageMult = damageMult;
    zone->damageManage = RefTo(health);
    return zone;
  }

  RaycastHit HitAt(Vec3 point) {
    RaycastHit h;
    h.point = point;
    return h;
  }

  ObjectHandle body;
  DamageManager* health = nullptr;
  AS_Bullet* bullet = nullptr;
};

TEST_F(ZoneDamageTest, ABodyHitHalvesTheWholeDamageAndAHeadHitMultipliesIt) {
  MakeZone<Hit_Body>(1.0f)->OnHit(HitAt({0, 0, 40}), *bullet);
  EXPECT_EQ(health->hp, 99) << "(1 x 3) / 2 drops the fraction";
  EXPECT_FLOAT_EQ(health->distancedamage, 20.0f) << "a body hit counts half the distance";
  MakeZone<Hit_Head>(2.0f)->OnHit(HitAt({0, 0, 40}), *bullet);
  EXPECT_EQ(health->hp, 93);
  EXPECT_FLOAT_EQ(health->distancedamage, 40.0f);
}

TEST_F(ZoneDamageTest, AKillWhoseDeadBodyTemplateIsMissingStillRemovesTheBodyAndScoresOnce) {
  auto* keeper = w.Create("Score")->AddComponent<ScoreManager>();
  health->hp = 5;
  health->deadbody = {{}, {}, {}};  // slots for every suffix, none of them filled
  w.Frames(1);
  MakeZone<Hit_Head>(2.0f)->OnHit(HitAt({0, 0, 1200}), *bullet);
  // A head: 10 x 5 points; beyond 1000 units five times, and (120 + 1) for the distance.
  const int headShot = 5 * 50 * 121;
  EXPECT_EQ(keeper->Score, headShot);
  EXPECT_FALSE(body->activeSelf()) << "the body is hidden at once";
  w.Frames(3);
  EXPECT_EQ(keeper->Score, headShot) << "a dead body is not scored again every frame";
  w.Seconds(1.5);
  EXPECT_FALSE(body.valid()) << "the body is gone a second after the kill";
}

}  // namespace
}  // namespace pf::test
