// The social SDK of our own: it remembers, per engine, whether it was initialised and how often the
// app was activated. Initialisation completes at the start of the next frame, on the main thread.
#include "platform/Social.h"
#include "engine/EngineStores.h"
#include "engine/World.h"

namespace pf::social {

bool IsInitialized() {
  return CurrentSocialStore().initialised;
}

void Init(std::function<void()> onInitComplete) {
  ++CurrentSocialStore().reports.initCalls;
  World::Get().Post([onInitComplete = std::move(onInitComplete)] {
    CurrentSocialStore().initialised = true;
    if (onInitComplete) onInitComplete();
  });
}

void ActivateApp() {
  ++CurrentSocialStore().reports.activations;
}

Reports reports() {
  return CurrentSocialStore().reports;
}

}  // namespace pf::social
