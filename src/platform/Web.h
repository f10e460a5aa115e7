#pragma once
// Web requests as the game sees them: a GET of an address that finishes on the main thread.
//
// Get() starts the request at once and returns its handle; the engine moves every request in
// flight once per frame, so a routine waits for it with
//     web::RequestHandle request = web::Get(url);
//     const web::Request* r = request.get();
//     co_await wait::Until([r] { return r->isDone(); });
// and then reads result(), responseCode(), error() and body(). A body larger than the request's
// `maxBytes` is dropped and the request ends with kDataProcessingError. A request that has not
// finished within `timeoutSeconds` of real time ends with kConnectionError.
//
// Without a network backend installed (the default) every request ends at the next frame with
// kConnectionError.
#include <cstddef>
#include <memory>
#include <string>

namespace pf::web {

enum class Result {
  kInProgress,
  kSuccess,
  kConnectionError,      // no connection, refused, timed out, certificate refused
  kProtocolError,        // the server answered with an error status (400 and above)
  kDataProcessingError,  // the body was too large or arrived incomplete
};
// "InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError"
const char* ResultName(Result r);

struct Options {
  double timeoutSeconds = 10.0;
  std::size_t maxBytes = std::size_t{1} << 20;
};

class Request {
 public:
  Request(std::string url, Options options) : url_(std::move(url)), options_(options) {}

  const std::string& url() const { return url_; }
  const Options& options() const { return options_; }
  bool isDone() const { return result_ != Result::kInProgress; }
  Result result() const { return result_; }
  bool succeeded() const { return result_ == Result::kSuccess; }
  // The HTTP status (0 when no answer arrived).
  long responseCode() const { return responseCode_; }
  // What went wrong, in words ("" on success).
  const std::string& error() const { return error_; }
  const std::string& body() const { return body_; }

  // Called by the engine's web service when the request ends; later calls are ignored.
  void Finish(Result result, long responseCode, std::string error, std::string body) {
    if (isDone() || result == Result::kInProgress) return;
    result_ = result;
    responseCode_ = responseCode;
    error_ = std::move(error);
    body_ = std::move(body);
  }

 private:
  std::string url_;
  Options options_;
  Result result_ = Result::kInProgress;
  long responseCode_ = 0;
  std::string error_;
  std::string body_;
};

using RequestHandle = std::shared_ptr<Request>;

RequestHandle Get(const std::string& url, const Options& options = {});
// Stops a request in flight; it ends with kConnectionError "aborted".
void Abort(const RequestHandle& request);

// The addresses the game talks to or opens, from the settings file (assets/settings/web.json):
// every one is an http or https address, except feedbackEmail (a mail address).
struct Addresses {
  // Scheme and host of the promotion server, without a trailing '/'.
  std::string promotionServer = "https://promo.pinecrestfox.example.com";
  std::string socialPage = "https://social.example.com/tallowgrove";
  std::string microblogPage = "https://microblog.example.com/tallowgrove";
  std::string termsPage = "https://pinecrestfox.example.com/p/terms-and-conditions.html";
  std::string privacyPage =
      "https://pinecrestfox.example.com/p/privacy-this-privacy-policy-governs.html";
  std::string feedbackEmail = "feedback@tallowgrove.example.com";
  // The store's web site: a game's page is its "/store/apps/details?id=" + package id.
  std::string storeWebsite = "https://store.example.com";
  // What the internet check asks for: any answer means the network works.
  std::string internetProbe = "https://pinecrestfox.example.com/generate_204";
};
const Addresses& Settings();

}  // namespace pf::web
