#pragma once
// AS_BulletHiter: a hit zone, the part of a target a bullet can hit and score. Its object's tag
// ("board10", "heart7" ...) is what the score keeper turns into points. Zone kinds derive from it
// and replace OnHit.
// Owns: its effect templates and sounds (scene values). Callbacks: Awake (RootObject), Start
// (registers `share`).
// Invariant: RootObject is set from Awake on (the own object when the scene leaves it empty).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace pf {

class AS_Bullet;

class AS_BulletHiter : public Component {
  PF_COMPONENT(AS_BulletHiter)
 public:
  static inline Ref<AS_BulletHiter> share;

  ObjectHandle ParticleHit;
  ObjectHandle ParticleFlow;
  float ParticleParticleFlowLifeTime = 5.0f;
  ObjectHandle RootObject;
  ObjectHandle DecayFX;
  float DecayDuration = 0.001f;
  std::vector<std::string> Sounds;

  void Awake() override;
  void Start() override;

  virtual void OnHit(const RaycastHit& hit, AS_Bullet& bullet);
  // A short-lived "SoundHit" object at the point that plays one of the zone's sounds.
  void AddAudio(Vec3 point);

  static void Describe(TypeBuilder<AS_BulletHiter>& t) {
    t.Field("ParticleHit", &AS_BulletHiter::ParticleHit)
        .Field("ParticleFlow", &AS_BulletHiter::ParticleFlow)
        .Field("ParticleParticleFlowLifeTime", &AS_BulletHiter::ParticleParticleFlowLifeTime)
        .Field("RootObject", &AS_BulletHiter::RootObject)
        .Field("DecayFX", &AS_BulletHiter::DecayFX)
        .Field("DecayDuration", &AS_BulletHiter::DecayDuration)
        .Field("Sounds", &AS_BulletHiter::Sounds);
  }
};

}  // namespace pf
