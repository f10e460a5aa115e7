#pragma once
// AS_Bullet: one fired bullet. It flies as a physics body but finds what it hits with rays: at
// the shot it looks far ahead for a zone (a straight ray, or the ballistic arc when it falls) so
// the bullet-time camera can start early; in flight it looks a fixed distance ahead, and every
// physics step it sweeps back over the stretch it has just travelled. Each hit goes to the
// bullet-time preset (which scores it), to the zone's own component and up the hit object's
// hierarchy as named messages.
// Owns: its flight and hit state, the list of colliders already hit. Callbacks: Awake (preset
// Shoot), Start (first sweep, look-ahead or prediction, launch), FixedUpdate (homing, wind,
// sweep, look-ahead), Update (distance of the last frame).
// Invariants: a collider is hit at most once; after `destroyed` no sweep runs; a bullet whose
// first sweep hit (`firsthited`) never calls a detection or hit slot of the preset.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace pf {

class AS_ActionCamera;
class AS_ActionPreset;
class AS_BulletHiter;

// One kept hit of a sweep, to order them by distance from the shot's start.
struct casthit {
  int index = 0;
  float distance = 0.0f;
  std::string name;
};

class AS_Bullet : public Component {
  PF_COMPONENT(AS_Bullet)
 public:
  ObjectHandle ParticleHit;
  bool ParticleSticky = false;
  bool Homing = true;
  int Damage = 2;
  std::string DamageMethodName = "ApplyDamage";
  std::string DoHitMethodName = "DoHit";
  float MuzzleVelocity = 790.0f;
  float LifeTime = 3.0f;
  float DestroyDuration = 2.0f;
  int HitForce = 3000;
  int HitCountMax = 10;
  bool DestroyWhenHit = true;
  float RunningRaylength = 70.0f;
  float FirstRaylength = 60.0f;
  float DetectorLength = 6000.0f;
  std::vector<std::string> IgnoreTag{"Player"};
  std::vector<std::string> DestroyerTag{"scene"};
  Vec3 WindSpeed;
  ObjectHandle lineRenderer;
  bool hited = false;
  bool firsthited = false;
  bool destroyed = false;
  Ref<AS_ActionPreset> actionPreset;
  Vec3 pointShoot;
  Vec3 initialPosition;
  Vec3 initialVelocity;
  Vec3 initialDirection;
  std::vector<Ref<Collider>> hittedList;
  ObjectHandle targetLocked;
  Vec3 targetLockedOffset;
  Ref<Rigidbody> rigidBodyComp;
  Ref<AS_ActionCamera> actioncam;
  bool showBlood = false;
  float runningmMagnitude = 0.0f;
  Vec3 latestPosition;
  int hitcount = 0;
  bool targetdetected = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // The hit sweep; true when at least one hit was processed.
  bool RayShoot(bool first);
  void FirstDetectTarget();
  void RunningDetectTarget();
  void PredictionTrajectory();

  static void Describe(TypeBuilder<AS_Bullet>& t);

  // Layers the hit sweep never hits: the ignore-raycast layer and the game's effect layers.
  static constexpr int kSweepMask = physics::AllLayersExcept({2, 4, 26, 27, 29});
  // The look-ahead rays and the prediction see every layer but ignore-raycast.
  static constexpr int kLookMask = physics::AllLayersExcept({2});

 private:
  void ProcessHit(const RaycastHit& hit, bool first, Vec3 direction);
  bool Ignored(const std::string& tag) const;
  bool IsOwn(ObjectHandle o) const;
  // The zone component of a look-ahead hit that qualifies, or nullptr.
  AS_BulletHiter* QualifyingZone(const RaycastHit& hit) const;
  void DrawDebugLine(Vec3 origin, Vec3 direction, float length);
  void FaceVelocity();

  std::vector<RaycastHit> hits_;  // reused by every cast
};

}  // namespace pf
