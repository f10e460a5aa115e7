#include "platform/Toast.h"

namespace pf::toast {
namespace {

constexpr size_t kCaptureLimit = 1000;

std::vector<Shown>& Store() {
  static std::vector<Shown> shown;
  return shown;
}

}  // namespace

bool Show(std::string_view text, int length) {
  std::vector<Shown>& s = Store();
  if (s.size() >= kCaptureLimit) s.erase(s.begin());
  s.push_back(Shown{std::string(text), length});
  return true;
}

const std::vector<Shown>& Captured() {
  return Store();
}
void ClearCaptured() {
  Store().clear();
}

}  // namespace pf::toast
