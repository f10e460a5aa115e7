#pragma once
// BoardSpawner: the board spawners of the level groups (`boardspawn`, `flyingboards`). One board
// at a time stands at one of the spawn points, chosen by the pool rotation of SpawnPool.h; it is
// replaced when its time runs out (not while a shot is in flight) and, after a scored hit, removed
// 2 s later and followed by the next one. The two classes differ only in the values of
// BoardSpawnerConfig and in their registration field.
// Owns: the current board (a copy of `board`, made under the spawner's object so it shows and
// hides with its level group). Callbacks: Start (register, first board), Update (hit check, then
// the timer).
// Invariants: after its first frame there is exactly one current board, except between a hit and
// the next board; while that next board is pending the timer replaces nothing, so a hit near the
// end of the time never leaves a second board standing.
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace pf {

struct BoardSpawnerConfig {
  float replaceSeconds = 10;  // a board nobody hits is replaced after this long
  float respawnSeconds = 0;   // after a hit: 0 puts the next board up in the next frame
  std::string_view emptyLog;  // written when the score keeper holds no boards
  bool flies = false;         // sets the copy's animator parameter "board" to 1
};

class BoardSpawner : public Component {
 public:
  ObjectHandle board;
  ObjectHandle boardprefab;
  std::vector<ObjectHandle> positions;
  std::vector<int> boardindex;
  int boardcurrentindex = 0;
  float timer = 0;
  int previous = 0;
  bool destroyed = false;

  void Start() override;
  void Update() override;

  void BoardSpawning();
  void DestroyCheck();
  // A position in the index pool, at random.
  int GetRandomBoardIndex() const;

  static void Describe(TypeBuilder<BoardSpawner>& t) {
    t.Field("board", &BoardSpawner::board)
        .Field("boardprefab", &BoardSpawner::boardprefab)
        .Field("positions", &BoardSpawner::positions)
        .Field("boardindex", &BoardSpawner::boardindex)
        .AtLeast(1)
        .Field("boardcurrentindex", &BoardSpawner::boardcurrentindex)
        .Field("timer", &BoardSpawner::timer)
        .Field("previous", &BoardSpawner::previous)
        .Field("destroyed", &BoardSpawner::destroyed)
        .Op("BoardSpawning", &BoardSpawner::BoardSpawning)
        .Op("DestroyCheck", &BoardSpawner::DestroyCheck);
  }

 protected:
  virtual const BoardSpawnerConfig& config() const = 0;
  virtual void Register() = 0;

 private:
  Routine SpawnAfterHit();
  bool respawnPending_ = false;
};

}  // namespace pf
