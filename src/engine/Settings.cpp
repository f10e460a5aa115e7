// The game's settings, held by the current engine.
#include "platform/Settings.h"
#include "platform/Application.h"

#include "engine/Engine.h"
#include "platform/Log.h"

namespace pf {

ApplicationFacts& Application() {
  return Engine::Get().application();
}

namespace settings {

std::string Text(std::string_view key) {
  Engine& e = Engine::Get();
  auto it = e.settings().find(std::string(key));
  if (it != e.settings().end()) return it->second;
  if (e.missingSettings().insert(std::string(key)).second)
    log::Error("Setting \"" + std::string(key) + "\" is not set");
  return {};
}

}  // namespace settings
}  // namespace pf
