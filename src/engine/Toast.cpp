#include "platform/Toast.h"

#include "engine/EngineStores.h"

namespace pf::toast {
namespace {
constexpr size_t kCaptureLimit = 1000;
}  // namespace

bool Show(std::string_view text, int length) {
  AppendBounded(CurrentToastStore().shown, Shown{std::string(text), length}, kCaptureLimit);
  return true;
}

const std::vector<Shown>& Captured() {
  return CurrentToastStore().shown;
}
void ClearCaptured() {
  CurrentToastStore().shown.clear();
}

}  // namespace pf::toast
