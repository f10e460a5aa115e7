#pragma once
// The look-ahead of a bullet that falls: it walks the ballistic arc from the muzzle in steps of
// about one unit (step time 1 / launch speed) and finds the first hit zone on it. Each step tests
// a one-unit ray from the last point towards the new one, taking the first hit the physics
// library reports whose object is a zone; the walk ends at the first zone or after maxSteps.
//
// PredictFirstZoneBySegments casts that ray at every step. PredictFirstZone returns exactly the
// same answer but casts only where a zone's bounds come within reach of the arc: it walks the
// same points in chunks, asks the physics world once per chunk which zones' bounds the chunk
// touches, and casts the step's ray only where a step's reach overlaps one of them. A ray can only
// hit a collider inside its bounds, so every skipped step is one where the step-by-step walk
// finds no zone either.
#include <functional>

#include "platform/Physics.h"

namespace pf {

struct BallisticShot {
  Vec3 origin;
  Vec3 velocity;  // at launch; its length sets the step time
  Vec3 gravity;   // zero for a bullet without gravity
  Vec3 wind;      // added acceleration, units / s²
  int maxSteps = 6000;
  int layerMask = physics::AllLayersExcept({2});
};

// Whether a hit collider's object is a zone.
using ZoneTest = std::function<bool(ObjectHandle)>;

struct PredictedZone {
  bool found = false;
  int step = 0;  // 1-based step whose ray found the zone
  RaycastHit hit;
  int raysCast = 0;  // work done, for benchmarks
};

PredictedZone PredictFirstZoneBySegments(const BallisticShot& shot, const ZoneTest& isZone);
PredictedZone PredictFirstZone(const BallisticShot& shot, const ZoneTest& isZone);

}  // namespace pf
