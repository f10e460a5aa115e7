#pragma once
// The social SDK as the game sees it: whether it is initialised, initialise with a completion
// (run on the main thread at the start of the next frame), and report that the app was activated.
// The calls return nothing the game inspects. Tests and dumps read what was reported.
#include <functional>

namespace pf::social {

bool IsInitialized();
void Init(std::function<void()> onInitComplete);
void ActivateApp();

// What the SDK has been told in this world.
struct Reports {
  int initCalls = 0;
  int activations = 0;
};
Reports reports();

}  // namespace pf::social
