#pragma once
// AP_BulletFollowPreset: the game's bullet-time preset and the only one that scores. At the first
// detection of a zone it hides the controls, puts the action camera beside the bullet and slows
// time to 0.1; on the hit it records the zone's tag and parent, asks the score keeper to score
// it, runs the level's status check and lets time run at normal speed again.
// Owns: the shot state the level components read: a shot in flight (`fired`), a scored hit
// (`hit`), the tag of the zone hit last (`newtarget`) and that zone's parent (`parentobject`).
// Callbacks: Start (registers `share` and the level's shot report, finds the camera).
// Invariants: `share` is the preset that ran its first frame last; nothing clears it. A hit
// scores only when a zone was first-detected for this shot and the level is not paused.
#include <string>

#include "level/ShotReport.h"
#include "platform/GameObject.h"
#include "weapon/AS_ActionPreset.h"

namespace pf {

class AP_BulletFollowPreset : public AS_ActionPreset, public ShotReport {
  PF_COMPONENT(AP_BulletFollowPreset)
 public:
  static inline Ref<AP_BulletFollowPreset> share;

  float ZoomMulti = 1.0f;
  bool detected = false;
  bool hit = false;
  bool fired = false;
  std::string newtarget;
  ObjectHandle parentobject;

  void Start() override;

  void Shoot(ObjectHandle bullet) override;
  void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;

  // The scoring step of a hit, in its order: the zone's tag and parent are recorded, the score
  // keeper scores the tag and fills the shot's label, the hit is marked and the level manager's
  // status check runs. TargetHited calls it for a scoring hit; scripts and tests call it to score
  // a zone without flying a bullet.
  void ScoreHit(const std::string& zoneTag, ObjectHandle zoneParent);

  // ShotReport, for the level.
  bool scoredHit() const override { return hit; }
  const std::string& zoneTag() const override { return newtarget; }
  ObjectHandle zoneParent() const override { return parentobject; }
  bool shotInFlight() const override { return fired; }
  void ConsumeScoredHit() override { hit = false; }
  void ConsumeShotInFlight() override { fired = false; }

  static void Describe(TypeBuilder<AP_BulletFollowPreset>& t) {
    t.Inherit<AS_ActionPreset>()
        .Field("ZoomMulti", &AP_BulletFollowPreset::ZoomMulti)
        .Field("detected", &AP_BulletFollowPreset::detected)
        .Field("hit", &AP_BulletFollowPreset::hit)
        .Field("fired", &AP_BulletFollowPreset::fired)
        .Field("newtarget", &AP_BulletFollowPreset::newtarget)
        .Field("parentobject", &AP_BulletFollowPreset::parentobject);
  }

 private:
  // Beside the bullet and a little behind it, ZoomMulti units each way.
  Vec3 BesideBullet(const AS_Bullet& bullet) const;
};

}  // namespace pf
