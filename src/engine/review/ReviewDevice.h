#pragma once
// ReviewDevice: the store behind the review service (engine/review/ReviewService.h): the null
// backend (no store on this device) or the scriptable simulator. Main thread only.
#include "platform/Review.h"

namespace pf {

class ReviewDevice {
 public:
  virtual ~ReviewDevice() = default;
  virtual const char* name() const = 0;
  // The answer to a review-flow request and to a launch.
  virtual review::ReviewErrorCode Request() = 0;
  virtual review::ReviewErrorCode Launch() = 0;
};

// No store app: every request fails with kStoreUnavailable.
class NullReview final : public ReviewDevice {
 public:
  const char* name() const override { return "null"; }
  review::ReviewErrorCode Request() override { return review::ReviewErrorCode::kStoreUnavailable; }
  review::ReviewErrorCode Launch() override { return review::ReviewErrorCode::kStoreUnavailable; }
};

}  // namespace pf
