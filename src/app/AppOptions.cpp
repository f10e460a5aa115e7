/*
 * Turns the command-line words into one AppOptions. Two tables pair each flag name with a small
 * function, one for plain switches and one for flags that take the next word as their value.
 * ParseAppOptions walks the words once and lets those functions write into the result, then checks
 * the paths and last settles the options that depend on each other. The first bad word ends the
 * parse with a message, and the result may then be half filled.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <filesystem>
#include <string>

namespace pf::app {

namespace {
// The folder compiled in counts only while it exists on this machine; otherwise the path is
// relative to the working directory.
std::string DefaultAssetDir() {
#ifdef PF_ASSET_DIR
  if (std::filesystem::is_directory(PF_ASSET_DIR)) return PF_ASSET_DIR;
#endif
  return "assets";
}

// Zero passes; negative numbers do not. The whole text must be digits: "12x" stops at the x, so
// `end` falls short and it fails, as do empty text and a number too large for int. `out` changes
// only on success.
bool ParsePositive(const std::string& text, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || v < 0) return false;
  out = v;
  return true;
}

// Shared by all the number flags, with `flag` choosing the field and its range. Range checks run
// after the value is stored, so a refused number can remain in `out`.
bool ParseNumberOption(const std::string& flag, const std::string& v, AppOptions& out,
                       std::string& error) {
  bool ok = false;
  if (flag == "--size") {
    // "1280x720" splits at index 4 into "1280" and "720". A second x, as in "1280x720x2", stays in
    // the height part and fails there.
    size_t x = v.find('x');
    ok = x != std::string::npos && ParsePositive(v.substr(0, x), out.width) &&
         ParsePositive(v.substr(x + 1), out.height) && out.width > 0 && out.height > 0;
  } else if (flag == "--frames") {
    ok = ParsePositive(v, out.frames);
  } else if (flag == "--soak") {
    ok = ParsePositive(v, out.soak) && out.soak > 0;
    // WantsBot looks at `autoplay` and not at `soak`, so without this a soak would not start the
    // bot.
    out.autoplay = true;
  } else if (flag == "--seed") {
    ok = ParsePositive(v, out.seed);
  } else if (flag == "--levels") {
    ok = ParsePositive(v, out.levels) && out.levels >= 1 && out.levels <= 40;
  } else {
    // Reached by --scene alone. A new number flag in the table needs its own branch above, or it
    // would overwrite the start scene.
    ok = ParsePositive(v, out.startScene);
  }
  if (!ok) error = flag + ": bad value '" + v + "'";
  return ok;
}

// Fills in a mode only where none was picked, so "--validate --headless" still validates.
void HeadlessUnlessChosen(AppOptions& o) {
  if (o.mode == AppMode::kDefault) o.mode = AppMode::kHeadless;
}

// Help wins over any tool mode, whichever comes first on the command line.
template <AppMode Mode>
void ToolMode(AppOptions& o) {
  if (o.mode != AppMode::kHelp) o.mode = Mode;
}

// The field is a template argument, so each use is a plain function that fits Switch::apply.
template <bool AppOptions::*Field>
void TurnOn(AppOptions& o) {
  o.*Field = true;
}

// Takes any text, even empty; CheckPaths later refuses an empty asset or data folder. The unnamed
// parameters are there to match ValueFlag::apply.
template <std::string AppOptions::*Field>
bool StoreText(const std::string&, const std::string& v, AppOptions& o, std::string&) {
  o.*Field = v;
  return true;
}

// Separate from StoreText because a script also implies a headless run, which --desktop can undo
// in SettleDependentOptions.
bool StoreScript(const std::string&, const std::string& v, AppOptions& o, std::string&) {
  o.scriptPath = v;
  HeadlessUnlessChosen(o);
  return true;
}

struct Switch {
  const char* name;
  void (*apply)(AppOptions&);
};

const Switch kSwitches[] = {
    {"--help", [](AppOptions& o) { o.mode = AppMode::kHelp; }},
    {"-h", [](AppOptions& o) { o.mode = AppMode::kHelp; }},
    {"--headless", HeadlessUnlessChosen},
    {"--demo", TurnOn<&AppOptions::demo>},
    {"--validate", ToolMode<AppMode::kValidate>},
    {"--check-levels", ToolMode<AppMode::kCheckLevels>},
    {"--log", TurnOn<&AppOptions::echoLog>},
    {"--network", TurnOn<&AppOptions::network>},
    {"--desktop", TurnOn<&AppOptions::desktop>},
    {"--overlay", TurnOn<&AppOptions::overlay>},
    {"--timing", TurnOn<&AppOptions::timing>},
    {"--autoplay", TurnOn<&AppOptions::autoplay>},
    {"--codes", TurnOn<&AppOptions::printCodes>},
};

struct ValueFlag {
  const char* name;
  // False with `error` set when the value is bad.
  bool (*apply)(const std::string& flag, const std::string& value, AppOptions& o,
                std::string& error);
};

// A flag given twice runs its function twice, so the last value stands.
const ValueFlag kValueFlags[] = {
    {"--script", StoreScript},
    {"--assets", StoreText<&AppOptions::assetDir>},
    {"--data", StoreText<&AppOptions::dataDir>},
    {"--screenshot", StoreText<&AppOptions::screenshotPath>},
    {"--size", ParseNumberOption},
    {"--frames", ParseNumberOption},
    {"--scene", ParseNumberOption},
    {"--soak", ParseNumberOption},
    {"--seed", ParseNumberOption},
    {"--levels", ParseNumberOption},
    {"--replay", StoreText<&AppOptions::replayCode>},
    {"--replay-file", StoreText<&AppOptions::replayFile>},
    {"--report", StoreText<&AppOptions::reportPath>},
};

// Matches whole names only, so "--size=800x600" is not found. Null tells the caller to try the
// next table or report the word.
template <typename Flag, size_t N>
const Flag* FindFlag(const Flag (&table)[N], const std::string& name) {
  for (const Flag& f : table)
    if (name == f.name) return &f;
  return nullptr;
}

// These depend on several flags, so they are settled once all are read and the order of the
// flags on the command line does not matter.
void SettleDependentOptions(AppOptions& out) {
  if (out.demo && out.mode == AppMode::kDefault) out.mode = AppMode::kHeadless;
  const bool replay = !out.replayCode.empty() || !out.replayFile.empty();
  if ((out.autoplay || replay) && out.mode == AppMode::kDefault && !out.desktop)
    out.mode = AppMode::kHeadless;
  // Comes after the demo rule and leaves demos alone: "--script f --desktop" goes from headless
  // back to the default mode, while "--demo --desktop" stays headless.
  if (out.desktop && out.mode == AppMode::kHeadless && !out.demo) out.mode = AppMode::kDefault;
  // Zero frames means running until the window closes, which leaves no last frame to save, so a
  // screenshot needs a count.
  if (!out.screenshotPath.empty() && out.frames == 0) out.frames = 60;
}
}  // namespace

// Written by hand: a change to the flag tables, to the 1 to 40 range of --levels or to the
// defaults in AppOptions has to be repeated here.
const char* AppUsage() {
  return "usage: pinecrest [options]\n"
         "  (no options)     the desktop game when a display is present, else the headless demo\n"
         "  --headless       run a scenario script headless (from --script or standard input)\n"
         "  --script FILE    the scenario script to run (implies --headless)\n"
         "  --demo           run the shipped demo scenario and print a summary\n"
         "  --validate       check every scene and template file; exit code 1 on any error\n"
         "  --check-levels   the best score of every level of every level scene; exit code 1 when\n"
         "                   a level cannot be won\n"
         "  --assets DIR     the asset folder (default: the build's assets folder)\n"
         "  --data DIR       the folder of the preference store (default ./pinecrest-data)\n"
         "  --log            echo the game log to standard error\n"
         "  --network        headless runs make real web requests (default: offline)\n"
         "  --timing         at the end, print the time to the first frame, the median, 95th\n"
         "                   percentile and slowest frame times and the peak memory\n"
         "  --desktop        the desktop game even with --script (the script runs in the window)\n"
         "  --size WxH       window size in pixels (default 1280x720)\n"
         "  --scene N        build index of the first scene (default 0)\n"
         "  --overlay        show the frame-time overlay at start (F3 toggles it)\n"
         "  --frames N       render N frames, then exit\n"
         "  --screenshot F   write the last frame to the PNG file F (default 60 frames)\n"
         "  --autoplay       the bot plays every level from the screen that is up (a fresh data\n"
         "                   folder is a fresh install) and prints its play report\n"
         "  --soak N         the bot plays the open-ground levels round and round, N levels,\n"
         "                   sampling live objects, routines and memory\n"
         "  --seed N         the bot's seed (default 1)\n"
         "  --levels N       the first N levels only (default 40; below 40 the open ground only)\n"
         "  --codes          print each won level's replay code\n"
         "  --report FILE    also write the play report as JSON to FILE\n"
         "  --replay CODE    replay a shot replay code and say whether it came out the same\n"
         "                   (with --desktop in the window, at its real speed)\n"
         "  --replay-file F  the same for the code in the file F\n"
         "  --help           this text\n"
         "Without a display, SDL_VIDEODRIVER=offscreen renders the window invisibly\n"
         "Scenario verbs: docs/scenario.md\n";
}

namespace {
// The folders and files named on the command line, checked before anything runs: a missing asset
// folder would otherwise validate as "valid", an empty data folder put the store at the root and a
// folder given as the script run nothing.
bool CheckPaths(const AppOptions& o, std::string& error) {
  // With an error code the file queries report failure as false instead of throwing, so an
  // unreadable path ends in a message.
  std::error_code ec;
  if (o.assetDir.empty() || !std::filesystem::is_directory(o.assetDir, ec)) {
    error = "--assets '" + o.assetDir + "' is not a folder";
    return false;
  }
  if (o.dataDir.empty()) {
    error = "--data needs a folder name";
    return false;
  }
  // A data folder that does not exist yet is accepted, since the programs create it; only
  // something else of that name is refused.
  if (std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec)) {
    error = "--data '" + o.dataDir + "' is not a folder";
    return false;
  }
  // An empty path stands for standard input and is skipped.
  if (!o.scriptPath.empty() && !std::filesystem::is_regular_file(o.scriptPath, ec)) {
    error = "--script '" + o.scriptPath + "' is not a file";
    return false;
  }
  return true;
}
}  // namespace

// `args` must not hold the program's name: reading starts at index 0 and an unknown word is an
// error.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
  out = AppOptions{};
  // Set before the loop so that --assets can replace it.
  out.assetDir = DefaultAssetDir();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (const Switch* s = FindFlag(kSwitches, a)) {
      s->apply(out);
    } else if (const ValueFlag* f = FindFlag(kValueFlags, a)) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // The next word is taken as the value even when it looks like a flag: "--script --demo"
      // names a script called "--demo". The increment keeps the loop from reading it again.
      if (!f->apply(a, args[++i], out, error)) return false;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  // Checked after the loop, when the final paths are known, and skipped for help, which must work
  // without an asset folder.
  if (out.mode != AppMode::kHelp && !CheckPaths(out, error)) return false;
  SettleDependentOptions(out);
  return true;
}

}  // namespace pf::app
