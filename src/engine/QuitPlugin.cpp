/*
 * Records each exit under the two method names "Instance" and "AN_Exit" in the current quit store,
 * then asks the app to quit if that store's endsGame is set.
 */
#include "platform/QuitPlugin.h"

#include "engine/EngineStores.h"
#include "platform/Services.h"

namespace pf::quitplugin {
namespace {

constexpr size_t kCaptureLimit = 1000;

void Record(const char* method) {
  AppendBounded(CurrentQuitStore().calls, std::string(method), kCaptureLimit);
}

}  // namespace

void Exit() {
  Record("Instance");
  Record("AN_Exit");
  if (CurrentQuitStore().endsGame) app::Quit();
}

const std::vector<std::string>& Captured() {
  return CurrentQuitStore().calls;
}
void ClearCaptured() {
  CurrentQuitStore().calls.clear();
}

}  // namespace pf::quitplugin
