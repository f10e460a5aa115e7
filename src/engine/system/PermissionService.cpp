/*
 * Settles permission requests and counts down the splash screen's frames. A request takes a
 * scripted or default answer, then either parks in waiting_ until Answer is called or goes
 * straight to Deliver, which posts the callback to the world. Attach must come first, since
 * Deliver does nothing without a world.
 */
#include "engine/system/PermissionService.h"

#include <utility>

#include "engine/Engine.h"

namespace pf {

namespace {
// Indexed by the enum's value, so the order and number of names must match PermissionAnswer.
const char* const kAnswerNames[] = {"granted", "denied", "never", "ask"};
}  // namespace

const char* PermissionAnswerName(PermissionAnswer a) {
  return kAnswerNames[static_cast<int>(a)];
}

std::optional<PermissionAnswer> PermissionAnswerFromName(std::string_view name) {
  for (int i = 0; i < 4; ++i)
    if (name == kAnswerNames[i]) return static_cast<PermissionAnswer>(i);
  return std::nullopt;
}

PermissionService& PermissionService::Current() {
  return Engine::Get().permissions();
}

void PermissionService::Attach(World& world, PermissionAnswer defaultAnswer) {
  world_ = &world;
  default_ = defaultAnswer;
}

void PermissionService::Request(const std::string& name, permission::Callbacks callbacks) {
  ++requests_;
  PermissionAnswer a = default_;
  // Each request uses up one scripted answer, in the order queued, even if it ends up denied
  // below.
  if (!scripted_.empty()) {
    a = scripted_.front();
    scripted_.pop_front();
  }
  if (a == PermissionAnswer::kAsk) {
    if (!waiting_) {
      waiting_ = Waiting{name, std::move(callbacks)};
      return;
    }
    // Replacing waiting_ here would lose the first request's callbacks.
    a = PermissionAnswer::kDenied;
  }
  Deliver(name, callbacks, a);
}

std::optional<std::string> PermissionService::pending() const {
  if (!waiting_) return std::nullopt;
  return waiting_->name;
}

bool PermissionService::Answer(PermissionAnswer a) {
  if (!waiting_ || a == PermissionAnswer::kAsk) return false;
  // Moved out before the reset, which destroys the stored request.
  Waiting w = std::move(*waiting_);
  waiting_.reset();
  Deliver(w.name, w.callbacks, a);
  return true;
}

void PermissionService::Deliver(const std::string& name, const permission::Callbacks& callbacks,
                                PermissionAnswer a) {
  if (!world_) return;
  std::function<void(const std::string&)> callback;
  switch (a) {
    case PermissionAnswer::kGranted:
      callback = callbacks.PermissionGranted;
      break;
    case PermissionAnswer::kDenied:
      callback = callbacks.PermissionDenied;
      break;
    case PermissionAnswer::kNever:
    // kAsk does not get this far: Request turns it into a wait or a denial, and Answer rejects it.
    case PermissionAnswer::kAsk:
      callback = callbacks.PermissionDeniedAndDontAskAgain;
      break;
  }
  // The task holds its own copies, because the caller's name and callbacks may be gone when it
  // runs.
  world_->Post([name, callback = std::move(callback)] {
    if (callback) callback(name);
  });
}

SplashService& SplashService::Current() {
  return Engine::Get().splash();
}

void SplashService::Begin() {
  ++begun_;
  // Starting again restarts the countdown; a later SetFrames leaves a running one alone.
  remaining_ = frames_;
}

void SplashService::Draw() {
  if (remaining_ == 0) return;
  --remaining_;
  ++drawn_;
}

namespace permission {
void RequestUserPermission(const std::string& name, Callbacks callbacks) {
  PermissionService::Current().Request(name, std::move(callbacks));
}
}  // namespace permission

namespace splash {
void Begin() {
  SplashService::Current().Begin();
}
void Draw() {
  SplashService::Current().Draw();
}
bool isFinished() {
  return SplashService::Current().finished();
}
}  // namespace splash

}  // namespace pf
