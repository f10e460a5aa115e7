/*
 * Plays a scripted server: Start fixes a request's answer and due time, pending_ holds them, and
 * Poll finishes the requests that have come due. The answer is copied at the start, so serving or
 * clearing an address later does not change a request already in flight.
 */
#include "engine/sim/WebSim.h"

#include <algorithm>

namespace pf {

void WebSim::Start(const web::RequestHandle& request) {
  WebAnswer answer;
  if (const WebAnswer* a = Find(request->url())) {
    answer = *a;
  } else {
    answer.status = 404;
    answer.body = "not found";
  }
  // The wait is capped at the timeout: a delay of 30 with a timeout of 10 comes due after 10
  // seconds, and Poll then ends it as timed out.
  const double wait = std::min(answer.delaySeconds, request->options().timeoutSeconds);
  pending_.push_back({request, std::move(answer), Now() + wait});
}

void WebSim::Cancel(const web::RequestHandle& request) {
  std::erase_if(pending_, [&](const Pending& p) { return p.request == request; });
}

WebAnswer* WebSim::Find(const std::string& url) {
  auto it = answers_.find(url);
  return it == answers_.end() ? nullptr : &it->second;
}

void WebSim::Poll() {
  const double now = Now();
  // Due requests leave pending_ first, so a Start made during Finish cannot disturb this walk.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) {
    web::Request& r = *p.request;
    const WebAnswer& a = p.answer;
    if (a.delaySeconds > r.options().timeoutSeconds) {
      r.Finish(web::Result::kConnectionError, 0, "Operation timed out", "");
    } else if (a.fault == WebAnswer::Fault::kRefused) {
      r.Finish(web::Result::kConnectionError, 0, "Connection refused", "");
    } else if (a.fault == WebAnswer::Fault::kTruncated) {
      r.Finish(web::Result::kDataProcessingError, a.status, "the body arrived incomplete", "");
    } else if (a.body.size() > r.options().maxBytes) {
      FinishTooLarge(r, a.status);
    } else if (a.status >= 400) {
      r.Finish(web::Result::kProtocolError, a.status, "HTTP/1.1 " + std::to_string(a.status),
               a.body);
    } else {
      r.Finish(web::Result::kSuccess, a.status, "", a.body);
    }
  }
}

}  // namespace pf
