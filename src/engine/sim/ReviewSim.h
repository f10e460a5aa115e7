#pragma once
// ReviewSim: a store of our own for the review service, scripted by scenario verbs and tests:
// what it answers to review-flow requests and to launches (NoError until told otherwise; an
// answer stays until it is changed).
#include <optional>
#include <string_view>

#include "engine/review/ReviewDevice.h"

namespace pf {

class ReviewSim final : public ReviewDevice {
 public:
  const char* name() const override { return "simulated"; }
  review::ReviewErrorCode Request() override { return request_; }
  review::ReviewErrorCode Launch() override { return launch_; }

  void SetRequestAnswer(review::ReviewErrorCode code) { request_ = code; }
  void SetLaunchAnswer(review::ReviewErrorCode code) { launch_ = code; }

 private:
  review::ReviewErrorCode request_ = review::ReviewErrorCode::kNoError;
  review::ReviewErrorCode launch_ = review::ReviewErrorCode::kNoError;
};

// The code of a name as ErrorCodeName gives it ("QuotaExceeded"), or none.
std::optional<review::ReviewErrorCode> ReviewErrorCodeFromName(std::string_view name);

}  // namespace pf
