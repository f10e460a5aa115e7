#include "app/ReplayEntry.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/EngineSetup.h"
#include "autoplay/Autoplay.h"
#include "autoplay/LevelRecorder.h"
#include "engine/scenario/ScenarioDriver.h"
#include "platform/GameObject.h"
#include "platform/Toast.h"
#include "platform/UI.h"
#include "platform/UiElements.h"

#ifdef PF_HAVE_DESKTOP
#include "engine/backends/sdl/DesktopFrontend.h"
#include "engine/backends/sdl/SdlClipboard.h"
#endif

namespace pf::app {

namespace {

// Codes are at most 64 KiB; a file much larger is not a code.
constexpr std::streamsize kMaxFileBytes = 1 << 20;

bool ReadCode(const AppOptions& o, std::string& code) {
  if (o.replayFile.empty()) {
    code = o.replayCode;
    return true;
  }
  std::ifstream in(o.replayFile, std::ios::binary);
  if (!in) {
    std::cerr << "pinecrest: cannot read the replay file " << o.replayFile << "\n";
    return false;
  }
  std::string text(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
  in.read(text.data(), kMaxFileBytes + 1);
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.gcount() > kMaxFileBytes) {
    std::cerr << "pinecrest: the replay file " << o.replayFile << " is larger than 1 MiB\n";
    return false;
  }
  // The code is the file's text without the spaces and line breaks around it.
  const size_t first = text.find_first_not_of(" \t\r\n");
  const size_t last = text.find_last_not_of(" \t\r\n");
  code = first == std::string::npos ? std::string{} : text.substr(first, last - first + 1);
  return true;
}

#ifdef PF_HAVE_DESKTOP
ObjectHandle Element(World& w, const std::string& name, ObjectHandle parent, Vec2 at, Vec2 size) {
  ObjectHandle o = w.CreateObject(name, parent);
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  return o;
}

// A banner at the top of the screen over the level's last screen; it takes no taps, so the
// level-complete buttons under it still work.
void ShowResult(World& w, const autoplay::ReplaySummary& s) {
  ObjectHandle root = w.CreateObject("ReplayResult");
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 100;
  canvas->referenceWidth = 1920;
  canvas->referenceHeight = 1080;
  canvas->matchWidthOrHeight = 0.5f;
  root->AddComponent<RectTransform>()->sizeDelta = {0, 0};
  RectTransform* rt = root->GetComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  const float height = 84 + 40 * static_cast<float>(s.lines.size());
  ObjectHandle card = Element(w, "Card", root, {0, -20}, {1120, height});
  RectTransform* crt = card->GetComponent<RectTransform>();
  crt->anchorMin = crt->anchorMax = {0.5f, 1};
  crt->pivot = {0.5f, 1};
  Image* back = card->AddComponent<Image>();
  back->sprite = "panel";
  back->color = {0.08f, 0.12f, 0.18f, 0.92f};
  back->raycastTarget = false;
  ObjectHandle title = Element(w, "Title", card, {0, height / 2 - 40}, {1080, 60});
  Text* t = title->AddComponent<Text>();
  t->text = s.title;
  t->fontSize = 40;
  t->color = s.identical ? Color{0.45f, 0.9f, 0.5f, 1} : Color{1, 0.45f, 0.35f, 1};
  t->alignment = TextAnchor::kMiddleCenter;
  for (size_t i = 0; i < s.lines.size(); ++i) {
    const float y = height / 2 - 92 - 40 * static_cast<float>(i);
    ObjectHandle line = Element(w, "Line" + std::to_string(i + 1), card, {0, y}, {1080, 38});
    Text* l = line->AddComponent<Text>();
    l->text = s.lines[i];
    l->fontSize = 28;
    l->color = {0.85f, 0.9f, 0.96f, 1};
    l->alignment = TextAnchor::kMiddleCenter;
  }
}

int RunInWindow(const AppOptions& options, ScenarioDriver& driver, const std::string& code) {
  World& world = driver.world();
  // The window has the recorded screen's size, so every tap lands where it was made.
  autoplay::ReplayCode decoded;
  std::string error;
  desktop::FrontendOptions fo;
  fo.width = options.width;
  fo.height = options.height;
  if (autoplay::DecodeReplay(code, decoded, error)) {
    fo.width = decoded.screenWidth;
    fo.height = decoded.screenHeight;
  }
  fo.assetDir = options.assetDir;
  fo.overlay = options.overlay;
  fo.title = "Pinecrest Fox - replay";
  desktop::DesktopFrontend front;
  if (!front.Open(world, fo)) {
    std::cerr << "pinecrest: no window could be opened\n";
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  auto due = Clock::now();
  // The start-up runs as fast as it draws; the level's frames at their recorded speed.
  const autoplay::ReplayFrame frame = [&](double seconds, bool level) {
    if (!front.PumpEvents()) world.RequestQuit();
    front.RenderFrame(seconds);
    front.Present();
    const auto now = Clock::now();
    due = level ? due + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(seconds))
                : now;
    if (due > now && !world.quitRequested()) {
      std::this_thread::sleep_until(due);
    } else if (now - due > std::chrono::milliseconds(250)) {
      due = now;  // far behind (a slow machine): do not race to catch up
    }
  };
  autoplay::ReplaySummary summary;
  const int rc = autoplay::RunReplay(driver, code, std::cout, std::cerr, frame, &summary);
  ShowResult(world, summary);
  // An ad that comes up after the level would hide the banner a while: a toast goes over it.
  toast::Show("Replay: " + summary.title, toast::kLong);
  // The player has the game again, and the next level played is recorded as usual.
  autoplay::LevelRecorder::Install(world);
  for (int n = 0; !world.quitRequested() && front.PumpEvents(); ++n) {
    front.RenderFrame(autoplay::TickSeconds(1));
    if (!options.screenshotPath.empty() && n + 1 == options.frames) {
      const bool saved = front.SaveScreenshot(options.screenshotPath);
      if (saved) std::cout << "pinecrest: wrote " << options.screenshotPath << "\n";
      front.Present();
      break;
    }
    front.Present();
    if (!front.vsyncActive()) std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  front.Close();
  return rc;
}
#endif

}  // namespace

int RunReplayProgram(const AppOptions& options) {
  std::string code;
  if (!ReadCode(options, code)) return 2;
  // A replay starts from nothing of its own: preferences in memory, no analytics file.
  EngineDef def = HeadlessDef(options.assetDir);
  def.echoLog = options.echoLog;
#ifdef PF_HAVE_DESKTOP
  if (options.desktop) def.clipboard = desktop::CreateSdlClipboard;
#endif
  Engine engine(std::move(def));
  World& world = engine.world();
  world.device().persistentDataPath = options.dataDir;
  if (!RegisterGameScenes(world, options.assetDir)) return 1;
  ScenarioDriver driver(engine, std::cout, std::cerr);
#ifdef PF_HAVE_DESKTOP
  if (options.desktop) return RunInWindow(options, driver, code);
#endif
  return autoplay::RunReplay(driver, code, std::cout, std::cerr);
}

}  // namespace pf::app
