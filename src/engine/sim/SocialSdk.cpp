// The social SDK of the desktop and headless builds: it remembers, per world, whether it was
// initialised and how often the app was activated. Initialisation completes at the next frame.
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/Social.h"

namespace pf::social {
namespace {

struct SocialState : World::FrameStepper {
  bool initialised = false;
  Reports reports;
  void Step() override {}
};

SocialState& State() {
  return World::Get().Stepper<SocialState>();
}

}  // namespace

bool IsInitialized() {
  return State().initialised;
}

void Init(std::function<void()> onInitComplete) {
  ++State().reports.initCalls;
  World::Get().Post([onInitComplete = std::move(onInitComplete)] {
    State().initialised = true;
    if (onInitComplete) onInitComplete();
  });
}

void ActivateApp() {
  ++State().reports.activations;
}

Reports reports() {
  return State().reports;
}

}  // namespace pf::social
