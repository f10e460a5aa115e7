#pragma once
// WebService: the platform layer of web requests, owned by the engine. It owns the device (the
// null backend unless the engine definition chose one) and moves the requests in flight once per
// frame on the main thread, after the components' per-frame steps.
//
// Invariants: requests start and finish on the main thread only; a request the game dropped is
// still carried to its end by the device (nothing dangles); the service outlives the world, so
// components destroyed with it may still abort their requests.
#include <memory>
#include <vector>

#include "engine/World.h"
#include "engine/web/WebDevice.h"

namespace pf {

class WebService {
 public:
  WebService() = default;
  ~WebService();
  WebService(const WebService&) = delete;
  WebService& operator=(const WebService&) = delete;

  void Attach(World& world, std::unique_ptr<WebDevice> device);
  // Replaces the device (tests and scenarios serve their own answers).
  void Install(std::unique_ptr<WebDevice> device);
  WebDevice& device() { return *device_; }

  web::RequestHandle Get(const std::string& url, const web::Options& options);
  void Abort(const web::RequestHandle& request);
  // Moves the requests in flight (called once per frame).
  void Poll();
  const web::Addresses& addresses() const { return addresses_; }
  void SetAddresses(web::Addresses a) { addresses_ = std::move(a); }
  // Every address asked for since the engine started, in order (for scenario checks).
  const std::vector<std::string>& requested() const { return requested_; }

  static WebService& Current();

 private:
  std::unique_ptr<WebDevice> device_;
  std::vector<std::string> requested_;
  web::Addresses addresses_;
};

}  // namespace pf
