#pragma once
// DamageManager: a body with hit points, damaged through its Hit_Head and Hit_Body zones. At
// death it swaps itself for the dead-body template of the suffix (posed like the body), and the
// scene's ScoreManager, if any, counts the kill.
// Owns: its hit points and the distance of the last damaging shot. Callbacks: Update (a body
// brought to 0 without a suffix dies on its next frame).
// Invariant: damage is taken only while hp >= 1.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {

class DamageManager : public Component {
  PF_COMPONENT(DamageManager)
 public:
  std::vector<ObjectHandle> deadbody;
  int hp = 100;
  int Score = 10;
  float distancedamage = 0.0f;

  void Update() override;

  void ApplyDamage(int damage, Vec3 velocity, float distance, int suffix);
  void ApplyDamage(int damage, Vec3 velocity, float distance);
  void Dead(int suffix);
  void AfterDead(int suffix);
  // Poses `copy` like `source`, child by child of the same name.
  static void CopyTransformsRecurse(ObjectHandle source, ObjectHandle copy);

  static void Describe(TypeBuilder<DamageManager>& t) {
    t.Field("deadbody", &DamageManager::deadbody)
        .Field("hp", &DamageManager::hp)
        .Field("Score", &DamageManager::Score)
        .Field("distancedamage", &DamageManager::distancedamage)
        .Op("Dead", &DamageManager::Dead)
        .Op("AfterDead", &DamageManager::AfterDead);
  }
};

}  // namespace pf
