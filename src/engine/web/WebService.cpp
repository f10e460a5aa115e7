/*
 * Hands web requests to whichever device is installed and lets that device carry them to their
 * end. Get records the address and starts the request, Poll moves it on each frame through a
 * stepper registered with the world, and Abort ends it early. The free functions in the web
 * namespace forward to the service of the running engine. Attach or Install has to come before the
 * first Get, Abort or Poll, because the device pointer starts out null.
 */
#include "engine/web/WebService.h"

#include "engine/Engine.h"
#include "engine/backends/null/NullWeb.h"
#include "platform/Log.h"

namespace pf {

namespace {
// Moves the current engine's requests once a frame.
struct WebStepper final : World::FrameStepper {
  void Step() override {
    // With no current engine the step does nothing.
    if (Engine* e = Engine::Current()) e->web().Poll();
  }
};
}  // namespace

WebService::~WebService() = default;

void FinishTooLarge(web::Request& request, long status) {
  const std::string text =
      "body larger than " + std::to_string(request.options().maxBytes) + " bytes";
  // Logged before finishing, so the log line precedes whatever the finished request sets off.
  log::Error("Web request " + request.url() + ": " + text + ", dropped");
  request.Finish(web::Result::kDataProcessingError, status, text, "");
}

void WebService::Attach(World& world, std::unique_ptr<WebDevice> device) {
  Install(std::move(device));
  world.Stepper<WebStepper>();
}

void WebService::Install(std::unique_ptr<WebDevice> device) {
  // A null device selects the null backend, so device_ is set after each install.
  device_ = device ? std::move(device) : std::make_unique<NullWeb>();
}

web::RequestHandle WebService::Get(const std::string& url, const web::Options& options) {
  auto request = std::make_shared<web::Request>(url, options);
  // Recorded before the start, since the device may finish the request at once; the handle
  // returned may therefore already be done.
  requested_.push_back(url);
  device_->Start(request);
  return request;
}

void WebService::Abort(const web::RequestHandle& request) {
  // A finished request keeps its result; aborting it again, or aborting a null handle, has no
  // effect.
  if (!request || request->isDone()) return;
  // The device lets go first, then the request is finished here with status 0 and an empty body.
  device_->Cancel(request);
  request->Finish(web::Result::kConnectionError, 0, "aborted", "");
}

void WebService::Poll() {
  device_->Poll();
}

WebService& WebService::Current() {
  return Engine::Get().web();
}

namespace web {

const char* ResultName(Result r) {
  switch (r) {
    case Result::kInProgress:
      return "InProgress";
    case Result::kSuccess:
      return "Success";
    case Result::kConnectionError:
      return "ConnectionError";
    case Result::kProtocolError:
      return "ProtocolError";
    case Result::kDataProcessingError:
      return "DataProcessingError";
  }
  // Reached just for a value outside the enum.
  return "InProgress";
}

RequestHandle Get(const std::string& url, const Options& options) {
  return WebService::Current().Get(url, options);
}

const Addresses& Settings() {
  return WebService::Current().addresses();
}

void Abort(const RequestHandle& request) {
  WebService::Current().Abort(request);
}

}  // namespace web
}  // namespace pf
