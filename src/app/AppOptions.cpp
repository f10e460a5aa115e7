#include "app/AppOptions.h"

#include <charconv>
#include <filesystem>
#include <string>

namespace pf::app {

namespace {
std::string DefaultAssetDir() {
#ifdef PF_ASSET_DIR
  if (std::filesystem::is_directory(PF_ASSET_DIR)) return PF_ASSET_DIR;
#endif
  return "assets";
}

bool ParsePositive(const std::string& text, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || v < 0) return false;
  out = v;
  return true;
}

bool ParseDesktopNumber(const std::string& flag, const std::string& v, AppOptions& out,
                        std::string& error) {
  bool ok = false;
  if (flag == "--size") {
    size_t x = v.find('x');
    ok = x != std::string::npos && ParsePositive(v.substr(0, x), out.width) &&
         ParsePositive(v.substr(x + 1), out.height) && out.width > 0 && out.height > 0;
  } else if (flag == "--frames") {
    ok = ParsePositive(v, out.frames);
  } else {
    ok = ParsePositive(v, out.startScene);
  }
  if (!ok) error = flag + ": bad value '" + v + "'";
  return ok;
}
}  // namespace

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
         "  --desktop        the desktop game even with --script (the script runs in the window)\n"
         "  --size WxH       window size in pixels (default 1280x720)\n"
         "  --scene N        build index of the first scene (default 0)\n"
         "  --overlay        show the frame-time overlay at start (F3 toggles it)\n"
         "  --frames N       render N frames, then exit\n"
         "  --screenshot F   write the last frame to the PNG file F (default 60 frames)\n"
         "  --help           this text\n"
         "Without a display, SDL_VIDEODRIVER=offscreen renders the window invisibly\n"
         "Scenario verbs: docs/scenario.md\n";
}

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
  out = AppOptions{};
  out.assetDir = DefaultAssetDir();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      out.mode = AppMode::kHelp;
    } else if (a == "--headless") {
      if (out.mode == AppMode::kDefault) out.mode = AppMode::kHeadless;
    } else if (a == "--script") {
      if (!value(out.scriptPath)) return false;
      if (out.mode == AppMode::kDefault) out.mode = AppMode::kHeadless;
    } else if (a == "--demo") {
      out.demo = true;
    } else if (a == "--validate") {
      if (out.mode != AppMode::kHelp) out.mode = AppMode::kValidate;
    } else if (a == "--check-levels") {
      if (out.mode != AppMode::kHelp) out.mode = AppMode::kCheckLevels;
    } else if (a == "--assets") {
      if (!value(out.assetDir)) return false;
    } else if (a == "--data") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--log") {
      out.echoLog = true;
    } else if (a == "--desktop") {
      out.desktop = true;
    } else if (a == "--overlay") {
      out.overlay = true;
    } else if (a == "--screenshot") {
      if (!value(out.screenshotPath)) return false;
    } else if (a == "--size" || a == "--frames" || a == "--scene") {
      std::string v;
      if (!value(v)) return false;
      if (!ParseDesktopNumber(a, v, out, error)) return false;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (out.demo && out.mode == AppMode::kDefault) out.mode = AppMode::kHeadless;
  if (out.desktop && out.mode == AppMode::kHeadless && !out.demo) out.mode = AppMode::kDefault;
  if (!out.screenshotPath.empty() && out.frames == 0) out.frames = 60;
  return true;
}

}  // namespace pf::app
