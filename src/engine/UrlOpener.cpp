// The system opener is started with an argument vector (posix_spawnp), never through a shell, so
// no character of the address can be read as a command.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <mutex>
#include <string>
#include <thread>

#include "engine/EngineStores.h"
#include "platform/Log.h"
#include "platform/Url.h"

extern char** environ;

namespace pf {
namespace {

constexpr std::array<std::string_view, 4> kAllowedSchemes = {"http", "https", "mailto", "market"};
constexpr const char* kOpener = "xdg-open";

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool StartSystemOpener(const std::string& address) {
  std::string program = kOpener;
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ) != 0) {
    log::Error("OpenUrl: could not start the system opener");
    return false;
  }
  // Reap the opener when it ends so no zombie stays behind; nothing waits for its result.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

namespace url {

bool SchemeAllowed(std::string_view address) {
  for (char c : address)
    if (std::iscntrl(static_cast<unsigned char>(c))) return false;
  size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon + 1 >= address.size()) return false;
  std::string_view scheme = address.substr(0, colon);
  for (std::string_view allowed : kAllowedSchemes)
    if (EqualsIgnoreCase(scheme, allowed)) return true;
  return false;
}

const std::vector<std::string>& Requests() {
  return CurrentUrlStore().requests;
}

void ClearRequests() {
  UrlStore& s = CurrentUrlStore();
  std::lock_guard lock(s.mutex);
  s.requests.clear();
}

void SetSystemOpener(bool on) {
  UrlStore& s = CurrentUrlStore();
  std::lock_guard lock(s.mutex);
  s.systemOpener = on;
}

}  // namespace url

bool OpenUrl(std::string_view address) {
  if (!url::SchemeAllowed(address)) {
    log::Error("OpenUrl: address refused, scheme not allowed");
    return false;
  }
  UrlStore& s = CurrentUrlStore();
  bool system = false;
  {
    std::lock_guard lock(s.mutex);
    s.requests.emplace_back(address);
    system = s.systemOpener;
  }
  return !system || StartSystemOpener(std::string(address));
}

}  // namespace pf
