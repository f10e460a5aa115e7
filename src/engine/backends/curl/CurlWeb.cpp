/*
 * Runs HTTP requests side by side on one libcurl multi handle without blocking the caller. Start
 * sets up an easy handle and a Transfer for it, but bytes move only while Poll runs, where Receive
 * collects the body. Poll then hands each ended transfer to Finish, which turns libcurl's code and
 * the HTTP status into the request's result. Each easy handle is removed from the multi handle
 * before it is cleaned up.
 */
#include "engine/backends/curl/CurlWeb.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>

namespace pf {

// libcurl holds raw pointers to this object and to its error buffer, so it must stay at one
// address until the easy handle is cleaned up. The list holds it by unique_ptr, so growth of the
// list does not move it.
struct CurlWeb::Transfer {
  web::RequestHandle request;
  CURL* easy = nullptr;
  std::string body;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* p) {
  return static_cast<CURLM*>(p);
}

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<CurlWeb::Transfer*>(user);
  const size_t n = size * count;
  // Catches bodies whose length was not announced. With a limit of 100 and 90 bytes held, a chunk
  // of 20 is refused whole, while one of 10 still fits.
  if (t.body.size() + n > t.request->options().maxBytes) {
    t.tooLarge = true;
    return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR
  }
  t.body.append(data, n);
  return n;
}

}  // namespace

CurlWeb::CurlWeb() {
  static std::once_flag once;
  // Global set-up must come before other libcurl use and is shared by all instances, so it runs
  // once per process.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

CurlWeb::~CurlWeb() {
  for (auto& t : transfers_) {
    curl_multi_remove_handle(Multi(multi_), t->easy);
    curl_easy_cleanup(t->easy);
    // Requests still under way are finished with an error here, so their owners are not left
    // waiting.
    t->request->Finish(web::Result::kConnectionError, 0, "aborted", "");
  }
  transfers_.clear();
  curl_multi_cleanup(Multi(multi_));
}

void CurlWeb::Start(const web::RequestHandle& request) {
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->easy = curl_easy_init();
  // A failed curl_multi_init in the constructor shows up here. The request is then already
  // finished when Start returns.
  if (!t->easy || !multi_) {
    if (t->easy) curl_easy_cleanup(t->easy);
    request->Finish(web::Result::kConnectionError, 0, "the HTTP client could not start", "");
    return;
  }
  CURL* e = t->easy;
  const web::Options& o = request->options();
  curl_easy_setopt(e, CURLOPT_URL, request->url().c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // The platform's trust store decides, for the server and for its name.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // libcurl reads 0 as no time limit, so the value is kept at 1 ms or more: 2.5 s gives 2500, 0 s
  // gives 1.
  const auto timeoutMs = static_cast<long>(std::max(1.0, o.timeoutSeconds * 1000.0));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  // A server that announces a body over the limit is refused before any of it arrives.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "PinecrestFox/1.0");
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
    curl_easy_cleanup(e);
    request->Finish(web::Result::kConnectionError, 0, "the HTTP client could not start", "");
    return;
  }
  transfers_.push_back(std::move(t));
}

// Drops the transfer without calling Finish on the request; one that is unknown or already ended
// is ignored.
void CurlWeb::Cancel(const web::RequestHandle& request) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&](const auto& t) { return t->request == request; });
  if (it == transfers_.end()) return;
  curl_multi_remove_handle(Multi(multi_), (*it)->easy);
  curl_easy_cleanup((*it)->easy);
  transfers_.erase(it);
}

void CurlWeb::Poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* done = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&done));
    // The message does not outlive curl_multi_remove_handle, so its result is copied first.
    const CURLcode code = msg->data.result;
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const auto& t) { return t.get() == done; });
    if (it == transfers_.end()) continue;
    std::unique_ptr<Transfer> t = std::move(*it);
    // Leaves the list before Finish runs, so a Cancel or Start made from there cannot disturb this
    // loop. The easy handle is cleaned up afterwards because Finish still reads the status from
    // it.
    transfers_.erase(it);
    curl_multi_remove_handle(Multi(multi_), t->easy);
    Finish(*t, code);
    curl_easy_cleanup(t->easy);
  }
}

void CurlWeb::Finish(Transfer& t, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  web::Request& r = *t.request;
  // Tested before the general error case, since a refusal by Receive arrives as CURLE_WRITE_ERROR
  // and would otherwise pass for a connection error.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    FinishTooLarge(r, status);
    return;
  }
  if (code == CURLE_PARTIAL_FILE) {
    r.Finish(web::Result::kDataProcessingError, status, "the body arrived incomplete", "");
    return;
  }
  if (code != CURLE_OK) {
    // The buffer stays empty when libcurl has no detail to add, and the generic text for the code
    // is used instead.
    std::string text = t.error[0] ? t.error : curl_easy_strerror(code);
    r.Finish(web::Result::kConnectionError, status, std::move(text), "");
    return;
  }
  // The transfer itself worked, so the body is passed on with the error: a 404 page stays
  // readable. Any lower status, such as 304, counts as success.
  if (status >= 400) {
    r.Finish(web::Result::kProtocolError, status, "HTTP/1.1 " + std::to_string(status),
             std::move(t.body));
    return;
  }
  r.Finish(web::Result::kSuccess, status, "", std::move(t.body));
}

std::unique_ptr<WebDevice> CreateCurlWeb() {
  return std::make_unique<CurlWeb>();
}

}  // namespace pf
