/*
 * Asks the store device at once but finishes the operation in a closure posted to the world, so
 * the caller has its handle before the result arrives. Attach must come first, since both steps
 * post to world_.
 */
#include "engine/review/ReviewService.h"

#include "engine/Engine.h"
#include "engine/World.h"

namespace pf {

using review::ReviewErrorCode;

void ReviewService::Attach(World& world, std::unique_ptr<ReviewDevice> device) {
  world_ = &world;
  // A null device keeps the one already installed, NullReview at first.
  if (device) device_ = std::move(device);
}

ReviewService& ReviewService::Current() {
  return Engine::Get().review();
}

review::ReviewOperationHandle ReviewService::Request() {
  ++requests_;
  auto op = std::make_shared<review::ReviewOperation>();
  ReviewErrorCode code = device_->Request();
  review::ReviewInfoHandle info;
  if (code == ReviewErrorCode::kNoError) info = std::make_shared<review::ReviewInfo>(nextInfo_++);
  // The closure shares ownership of the operation, so it can finish even if the caller drops its
  // handle.
  world_->Post([op, code, info] { op->Finish(code, info); });
  return op;
}

review::ReviewOperationHandle ReviewService::Launch(const review::ReviewInfoHandle& info) {
  auto op = std::make_shared<review::ReviewOperation>();
  ReviewErrorCode code = ReviewErrorCode::kInvalidInfo;
  if (info) {
    // Counts only launches that reach the device, whereas requests_ counts every request.
    ++launches_;
    code = device_->Launch();
  }
  world_->Post([op, code] { op->Finish(code, nullptr); });
  return op;
}

}  // namespace pf
