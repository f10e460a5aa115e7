/*
 * Runs the balloon cycle: a shot in flight is answered first, and otherwise the timer counts down
 * to the next balloon.
 */
#include "level/BalloonSpawner.h"

#include "level/ShotReport.h"
#include "level/SpawnPool.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace pf {

namespace {
constexpr float kSpawnSeconds = 5.0f;
constexpr float kBalloonSeconds = 12.0f;
constexpr float kPopSeconds = 0.1f;
}  // namespace

void BalloonSpawner::Update() {
  if (ShotReport::InFlight()) ballonhitted();
  // Asked again because the reaction normally consumes the shot; if one is still in flight, the
  // countdown waits.
  if (ShotReport::InFlight()) return;
  timer -= Time::deltaTime();
  if (timer <= 0) {
    ballonspawning();
    timer = kSpawnSeconds;
  }
}

void BalloonSpawner::ballonhitted() {
  flyingbottlehitted = false;
  // There may be no report left to consume.
  if (ShotReport* shot = ShotReport::LastToConsume()) shot->ConsumeShotInFlight();
  noofbottlehits += 1;
  scene::Destroy(bottle, kPopSeconds);
}

void BalloonSpawner::ballonspawning() {
  bottlefly = true;
  if (spawnpoints.empty()) return;
  const ObjectHandle point =
      spawnpoints[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnpoints.size())))];
  const ObjectHandle balloon = spawnpool::RandomTemplate(bottles);
  if (!point.valid() || !balloon.valid()) return;
  // The field tracks just the newest balloon; older ones run out their own 12 s, so spawns at 0, 5
  // and 10 s overlap.
  bottle = scene::Instantiate(balloon, point->position(), point->rotation(), gameObject());
  scene::Destroy(bottle, kBalloonSeconds);
}

}  // namespace pf
