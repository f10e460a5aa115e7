/*
 * Moves objects along point paths, spins them or swings them, a step per Update. Both path walkers
 * share one helper that returns the distance measured before the move, so an arrival is noticed on
 * a later frame than the move that completes it.
 */
#include "level/PathMotions.h"

#include <cmath>

#include "level/ShotReport.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace pf {

namespace {

// Moves the object towards the point by at most speed x frame time; the distance from where it
// stood to the point, or a negative value when the point is gone.
float MoveTowardsPoint(GameObject& o, ObjectHandle point, float speed) {
  if (!point.valid()) return -1.0f;
  const Vec3 target = point->position();
  const Vec3 start = o.position();
  // MoveTowards does not overshoot, so the object can land exactly on the point and a later call
  // can measure zero.
  o.SetPosition(Vec3::MoveTowards(start, target, speed * Time::deltaTime()));
  return Vec3::Distance(start, target);
}

}  // namespace

bool pathmove::Step() {
  if (path.size() < 2 || currentpoint < 0 || static_cast<size_t>(currentpoint) >= path.size())
    return false;
  const float d = MoveTowardsPoint(object(), path[static_cast<size_t>(currentpoint)], speed);
  if (d < 0) return false;
  currentdistence = d;
  return true;
}

void pathmove::Update() {
  const int points = static_cast<int>(path.size());
  // Step must run before the comparison, since it refreshes currentdistence; a false result leaves
  // the old distance unused.
  if (forward && Step() && currentdistence == 0) {
    currentpoint += 1;
    // With three points the index goes from 2 to 3, then back to 1 as the direction flips. The
    // reverse block below then runs in the same frame.
    if (currentpoint == points) {
      currentpoint = points - 2;
      forward = false;
      reverse = true;
    }
  }
  if (reverse && Step() && currentdistence <= reachdist) {
    const int before = currentpoint;
    currentpoint -= 1;
    // Point 0 ends the way back. The index stays at 0, so the way out first closes the remaining
    // gap to that point.
    if (before <= 0) {
      currentpoint = 0;
      forward = true;
      reverse = false;
    }
  }
}

void pathmoveloop::Update() {
  if (ShotReport::InFlight()) return;
  if (path.empty()) return;
  if (pathposiion < 0 || static_cast<size_t>(pathposiion) >= path.size()) pathposiion = 0;
  const float d = MoveTowardsPoint(object(), path[static_cast<size_t>(pathposiion)], speed);
  // A negative distance means the point is gone, so the index waits.
  if (d < 0 || d > reacheddist) return;
  pathposiion += 1;
  if (static_cast<size_t>(pathposiion) >= path.size()) pathposiion = 0;
}

void straightrotation::Update() {
  object().Rotate(Vec3{0, 0, speed}, true);
}

void MovePendulum::Start() {
  const Vec3 e = object().localEulerAngles();
  qStart = Quat::Euler(e.x, e.y, angle);
  qEnd = Quat::Euler(e.x, e.y, -angle);
}

void MovePendulum::Update() {
  startTime += Time::deltaTime();
  // The quarter-turn offset makes the factor 1 at time zero, which selects qEnd; pi / speed
  // seconds later it is 0, which selects qStart.
  const float factor = (std::sin(startTime * speed + kPi / 2) + 1) / 2;
  object().SetLocalRotation(Quat::Lerp(qStart, qEnd, factor));
}

}  // namespace pf
