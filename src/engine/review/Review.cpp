// The platform's review calls, served by the current engine's review service.
#include "platform/Review.h"
#include "engine/review/ReviewService.h"

namespace pf::review {

// The switch has no default, so a compiler can warn when a new code lacks a name; a value outside
// the enum falls through to InternalError.
const char* ErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::kNoError:
      return "NoError";
    case ReviewErrorCode::kStoreUnavailable:
      return "StoreUnavailable";
    case ReviewErrorCode::kRequestRefused:
      return "RequestRefused";
    case ReviewErrorCode::kQuotaExceeded:
      return "QuotaExceeded";
    case ReviewErrorCode::kInvalidInfo:
      return "InvalidInfo";
    case ReviewErrorCode::kLaunchFailed:
      return "LaunchFailed";
    case ReviewErrorCode::kInternalError:
      return "InternalError";
  }
  return "InternalError";
}

ReviewOperationHandle RequestReviewFlow() {
  return ReviewService::Current().Request();
}

// The info should come from a finished request; a null handle still yields an operation, which
// finishes with kInvalidInfo.
ReviewOperationHandle LaunchReviewFlow(const ReviewInfoHandle& info) {
  return ReviewService::Current().Launch(info);
}

}  // namespace pf::review
