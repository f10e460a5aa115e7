#pragma once
// WebDevice: what carries the engine's web requests (platform/Web.h): the null backend (no
// network), a real HTTP client, or a scripted server. The engine's WebService owns it and calls
// Poll once per frame on the main thread.
#include "platform/Web.h"

namespace pf {

class WebDevice {
 public:
  virtual ~WebDevice() = default;
  virtual const char* name() const = 0;
  // Takes a new request in flight (main thread). The device may finish it at once.
  virtual void Start(const web::RequestHandle& request) = 0;
  // Stops a request in flight; the service then finishes it as aborted.
  virtual void Cancel(const web::RequestHandle& request) = 0;
  // Moves the requests in flight and finishes those that ended (main thread, once per frame).
  virtual void Poll() = 0;
};

// Ends a request whose body went over its maxBytes: logged, body dropped, kDataProcessingError.
void FinishTooLarge(web::Request& request, long status);

}  // namespace pf
