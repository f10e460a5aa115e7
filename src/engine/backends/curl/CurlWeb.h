#pragma once
// CurlWeb: web requests over HTTP and HTTPS on libcurl's multi interface.
//
// Owns: the multi handle and one easy handle per request in flight (released when the request
// ends, is cancelled, or the device is destroyed). Callbacks: none of its own; the engine's web
// service calls Poll once per frame on the main thread, which moves every transfer as far as it
// can without waiting (curl_multi_perform) and finishes the requests that ended
// (curl_multi_info_read).
// Invariants: nothing blocks the frame; certificates are checked as the platform's trust store
// says (peer and host name); only http and https are spoken, redirects included; a body over the
// request's maxBytes is dropped (logged) and the request ends with kDataProcessingError; the
// request's timeout is real time from its start.
#include <memory>
#include <vector>

#include "engine/web/WebDevice.h"

namespace pf {

class CurlWeb final : public WebDevice {
 public:
  CurlWeb();
  ~CurlWeb() override;
  CurlWeb(const CurlWeb&) = delete;
  CurlWeb& operator=(const CurlWeb&) = delete;

  const char* name() const override { return "curl"; }
  void Start(const web::RequestHandle& request) override;
  void Cancel(const web::RequestHandle& request) override;
  void Poll() override;

  size_t inFlight() const { return transfers_.size(); }

  struct Transfer;

 private:
  void Finish(Transfer& t, int curlCode);

  void* multi_ = nullptr;  // CURLM*, kept opaque so the header needs no libcurl
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

// The device for an engine definition (`def.web = CreateCurlWeb`).
std::unique_ptr<WebDevice> CreateCurlWeb();

}  // namespace pf
