#pragma once
// ReviewService: the engine's in-app review service behind platform/Review.h. It owns the store
// device, asks it for each step's answer and finishes the step at the start of the next frame,
// as a store answering from another process would. It counts the steps for tests and scripts.
// Invariants: main thread only; a launch with missing information never reaches the device.
#include <memory>

#include "engine/review/ReviewDevice.h"

namespace pf {

class World;

class ReviewService {
 public:
  void Attach(World& world, std::unique_ptr<ReviewDevice> device);
  ReviewDevice& device() { return *device_; }
  static ReviewService& Current();

  review::ReviewOperationHandle Request();
  review::ReviewOperationHandle Launch(const review::ReviewInfoHandle& info);

  int requests() const { return requests_; }
  int launches() const { return launches_; }

 private:
  World* world_ = nullptr;
  std::unique_ptr<ReviewDevice> device_ = std::make_unique<NullReview>();
  int requests_ = 0;
  int launches_ = 0;
  int nextInfo_ = 1;
};

}  // namespace pf
