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
  const std::vector<std::string_view> parts = pf::fuzz::Parts(data, size, 3);
  const fs::path scene = assets / "scenes" / "0-f.json";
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
  // The game's engine as a headless run makes it, preferences in memory.
  pf::Engine engine(pf::app::HeadlessDef(assets.string()));
  const std::vector<std::string> errors = pf::ValidateSceneFile(assets.string(), scene.string());
  (void)pf::ListSceneFiles(assets.string());
  if (errors.empty() && pf::BuildSceneFile(assets.string(), scene.string())) {
    for (int i = 0; i < 3; ++i) engine.world().Frame(1.0 / 60.0);
  }
  return 0;
}
