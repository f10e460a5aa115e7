// The target spawners: the spawn-point rotation, replacement by time and after hits, the bottle
// countdown, balloons popping on every shot and the board-count test.
#include <algorithm>

#include "SpawnerFixture.h"
#include "level/SpawnManager.h"
#include "level/SpawnPool.h"
#include "level/boardspawn.h"
#include "level/flyingboards.h"
#include "level/flymanager.h"
#include "platform/Animation.h"
#include "platform/Log.h"

namespace pf::test {
namespace {

// The pool holds the spots open for the next spawn, without the one in use. Finish takes the
// chosen spot out, puts the previous one back and makes the chosen one the last. Picking 2 from
// {1, 2, 3} with last 0 leaves 0, 1 and 3 in the pool and last at 2.
TEST(SpawnPool, PoolOneTwoThreeWithLastIndexZero) {
  TestWorld w;  // the random source is the world's
  // Over many seeds: the first spot is 1, 2 or 3 and 0 joins the pool; no spot twice in a row.
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    Random::InitState(seed);
    std::vector<int> pool{1, 2, 3};
    int last = 0;
    // The result is a position inside the pool, not a spawn point, so it has to be looked up in
    // the pool before use.
    int position = spawnpool::PickPosition(pool);
    ASSERT_GE(position, 0);
    int chosen = pool[static_cast<size_t>(position)];
    EXPECT_TRUE(chosen >= 1 && chosen <= 3) << "seed " << seed;
    spawnpool::Finish(pool, chosen, last);
    std::vector<int> sorted = pool;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected{0, 1, 2, 3};
    expected.erase(std::find(expected.begin(), expected.end(), chosen));
    EXPECT_EQ(sorted, expected) << "seed " << seed;
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 40; ++i) {
      // Saved before Finish changes last, so the comparison is with the spot of the spawn before.
      const int previous = last;
      chosen = pool[static_cast<size_t>(spawnpool::PickPosition(pool))];
      EXPECT_NE(chosen, previous) << "seed " << seed << " spawn " << i;
      spawnpool::Finish(pool, chosen, last);
      EXPECT_EQ(pool.size(), 3u);
      ++seen[static_cast<size_t>(chosen)];
    }
    // A random run may by chance leave a spot out, so this is checked for one fixed seed, whose
    // sequence repeats on each run.
    if (seed == 1) {
      for (int n : seen) EXPECT_GT(n, 0);  // every spot comes round
    }
  }
  // An empty pool has no position to offer, and callers must test for -1 before they index with
  // it.
  std::vector<int> empty;
  EXPECT_EQ(spawnpool::PickPosition(empty), -1);
}

// One waiting time for one kind of spawner. The replaced flag describes the state after those
// seconds, before a shot in flight ends.
struct ReplaceRow {
  const char* name;
  bool flying;
  bool inFlight;
  double seconds;
  bool replaced;
};

// A board spawner swaps its board after 10 s, flying boards after 20 s. A shot in flight holds
// back the swap but not the clock: after 10.5 s the board is overdue and goes in the first frame
// after the shot ends.
TEST_F(SpawnerTest, BoardsAreReplacedAfterTheirTimeButNotWhileAShotFlies) {
  const ReplaceRow rows[] = {
      {"board spawner before 10 s", false, false, 9.9, false},
      {"board spawner after 10 s", false, false, 10.1, true},
      {"board spawner with a shot in flight", false, true, 10.5, false},
      {"flying boards before 20 s", true, false, 19.9, false},
      {"flying boards after 20 s", true, false, 20.1, true},
      {"flying boards with a shot in flight", true, true, 21.0, false},
  };
  ObjectHandle board = Template("Board");
  std::vector<ObjectHandle> points = Points(4);
  for (const ReplaceRow& r : rows) {
    ObjectHandle o = w.Create(std::string("Spawner ") + r.name);
    // Both arms are cast to the shared base because a conditional expression needs one common
    // type, and the two spawner pointers do not convert to each other.
    BoardSpawner* s = r.flying ? static_cast<BoardSpawner*>(w.Add<flyingboards>(o))
                               : static_cast<BoardSpawner*>(w.Add<boardspawn>(o));
    s->board = board;
    s->positions = points;
    s->boardindex = {1, 2, 3};
    preset->fired = false;
    // The first frame brings up the first board; the shot flag is set afterwards so that it
    // affects the replacement and not this spawn.
    w.Frame();
    ObjectHandle first = s->boardprefab;
    ASSERT_TRUE(first.valid()) << r.name;
    preset->fired = r.inFlight;
    w.Seconds(r.seconds);
    EXPECT_EQ(s->boardprefab != first, r.replaced) << r.name;
    // The handle turns invalid once its board is destroyed, so this proves that the old board is
    // gone and not merely forgotten by the spawner.
    EXPECT_EQ(first.valid(), !r.replaced) << r.name;
    EXPECT_EQ(LiveCopies(o), 1) << r.name;
    if (r.inFlight) {  // the shot ends: the expired board goes at once
      preset->fired = false;
      w.Frame();
      EXPECT_NE(s->boardprefab, first) << r.name;
      EXPECT_FALSE(first.valid()) << r.name;
    }
    // Removes the spawner before the next row, so that it cannot react to the flags set for that
    // row.
    scene::Destroy(o);
    w.Frame();
  }
}

// In both kinds the hit board stays for two more seconds. The board spawner puts up the next one a
// frame after noticing the hit, so two boards stand for a while; flying boards wait until the old
// one is due to go.
TEST_F(SpawnerTest, AHitBoardGoesTwoSecondsLaterAndTheNextComesUp) {
  struct Row {
    const char* name;
    bool flying;
    double nextAfterSeconds;  // when the next board stands
  };
  const Row rows[] = {{"board spawner", false, 0.0}, {"flying boards", true, 2.0}};
  ObjectHandle board = Template("Board");
  // The animator sits on the template, so the spawned copies carry it and their "board" integer
  // can be read.
  Animator* anim = w.Add<Animator>(board);
  anim->integers = {"board"};
  std::vector<ObjectHandle> points = Points(4);
  for (const Row& r : rows) {
    ObjectHandle o = w.Create(r.name);
    BoardSpawner* s = r.flying ? static_cast<BoardSpawner*>(w.Add<flyingboards>(o))
                               : static_cast<BoardSpawner*>(w.Add<boardspawn>(o));
    s->board = board;
    s->positions = points;
    s->boardindex = {1, 2, 3};
    w.Frame();
    ObjectHandle hitBoard = s->boardprefab;
    const int hitPoint = PointOf(hitBoard, points);
    // Flying boards set the integer on their copy; the plain spawner leaves it at 0.
    EXPECT_EQ(hitBoard->GetComponent<Animator>()->GetInteger("board"), r.flying ? 1 : 0);
    preset->hit = true;
    // Noticing and replacing take two frames: this one clears the hit and sets destroyed while the
    // same board stays current, and the next can bring up its successor.
    w.Frame();  // the spawner notices the hit
    EXPECT_FALSE(preset->hit) << r.name;
    EXPECT_TRUE(s->destroyed) << r.name;
    EXPECT_EQ(s->boardprefab, hitBoard) << r.name;
    w.Frame();
    if (r.nextAfterSeconds > 0) {
      EXPECT_EQ(s->boardprefab, hitBoard) << r.name;
      w.Seconds(r.nextAfterSeconds);
    }
    EXPECT_NE(s->boardprefab, hitBoard) << r.name;
    // The point of the hit board is not in the pool at the next pick, so the new board cannot
    // stand there.
    EXPECT_NE(PointOf(s->boardprefab, points), hitPoint) << r.name;
    w.Seconds(2.1);
    EXPECT_FALSE(hitBoard.valid()) << r.name << ": the hit board is gone after 2 s";
    EXPECT_EQ(LiveCopies(o), 1) << r.name;
    scene::Destroy(o);
    w.Frame();
  }
}

// A hit and an expired timer both ask for a new board. When they meet in one frame, the spawner
// must not end up with a board from each.
TEST_F(SpawnerTest, AHitJustBeforeTheTimeRunsOutLeavesOneBoard) {
  ObjectHandle o = w.Create("Spawner");
  auto* s = w.Add<boardspawn>(o);
  s->board = Template("Board");
  s->positions = Points(3);
  s->boardindex = {1, 2};
  w.Frame();
  // The hit is noticed in the frame the board's time runs out.
  s->timer = 0.001f;
  preset->hit = true;
  w.Frames(3);
  // Outlasts the two seconds the hit board remains, so a second live copy here would be a real
  // duplicate.
  w.Seconds(2.1);
  EXPECT_EQ(LiveCopies(o), 1);
}

// The hit flag is shared through the preset, and the spawner that sees it first clears it. One hit
// therefore marks a single spawner.
TEST_F(SpawnerTest, OnlyTheFirstSpawnerOfTheFrameReactsToAHit) {
  ObjectHandle board = Template("Board");
  std::vector<ObjectHandle> points = Points(3);
  std::vector<boardspawn*> spawners;
  for (const char* name : {"First", "Second"}) {
    auto* s = w.Add<boardspawn>(w.Create(name));
    s->board = board;
    s->positions = points;
    s->boardindex = {1, 2};
    spawners.push_back(s);
  }
  w.Frame();
  preset->hit = true;
  w.Frame();
  EXPECT_FALSE(preset->hit);
  // Compares the two flags with each other, so the test does not depend on which spawner is
  // updated first.
  EXPECT_NE(spawners[0]->destroyed, spawners[1]->destroyed);
}

// The two limits differ by one: at 0 the lines are logged and a board still comes up, at -1 they
// are logged and none does.
TEST_F(SpawnerTest, BoardCountTest) {
  struct Row {
    int boardcount;
    bool logs;
    bool spawns;
  };
  const Row rows[] = {{3, false, true}, {0, true, true}, {-1, true, false}};
  for (const Row& r : rows) {
    log::ClearCaptured();
    score->boardcount = r.boardcount;
    ObjectHandle o = w.Create("Spawner");
    auto* s = w.Add<boardspawn>(o);
    s->board = Template("Board");
    s->positions = Points(2);
    s->boardindex = {1};
    auto* f = w.Add<flyingboards>(w.Create("Flying"));
    f->board = s->board;
    f->positions = s->positions;
    f->boardindex = {1};
    w.Frame();
    EXPECT_EQ(log::Contains(" 222222222222222222 ..................................."), r.logs)
        << r.boardcount;
    EXPECT_EQ(log::Contains(" 3333333333333333333333333333 ..................................."),
              r.logs)
        << r.boardcount;
    EXPECT_EQ(s->boardprefab.valid(), r.spawns) << r.boardcount;
    scene::Destroy(o);
    scene::Destroy(f->gameObject());
    w.Frame();
  }
}

// The first bottle comes after 4 s, later ones 6 s apart, and the one due at 22 s lies outside the
// run. A timerspeed of 0 stops the countdown. Since a bottle lives 7 s, it overlaps its successor
// for about a second.
TEST_F(SpawnerTest, BottleCountdown) {
  struct Row {
    float timerspeed;
    std::vector<double> spawnsAt;  // seconds of play at which bottles come up, within 18 s
  };
  const Row rows[] = {{1.0f, {4.0, 10.0, 16.0}}, {0.0f, {}}};
  for (const Row& r : rows) {
    ObjectHandle o = w.Create("Bottles");
    auto* s = w.Add<SpawnManager>(o);
    s->spawns = Points(3);
    s->bottles = {Template("Bottle"), Template("Jar")};
    s->bottleIndex = {1, 2};
    s->timerspeed = r.timerspeed;
    std::vector<double> seen;
    std::vector<std::pair<ObjectHandle, double>> made;
    ObjectHandle current;
    // The world runs 60 frames a second, so frame / 60.0 is the play time: frame 240 is second 4.
    for (int frame = 1; frame <= 18 * 60; ++frame) {
      w.Frame();
      // A changed handle is how a new bottle is noticed; its time is kept to measure its life.
      if (s->bottleprefab != current) {
        current = s->bottleprefab;
        seen.push_back(frame / 60.0);
        made.emplace_back(current, frame / 60.0);
      }
      for (auto& [bottle, at] : made)
        if (at > 0 && !bottle.valid()) {
          EXPECT_NEAR(frame / 60.0 - at, 7.0, 0.05) << "a bottle lives 7 s";
          // Marks the bottle as checked, otherwise its growing age would fail in the following
          // frames. Within 18 s the bottles of 4 s and 10 s go, at 11 s and 17 s.
          at = -1;
        }
    }
    ASSERT_EQ(seen.size(), r.spawnsAt.size()) << "timerspeed " << r.timerspeed;
    for (size_t i = 0; i < seen.size(); ++i)
      EXPECT_NEAR(seen[i], r.spawnsAt[i], 0.05) << "bottle " << i;
    scene::Destroy(o);
    w.Frame();
  }
}

// Unlike the boards' clock, the bottle countdown freezes during a shot. A hit is handled even so:
// the next bottle comes in the same frame and the old one stays for one more second.
TEST_F(SpawnerTest, AHitBottleGoesASecondLaterAndTheNextComesAtOnce) {
  ObjectHandle o = w.Create("Bottles");
  auto* s = w.Add<SpawnManager>(o);
  s->spawns = Points(3);
  s->bottles = {Template("Bottle")};
  s->bottleIndex = {1, 2};
  s->timerspeed = 1;
  // Just past the first spawn at 4 s, so a bottle is standing.
  w.Seconds(4.1);
  ObjectHandle first = s->bottleprefab;
  ASSERT_TRUE(first.valid());
  preset->fired = true;  // the countdown stands still while the shot flies
  const float timer = s->timer;
  w.Seconds(3);
  EXPECT_FLOAT_EQ(s->timer, timer);
  preset->hit = true;
  w.Frame();
  EXPECT_FALSE(preset->hit);
  EXPECT_NE(s->bottleprefab, first);
  EXPECT_NE(PointOf(s->bottleprefab, s->spawns), PointOf(first, s->spawns));
  w.Seconds(0.9);
  EXPECT_TRUE(first.valid());
  w.Seconds(0.2);
  EXPECT_FALSE(first.valid());
}

// Balloons go by the fired flag rather than the hit flag, so a miss pops them too. The spawner
// clears the flag itself.
TEST_F(SpawnerTest, EveryShotPopsTheBalloonATenthOfASecondLater) {
  ObjectHandle o = w.Create("Balloons");
  auto* s = w.Add<flymanager>(o);
  s->spawnpoints = Points(3);
  s->bottles = {Template("Balloon")};
  w.Seconds(4.9);
  EXPECT_FALSE(s->bottlefly);
  w.Seconds(0.2);
  ASSERT_TRUE(s->bottle.valid());
  EXPECT_TRUE(s->bottlefly);
  EXPECT_EQ(flymanager::share.get(), s);
  for (bool scoredHit : {false, true}) {  // a miss and a hit alike
    ObjectHandle balloon = s->bottle;
    preset->fired = true;
    preset->hit = scoredHit;
    w.Frame();
    EXPECT_FALSE(preset->fired);
    EXPECT_FALSE(s->flyingbottlehitted);
    // Brackets the delay of a tenth of a second: the balloon still stands after 0.08 s and is gone
    // after 0.12 s.
    w.Seconds(0.08);
    EXPECT_TRUE(balloon.valid());
    w.Seconds(0.04);
    EXPECT_FALSE(balloon.valid());
    w.Seconds(5);  // the next balloon
    ASSERT_TRUE(s->bottle.valid());
  }
  // One pop for each of the two shots, the miss included.
  EXPECT_EQ(s->noofbottlehits, 2);
}

// Balloons come every 5 s and live 12 s. At 15.1 s three are up; at 17.1 s the one from 5 s has
// gone and the next is not due before 20 s.
TEST_F(SpawnerTest, BalloonsLiveTwelveSecondsSoSeveralAreUp) {
  ObjectHandle o = w.Create("Balloons");
  auto* s = w.Add<flymanager>(o);
  s->spawnpoints = Points(2);
  s->bottles = {Template("Balloon")};
  w.Seconds(15.1);  // up at 5, 10 and 15 s
  EXPECT_EQ(LiveCopies(o), 3);
  w.Seconds(2.0);  // the first went at 17 s
  EXPECT_EQ(LiveCopies(o), 2);
  // Without spawn points bottlefly is set all the same while bottle stays empty, so code that
  // touches the balloon must test the handle and not the flag.
  auto* none = w.Add<flymanager>(w.Create("NoPoints"));
  none->bottles = s->bottles;
  w.Seconds(5.1);
  EXPECT_TRUE(none->bottlefly);
  EXPECT_FALSE(none->bottle.valid());
}

}  // namespace
}  // namespace pf::test
