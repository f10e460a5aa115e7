/*
 * Keeps a level supplied with boards. Start registers the spawner and puts up the first board;
 * after that Update looks for a scored hit before it runs the timer, so a hit can block a timed
 * replacement in the same frame. Timed and after-hit replacement both end in BoardSpawning, which
 * picks a spawn point, copies the board and restarts the timer.
 */
#include "level/BoardSpawner.h"

#include "level/ShotReport.h"
#include "level/SpawnPool.h"
#include "level/gameplaymanager.h"
#include "level/tagdetection.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace pf {

void BoardSpawner::Start() {
  Register();
  BoardSpawning();
}

int BoardSpawner::GetRandomBoardIndex() const {
  return spawnpool::PickPosition(boardindex);
}

void BoardSpawner::BoardSpawning() {
  const BoardSpawnerConfig& c = config();
  // Without a score keeper the count falls back to 3, so spawning goes on.
  const int boards = tagdetection::share.valid() ? tagdetection::share->boardcount : 3;
  if (boards <= 0) {
    log::Info(c.emptyLog);
    if (gameplaymanager* manager = gameplaymanager::instance.get()) manager->CheckGameOver();
  }
  if (boards < 0) return;
  const int position = GetRandomBoardIndex();
  if (position < 0) return;  // an empty pool; scene validation refuses it
  // The pool stores spawn-point numbers, so the picked position must be translated before it is
  // used on positions.
  const int chosen = boardindex[static_cast<size_t>(position)];
  if (ObjectHandle point = spawnpool::SpawnPoint(positions, chosen, type().name.c_str());
      point.valid() && board.valid()) {
    boardprefab = scene::Instantiate(board, point->position(), point->rotation(), gameObject());
    if (c.flies && boardprefab.valid())
      if (Animator* animator = boardprefab->GetComponentInChildren<Animator>())
        animator->SetInteger("board", 1);
  }
  boardcurrentindex = chosen;
  timer = c.replaceSeconds;
  spawnpool::Finish(boardindex, chosen, previous);
}

void BoardSpawner::DestroyCheck() {
  ShotReport* shot = ShotReport::LastToConsume();
  if (!shot || !shot->scoredHit()) return;
  destroyed = true;
  // BoardSpawning can overwrite boardprefab before the two seconds end, so this call alone removes
  // the hit board.
  scene::Destroy(boardprefab, 2.0f);
  shot->ConsumeScoredHit();
  respawnPending_ = true;
  StartRoutine(SpawnAfterHit());
}

Routine BoardSpawner::SpawnAfterHit() {
  if (config().respawnSeconds > 0) {
    co_await wait::Seconds(config().respawnSeconds);
  } else {
    co_await wait::NextFrame();
  }
  respawnPending_ = false;
  BoardSpawning();
}

void BoardSpawner::Update() {
  DestroyCheck();
  if (timer > 0) timer -= Time::deltaTime();
  // A timer that runs out during a shot stays at or below zero, so the replacement comes once no
  // shot is in flight and no respawn is pending.
  if (timer <= 0 && !ShotReport::InFlight() && !respawnPending_) {
    scene::Destroy(boardprefab);
    BoardSpawning();
  }
}

}  // namespace pf
