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

std::string AddressProblem(std::string_view address) {
  // Addresses are ASCII (anything else percent-encoded): a raw byte above 0x7f could spell a
  // line break (U+0085, U+2028) or a direction or invisible mark (U+202E, U+200B) that makes the
  // address read differently from what it opens.
  for (char c : address)
    if (static_cast<unsigned char>(c) >= 0x80) return "not plain ASCII";
  if (address.size() >= 7 && EqualsIgnoreCase(address.substr(0, 7), "mailto:")) {
    const size_t query = address.find('?');
    if (query != std::string_view::npos) {
      std::string_view rest = address.substr(query + 1);
      while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view field = rest.substr(0, amp);
        const std::string_view key = field.substr(0, field.find('='));
        // A mail program may attach a file of the device to the message.
        if (EqualsIgnoreCase(key, "attach") || EqualsIgnoreCase(key, "attachment"))
          return "a mail address with an attachment";
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
      }
    }
  }
  return "";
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
  if (std::string problem = url::AddressProblem(address); !problem.empty()) {
    log::Error("OpenUrl: address refused, " + problem);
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
