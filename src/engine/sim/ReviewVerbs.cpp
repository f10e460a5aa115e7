// Scenario verbs of the simulated store review service: what it answers to review-flow requests
// and launches; `expect review requests` and `expect review launches` count the steps taken.
#include "engine/review/ReviewService.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/sim/ReviewSim.h"

namespace pf {

// Compares the name with what ErrorCodeName gives for each listed code, so the spelling is kept in
// one place. The match is exact, letter case included. A code has to be in this list to be found,
// so a new one must be added here too.
std::optional<review::ReviewErrorCode> ReviewErrorCodeFromName(std::string_view name) {
  using review::ReviewErrorCode;
  for (ReviewErrorCode c : {ReviewErrorCode::kNoError, ReviewErrorCode::kStoreUnavailable,
                            ReviewErrorCode::kRequestRefused, ReviewErrorCode::kQuotaExceeded,
                            ReviewErrorCode::kInvalidInfo, ReviewErrorCode::kLaunchFailed,
                            ReviewErrorCode::kInternalError})
    if (name == review::ErrorCodeName(c)) return c;
  return std::nullopt;
}

namespace {

// The words are checked before the device, so a misspelled code is reported as such even without a
// simulated store.
VerbResult Review(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() != 2 || (a[0] != "request" && a[0] != "launch"))
    return VerbResult::Usage("expected request CODE or launch CODE");
  auto code = ReviewErrorCodeFromName(a[1]);
  if (!code) return VerbResult::Usage("unknown review error code '" + a[1] + "'");
  auto* sim = dynamic_cast<ReviewSim*>(&ReviewService::Current().device());
  if (!sim) return VerbResult::Failed("review: no simulated store review service is installed");
  // The first test let only "request" and "launch" through, so the else branch is launch.
  if (a[0] == "request")
    sim->SetRequestAnswer(*code);
  else
    sim->SetLaunchAnswer(*code);
  return VerbResult::Ok();
}

}  // namespace

void AddReviewVerbs(ScenarioVerbs& v) {
  v.Add("review", "review request CODE | review launch CODE (NoError, StoreUnavailable, ...)",
        Review);
  // The counts come from the service and not from ReviewSim, so this subject needs no simulated
  // store. The 2 includes the subject's own name, which makes a[1] the word after "review".
  v.AddExpectSubject({"review", 2, [](ScenarioDriver&, const ScenarioArgs& a, std::string& out) {
                        const ReviewService& s = ReviewService::Current();
                        if (a[1] == "requests") {
                          out = std::to_string(s.requests());
                        } else if (a[1] == "launches") {
                          out = std::to_string(s.launches());
                        } else {
                          return VerbResult::Usage("expected review requests or review launches");
                        }
                        return VerbResult::Ok();
                      }});
}

}  // namespace pf
