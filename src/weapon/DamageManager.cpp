/*
 * Turns damage into death in one of two ways: a hit with a suffix calls Dead at once, while a hit
 * without one only lowers hp and leaves Update to call Dead with a random suffix. Dead poses the
 * copy from the live body, deactivates the body and then scores through AfterDead, using the
 * distance stored by the last hit.
 */
#include "weapon/DamageManager.h"

#include "platform/Random.h"
#include "platform/Scene.h"
#include "weapon/ScoreManager.h"

namespace pf {

namespace {
constexpr float kDeadBodySeconds = 5.0f;
constexpr float kBodyGoneSeconds = 1.0f;
constexpr int kHeadSuffix = 2;
constexpr int kHeadScoreFactor = 5;
}  // namespace

void DamageManager::ApplyDamage(int damage, Vec3, float distance, int suffix) {
  if (hp < 1) return;
  hp -= damage;
  // Stored before Dead runs, because AfterDead hands this distance to the ScoreManager.
  distancedamage = distance;
  if (hp <= 0) Dead(suffix);
}

void DamageManager::ApplyDamage(int damage, Vec3, float distance) {
  if (hp < 1) return;
  hp -= damage;
  distancedamage = distance;
}

void DamageManager::Update() {
  if (hp <= 0) Dead(Random::Range(0, static_cast<int>(deadbody.size())));
}

void DamageManager::Dead(int suffix) {
  if (suffix >= 0 && static_cast<size_t>(suffix) < deadbody.size()) {
    GameObject& self = object();
    // A missing dead-body template only loses the copy: the body must still go, or its next
    // frames would find it dead again and score it every frame.
    if (const ObjectHandle deadTemplate = deadbody[static_cast<size_t>(suffix)];
        deadTemplate.valid()) {
      ObjectHandle copy = scene::Instantiate(deadTemplate, self.position(), self.rotation());
      CopyTransformsRecurse(gameObject(), copy);
      scene::Destroy(copy, kDeadBodySeconds);
    }
    scene::Destroy(gameObject(), kBodyGoneSeconds);
    self.SetActive(false);
  }
  AfterDead(suffix);
}

void DamageManager::AfterDead(int suffix) {
  // With the default Score of 10, suffix 2 earns 10 * 5 = 50 points and any other suffix 10.
  const int points = suffix == kHeadSuffix ? Score * kHeadScoreFactor : Score;
  if (ScoreManager* keeper = scene::FindObjectOfType<ScoreManager>())
    keeper->AddScore(points, distancedamage);
}

void DamageManager::CopyTransformsRecurse(ObjectHandle source, ObjectHandle copy) {
  GameObject* from = source.get();
  GameObject* to = copy.get();
  if (!from || !to) return;
  // The parent is posed before its children, since moving it afterwards would carry them along.
  to->SetPosition(from->position());
  to->SetRotation(from->rotation());
  for (ObjectHandle child : to->children()) {
    if (!child.valid()) continue;
    for (ObjectHandle match : from->children()) {
      if (match.valid() && match->name() == child->name()) {
        CopyTransformsRecurse(match, child);
        break;
      }
    }
  }
}

}  // namespace pf
