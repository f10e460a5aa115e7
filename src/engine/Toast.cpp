#include "platform/Toast.h"

#include "engine/EngineStores.h"
#include "platform/Time.h"

namespace pf::toast {
namespace {
constexpr size_t kCaptureLimit = 1000;
}  // namespace

bool Show(std::string_view text, int length) {
  ToastStore& s = CurrentToastStore();
  AppendBounded(s.shown, Shown{std::string(text), length}, kCaptureLimit);
  // The phone's short and long toasts last about 2 and 3.5 seconds.
  s.onScreen = std::string(text);
  s.onScreenUntil = Time::realtimeSinceStartup() + (length == kLong ? 3.5 : 2.0);
  return true;
}

const std::vector<Shown>& Captured() {
  return CurrentToastStore().shown;
}
void ClearCaptured() {
  CurrentToastStore().shown.clear();
}

}  // namespace pf::toast
