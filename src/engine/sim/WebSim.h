#pragma once
// WebSim: a scripted web server for scenarios and tests. Each address answers with what was
// served for it (a body, from text or a file) or with a fault; an address nobody scripted
// answers 404. Answers come at the next Poll, or after `delaySeconds` of the game's real time
// (a slow server: past the request's timeout it ends as a timed-out connection).
//
// Owns: the script and the requests in flight. Callbacks: none (the web service polls it on the
// main thread). Invariant: the same script gives the same answers in the same frames.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/web/WebDevice.h"

namespace pf {

struct WebAnswer {
  enum class Fault { kNone, kRefused, kTruncated };
  long status = 200;
  std::string body;
  Fault fault = Fault::kNone;
  double delaySeconds = 0;
};

class WebSim final : public WebDevice {
 public:
  const char* name() const override { return "scripted"; }
  void Start(const web::RequestHandle& request) override;
  void Cancel(const web::RequestHandle& request) override;
  void Poll() override;

  void Serve(const std::string& url, WebAnswer answer) { answers_[url] = std::move(answer); }
  // The answer scripted for an address (nullptr when none).
  WebAnswer* Find(const std::string& url);
  void Clear() { answers_.clear(); }
  void SetRealTime(std::function<double()> realSeconds) { realSeconds_ = std::move(realSeconds); }

 private:
  struct Pending {
    web::RequestHandle request;
    WebAnswer answer;
    double due = 0;
  };
  double Now() const { return realSeconds_ ? realSeconds_() : 0; }

  std::map<std::string, WebAnswer> answers_;
  std::vector<Pending> pending_;
  std::function<double()> realSeconds_;
};

}  // namespace pf
