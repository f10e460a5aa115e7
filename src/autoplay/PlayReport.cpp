/*
 * Gathers the figures of a bot run as they arrive and renders them on request, as text to read and
 * as JSON. Each frame time lands in its scene's histogram, and the quantiles are worked out from
 * those bins only when Text or Json runs. Finished levels add to running totals, while the list of
 * level records may stop growing at its cap. Both renderers read the same private state and change
 * none of it, so they can be called at any point in a run.
 */
#include "autoplay/PlayReport.h"

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace pf::autoplay {

namespace {

// Frame times fall in bins 1 % wide from 0.1 microsecond to past 10 seconds.
constexpr double kBinBase = 1e-7;
constexpr double kBinGrowth = 1.01;
// 1.01 to the power 1900 is about 1.6e8, so the bins reach to about 16 s; longer frames share the
// last bin.
constexpr size_t kBins = 1900;

// The bin is the number of 1 % steps above kBinBase: 0.016 s is 160,000 times the base, and
// ln(160000) / ln(1.01) = 1204.3 gives bin 1204. The negated test also sends zero, negative and
// NaN times to bin 0, before the logarithm sees them.
size_t BinOf(double seconds) {
  if (!(seconds > kBinBase)) return 0;
  const double b = std::log(seconds / kBinBase) / std::log(kBinGrowth);
  return std::min(kBins - 1, static_cast<size_t>(b));
}

struct Spread {
  double median = 0, p99 = 0, max = 0;
  uint64_t count = 0;
};

std::string Micros(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f us", seconds * 1e6);
  return buf;
}

}  // namespace

// The second field of statm is the resident size in pages, so with 4096-byte pages a reading of
// 1000 gives 4000 KB.
long ResidentKB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Walks the bins until more than `rank` frames have been seen; rank counts from 0, so 5 frames and
// q = 0.5 give rank 2, the third shortest. Capping the rank at count - 1 keeps q = 1 on the last
// frame.
double PlayReport::SceneFrames::Quantile(double q) const {
  if (count == 0) return 0;
  const uint64_t rank = std::min(count - 1, static_cast<uint64_t>(q * static_cast<double>(count)));
  uint64_t seen = 0;
  for (size_t i = 0; i < bins.size(); ++i) {
    seen += bins[i];
    // i + 0.5 is the bin's middle on the logarithmic scale, within about half a percent of the
    // real time. That middle can lie above the longest frame, hence the cap at maxSeconds.
    if (seen > rank) return std::min(maxSeconds, kBinBase * std::pow(kBinGrowth, i + 0.5));
  }
  return maxSeconds;
}

void PlayReport::AddFrame(const std::string& scene, const std::string& doing, double wallSeconds) {
  SceneFrames& f = frames_[scene];
  if (f.bins.empty()) f.bins.assign(kBins, 0);
  ++f.bins[BinOf(wallSeconds)];
  ++f.count;
  f.maxSeconds = std::max(f.maxSeconds, wallSeconds);
  ++frameCount_;
  // The strict comparison keeps the earliest of equally slow frames. The frame number counts from
  // 1 across all scenes.
  if (wallSeconds > slowestSeconds_) {
    slowestSeconds_ = wallSeconds;
    slowestScene_ = scene;
    slowestDoing_ = doing;
    slowestFrame_ = frameCount_;
  }
}

void PlayReport::AddLevel(const LevelPlay& play) {
  ++(play.won ? won_ : lost_);
  shots_ += play.shots;
  continues_ += play.continues;
  if (levels_.size() < levelsListed_) levels_.push_back(play);
}

std::string PlayReport::Text() const {
  std::ostringstream t;
  t << "Pinecrest Fox play report\n";
  t << "  levels:      " << won_ + lost_ << " played, " << won_ << " won, " << lost_ << " lost\n";
  t << "  shots:       " << shots_ << ", continues " << continues_ << "\n";
  t << "  coins:       " << coinsStart_ << " at the start, " << coinsEnd_ << " at the end, "
    << coinsSpent_ << " spent\n";
  t << "  time:        " << gameSeconds_ << " s of game time in " << wallSeconds_
    << " s of wall time (" << (wallSeconds_ > 0 ? gameSeconds_ / wallSeconds_ : 0)
    << "x real time), " << frameCount_ << " frames\n";
  t << "  frame time by scene (median / 99th percentile / frames):\n";
  for (const auto& [scene, f] : frames_) {
    const Spread s{f.Quantile(0.5), f.Quantile(0.99), f.maxSeconds, f.count};
    t << "    " << scene << ": " << Micros(s.median) << " / " << Micros(s.p99) << " / " << s.count
      << "\n";
  }
  t << "  slowest frame: " << Micros(slowestSeconds_) << ", frame " << slowestFrame_ << " in "
    << slowestScene_ << " while " << slowestDoing_ << "\n";
  t << "  ads shown:   " << adsShown_ << "\n";
  t << "  analytics events sent: " << events_ << "\n";
  if (!samples_.empty()) {
    t << "  soak samples (levels: live objects, routines, resident memory):\n";
    for (const SoakSample& s : samples_)
      t << "    " << s.levelsPlayed << ": " << s.liveObjects << " objects, " << s.routines
        << " routines, " << s.residentKB << " KB\n";
  }
  t << "  levels (scene level: result score/target shots continues):\n";
  for (const LevelPlay& l : levels_)
    t << "    " << l.scene << " " << l.level << ": " << (l.won ? "won " : "lost ") << l.score << "/"
      << l.target << " " << l.shots << " shots " << l.continues << " continues\n";
  // The comparison comes before the subtraction because both sides are unsigned.
  if (const size_t played = static_cast<size_t>(won_ + lost_); played > levels_.size())
    t << "    (" << played - levels_.size() << " more not listed)\n";
  return t.str();
}

std::string PlayReport::Json() const {
  using nlohmann::json;
  // Starting from json::array() makes an empty list print as [] and not as null.
  json levels = json::array();
  // str() may have to encode and compress the replay code here, so that cost falls on writing the
  // report.
  for (const LevelPlay& l : levels_)
    levels.push_back({{"scene", l.scene},
                      {"buildIndex", l.buildIndex},
                      {"level", l.level},
                      {"won", l.won},
                      {"score", l.score},
                      {"target", l.target},
                      {"shots", l.shots},
                      {"continues", l.continues},
                      {"frames", l.frames},
                      {"code", l.code.str()}});
  json scenes = json::object();
  for (const auto& [scene, f] : frames_) {
    const Spread s{f.Quantile(0.5), f.Quantile(0.99), f.maxSeconds, f.count};
    scenes[scene] = {{"frames", s.count},
                     {"medianSeconds", s.median},
                     {"p99Seconds", s.p99},
                     {"maxSeconds", s.max}};
  }
  json samples = json::array();
  for (const SoakSample& s : samples_)
    samples.push_back({{"levels", s.levelsPlayed},
                       {"liveObjects", s.liveObjects},
                       {"routines", s.routines},
                       {"residentKB", s.residentKB}});
  // AddLevel stores at most one record per level counted, so the levelsNotListed subtraction
  // cannot go below zero.
  json doc = {{"won", won()},
              {"lost", lost()},
              {"coins", {{"start", coinsStart_}, {"end", coinsEnd_}, {"spent", coinsSpent_}}},
              {"gameSeconds", gameSeconds_},
              {"wallSeconds", wallSeconds_},
              {"speed", wallSeconds_ > 0 ? gameSeconds_ / wallSeconds_ : 0},
              {"frames", frameCount_},
              {"scenes", scenes},
              {"slowestFrame",
               {{"seconds", slowestSeconds_},
                {"frame", slowestFrame_},
                {"scene", slowestScene_},
                {"doing", slowestDoing_}}},
              {"adsShown", adsShown_},
              {"analyticsEvents", events_},
              {"soak", samples},
              {"levels", levels},
              {"levelsNotListed", static_cast<size_t>(won_ + lost_) - levels_.size()}};
  // Indents by one space a level. dump throws on text that is not valid UTF-8, so scene names and
  // the `doing` texts must be.
  return doc.dump(1) + "\n";
}

}  // namespace pf::autoplay
