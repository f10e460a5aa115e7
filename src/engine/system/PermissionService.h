#pragma once
// PermissionService: the platform's runtime permission requests, owned by the engine. Each
// request takes the next scripted answer, else the default one: granted at once (a platform
// without a permission system, the default), denied, denied for good, or asked: the request waits
// on screen until the player answers it (the window's dialog, or a scenario verb).
//
// Invariants: every request is answered by exactly one of its callbacks, on the main thread at the
// start of a later frame; at most one request waits on screen (a second one is answered denied,
// as a phone refuses a request while its dialog is up).
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/World.h"
#include "platform/Permission.h"

namespace pf {

enum class PermissionAnswer { kGranted, kDenied, kNever, kAsk };
// "granted", "denied", "never" (denied and don't ask again), "ask"
const char* PermissionAnswerName(PermissionAnswer a);
std::optional<PermissionAnswer> PermissionAnswerFromName(std::string_view name);

class PermissionService {
 public:
  void Attach(World& world, PermissionAnswer defaultAnswer);

  void Request(const std::string& name, permission::Callbacks callbacks);
  void QueueAnswer(PermissionAnswer a) { scripted_.push_back(a); }
  void SetDefaultAnswer(PermissionAnswer a) { default_ = a; }

  // The permission whose request waits for the player, if any.
  std::optional<std::string> pending() const;
  // The player answers the waiting request (kGranted, kDenied or kNever); false when none waits.
  bool Answer(PermissionAnswer a);
  int requests() const { return requests_; }

  static PermissionService& Current();

 private:
  struct Waiting {
    std::string name;
    permission::Callbacks callbacks;
  };
  void Deliver(const std::string& name, const permission::Callbacks& callbacks, PermissionAnswer a);

  World* world_ = nullptr;
  PermissionAnswer default_ = PermissionAnswer::kGranted;
  std::deque<PermissionAnswer> scripted_;
  std::optional<Waiting> waiting_;
  int requests_ = 0;
};

// The start-up splash screen: lasts a scripted number of drawn frames (0 by default: none, so it
// is finished at once).
class SplashService {
 public:
  void SetFrames(int frames) { frames_ = frames; }
  void Begin();
  void Draw();
  bool finished() const { return remaining_ == 0; }
  int begun() const { return begun_; }
  int drawn() const { return drawn_; }

  static SplashService& Current();

 private:
  int frames_ = 0;
  int remaining_ = 0;
  int begun_ = 0;
  int drawn_ = 0;
};

}  // namespace pf
