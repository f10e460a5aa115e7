// What a burst of preference writes followed by one save costs on the SQLite store; the game saves
// this way on pause and quit, so it bounds how long those moments stall the frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backends/sqlite/SqlitePreferences.h"

namespace {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pf-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  bool ok() const { return !path_.empty(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// state.range(0): distinct keys among the 1,000 writes (each key is rewritten 1000 / range times).
void BM_SqliteThousandWritesAndSave(benchmark::State& state) {
  ScratchDir dir;
  if (!dir.ok()) {
    state.SkipWithError("cannot create a temp folder");
    return;
  }
  auto prefs = pf::SqlitePreferences::Open(dir.File("prefs.db"));
  if (!prefs->IsPersistent()) {
    state.SkipWithError("store is not on disk");
    return;
  }
  std::vector<std::string> keys;
  for (int64_t i = 0; i < state.range(0); ++i) keys.push_back("key" + std::to_string(i));
  int32_t round = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < 1000; ++i) {
      const std::string& key = keys[static_cast<size_t>(i) % keys.size()];
      if (i % 3 == 0) {
        prefs->SetInt(key, round + i);
      } else if (i % 3 == 1) {
        prefs->SetFloat(key, static_cast<float>(round + i) * 0.5f);
      } else {
        prefs->SetString(key, "value " + std::to_string(round + i));
      }
    }
    if (!prefs->Save()) {
      state.SkipWithError("save failed");
      return;
    }
    ++round;
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SqliteThousandWritesAndSave)->Arg(1000)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
