// Scene and template files: validation, then, for a file that passes, the build and a few frames.
// Input: a scene file, then optionally "\n---\n" and the template "t", "\n---\n" and template "u".
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/EngineSetup.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/scenefile/SceneLoader.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Assets() {
  static const fs::path dir = [] {
    fs::path d = pf::fuzz::ScratchDir() / "assets";
    fs::create_directories(d / "scenes");
    fs::create_directories(d / "templates");
    fs::create_directories(d / "sounds");
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& assets = Assets();
  const fs::path scene = assets / "scenes" / "0-f.json";
  // The game's engine as a headless run makes it (preferences in memory), made once: making one
  // costs more than most inputs. The scene is registered as index 0 from a placeholder; each load
  // then reads the input and replaces the scene the previous input built.
  static pf::Engine engine(pf::app::HeadlessDef(assets.string()));
  static const int registered = [&] {
    pf::fuzz::WriteFile(scene, R"({"scene": "f", "buildIndex": 0, "objects": []})");
    return pf::RegisterSceneFiles(engine.world(), assets.string());
  }();
  if (registered != 1) __builtin_trap();
  const std::vector<std::string_view> parts = pf::fuzz::Parts(data, size, 3);
  pf::fuzz::WriteFile(scene, parts[0]);
  const char* const kTemplates[] = {"t", "u"};
  for (size_t i = 0; i < 2; ++i) {
    const fs::path file = assets / "templates" / (std::string(kTemplates[i]) + ".json");
    if (i + 1 < parts.size()) {
      pf::fuzz::WriteFile(file, parts[i + 1]);
    } else {
      std::error_code ec;
      fs::remove(file, ec);
    }
  }
  const std::vector<std::string> errors = pf::ValidateSceneFile(assets.string(), scene.string());
  (void)pf::ListSceneFiles(assets.string());
  if (errors.empty() && engine.world().LoadNow(0)) {
    for (int i = 0; i < 3; ++i) engine.world().Frame(1.0 / 60.0);
  }
  pf::log::ClearCaptured();
  return 0;
}
