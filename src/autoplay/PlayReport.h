#pragma once
// PlayReport: what a bot run did and what it cost. Levels won and lost with their score, shots
// and continues; coins; game time against wall time; each frame's wall time by the scene it ran
// in (median, 99th percentile) and the slowest frame with what the bot was doing; ads shown;
// analytics events sent; and, in a soak, samples of live objects, routines and memory.
//
// Owns: the records and samples. Invariants: frame times are wall-clock seconds of World::Frame
// alone (the bot's own thinking is not counted); each scene keeps a histogram of 1 % wide bins,
// not every frame, and at most SetLevelsListed level records are kept, so a soak of millions of
// frames and thousands of levels costs the report no growing memory.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "autoplay/ReplayCode.h"

namespace pf::autoplay {

struct LevelPlay {
  std::string scene;
  int buildIndex = 0;
  int level = 0;
  bool won = false;
  int score = 0;
  int target = 0;
  int shots = 0;
  int continues = 0;
  uint64_t frames = 0;  // from the scene's load to the end screen
  ReplayText code;      // the replay code of a won level
};

struct SoakSample {
  int levelsPlayed = 0;
  size_t liveObjects = 0;
  size_t routines = 0;
  long residentKB = 0;
};

class PlayReport {
 public:
  void AddFrame(const std::string& scene, const std::string& doing, double wallSeconds);
  void AddLevel(const LevelPlay& play);
  // At most this many level records are kept and listed (a soak plays thousands); the totals
  // count every level.
  void SetLevelsListed(size_t n) { levelsListed_ = n; }
  void AddAdShown() { ++adsShown_; }
  void AddEvents(size_t n) { events_ += n; }
  void AddSample(const SoakSample& s) { samples_.push_back(s); }
  void SetCoins(int start, int end) {
    coinsStart_ = start;
    coinsEnd_ = end;
  }
  void AddSpent(int coins) { coinsSpent_ += coins; }
  void SetTimes(double gameSeconds, double wallSeconds) {
    gameSeconds_ = gameSeconds;
    wallSeconds_ = wallSeconds;
  }

  double gameSeconds() const { return gameSeconds_; }
  double wallSeconds() const { return wallSeconds_; }
  const std::vector<LevelPlay>& levels() const { return levels_; }
  const std::vector<SoakSample>& samples() const { return samples_; }
  int won() const { return won_; }
  int lost() const { return lost_; }

  std::string Text() const;
  std::string Json() const;

 private:
  struct SceneFrames {
    std::vector<uint32_t> bins;  // frames per bin of 1 % from 0.1 microsecond up
    uint64_t count = 0;
    double maxSeconds = 0;
    double Quantile(double q) const;
  };
  std::map<std::string, SceneFrames> frames_;
  double slowestSeconds_ = 0;
  std::string slowestScene_, slowestDoing_;
  uint64_t slowestFrame_ = 0, frameCount_ = 0;
  std::vector<LevelPlay> levels_;
  size_t levelsListed_ = SIZE_MAX;
  int won_ = 0, lost_ = 0, shots_ = 0, continues_ = 0;
  std::vector<SoakSample> samples_;
  int adsShown_ = 0;
  size_t events_ = 0;
  int coinsStart_ = 0, coinsEnd_ = 0, coinsSpent_ = 0;
  double gameSeconds_ = 0, wallSeconds_ = 0;
};

// Resident memory of this process in kilobytes (0 where it cannot be read).
long ResidentKB();

}  // namespace pf::autoplay
