/*
 * Keeps a bottle appearing at pool-chosen points, replacing it when a countdown runs low or a
 * scored hit is reported. Hits are handled before the shot-in-flight check, so only the countdown
 * waits for a shot.
 */
#include "level/SpawnManager.h"

#include <cmath>

#include "level/ShotReport.h"
#include "level/SpawnPool.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace pf {

namespace {
constexpr float kBottleSeconds = 7.0f;
constexpr float kHitBottleSeconds = 1.0f;
}  // namespace

void SpawnManager::Start() {
  sharespawn = RefTo(this);
}

int SpawnManager::getRandomBottleIndex() const {
  return spawnpool::PickPosition(bottleIndex);
}

void SpawnManager::Update() {
  bottleshitted();
  if (ShotReport::InFlight()) return;
  timer -= timerspeed * Time::deltaTime();
  // Rounding down means a spawn comes once the timer falls below 1: with timerspeed 1, about 6
  // seconds after the reset to 7.
  inttimer = static_cast<int>(std::floor(timer));
  if (inttimer <= 0) Spawn();
}

void SpawnManager::bottleshitted() {
  ShotReport* shot = ShotReport::LastToConsume();
  if (!shot || !shot->scoredHit()) return;
  shot->ConsumeScoredHit();
  // The hit bottle must be scheduled for removal before Spawn, which points bottleprefab at the
  // new one.
  scene::Destroy(bottleprefab, kHitBottleSeconds);
  Spawn();
}

void SpawnManager::Spawn() {
  const int position = getRandomBottleIndex();
  if (position < 0) return;  // an empty pool; scene validation refuses it
  const int chosen = bottleIndex[static_cast<size_t>(position)];
  ObjectHandle point = spawnpool::SpawnPoint(spawns, chosen, "SpawnManager");
  ObjectHandle bottle = spawnpool::RandomTemplate(bottles);
  if (point.valid() && bottle.valid())
    bottleprefab = scene::Instantiate(bottle, point->position(), point->rotation(), gameObject());
  bottelCurrentIndex = chosen;
  timer = kBottleSeconds;
  inttimer = static_cast<int>(kBottleSeconds);
  spawnpool::Finish(bottleIndex, chosen, prevNo);
  scene::Destroy(bottleprefab, kBottleSeconds);
}

}  // namespace pf
