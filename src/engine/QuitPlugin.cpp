#include "platform/QuitPlugin.h"

namespace pf::quitplugin {
namespace {

constexpr size_t kCaptureLimit = 1000;

std::vector<std::string>& Store() {
  static std::vector<std::string> calls;
  return calls;
}

void Record(const char* method) {
  std::vector<std::string>& calls = Store();
  if (calls.size() >= kCaptureLimit) calls.erase(calls.begin());
  calls.emplace_back(method);
}

}  // namespace

void Exit() {
  Record("Instance");
  Record("AN_Exit");
}

const std::vector<std::string>& Captured() {
  return Store();
}
void ClearCaptured() {
  Store().clear();
}

}  // namespace pf::quitplugin
