#pragma once
// The store's in-app review service as the game sees it: two asynchronous steps, each finishing
// on the main thread at the start of a later frame.
//     auto request = review::RequestReviewFlow();
//     co_await wait::Until([request] { return request->isDone(); });
//     if (request->error() != review::ReviewErrorCode::kNoError) ...   // a code, never an
//     exception auto launch = review::LaunchReviewFlow(request->info());
// The game never learns whether the player rated: a launch that finishes without error only says
// the dialog's course ended.
#include <memory>

namespace pf::review {

enum class ReviewErrorCode {
  kNoError,
  kStoreUnavailable,  // no store app on the device, or it cannot be reached
  kRequestRefused,    // the store refused this app's request
  kQuotaExceeded,     // the store shows its dialog only so often
  kInvalidInfo,       // launched without review information from a request
  kLaunchFailed,      // the dialog could not be shown
  kInternalError,
};
// "NoError", "StoreUnavailable", "RequestRefused", "QuotaExceeded", "InvalidInfo",
// "LaunchFailed", "InternalError"
const char* ErrorCodeName(ReviewErrorCode code);

// What a successful request hands to the launch; opaque to the game.
class ReviewInfo {
 public:
  explicit ReviewInfo(int serial) : serial_(serial) {}
  int serial() const { return serial_; }

 private:
  int serial_;
};
using ReviewInfoHandle = std::shared_ptr<const ReviewInfo>;

class ReviewOperation {
 public:
  bool isDone() const { return done_; }
  ReviewErrorCode error() const { return error_; }
  // The review information of a successful request (null otherwise, and for launches).
  const ReviewInfoHandle& info() const { return info_; }

  // Called by the engine's review service when the step ends; later calls are ignored.
  void Finish(ReviewErrorCode error, ReviewInfoHandle info) {
    if (done_) return;
    done_ = true;
    error_ = error;
    info_ = std::move(info);
  }

 private:
  bool done_ = false;
  ReviewErrorCode error_ = ReviewErrorCode::kNoError;
  ReviewInfoHandle info_;
};
using ReviewOperationHandle = std::shared_ptr<ReviewOperation>;

// Step 1: ask the store for a review flow.
ReviewOperationHandle RequestReviewFlow();
// Step 2: show the store's review dialog with the information of step 1.
ReviewOperationHandle LaunchReviewFlow(const ReviewInfoHandle& info);

}  // namespace pf::review
