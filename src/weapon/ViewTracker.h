#pragma once
// ViewTracker: holds the player's view on a moving object, as a player keeps the crosshair on a
// target, for the scenario driver's `track` verb. Each frame after the view controller's own step
// it turns the view straight onto where the object is going (no smoothing, which would leave the
// view behind a mover), optionally held over for the bullet's fall. The `fire` verb disables it
// after the shot, and it disables itself once the object is gone.
// Owns: nothing beyond its fields. Callbacks: LateUpdate. Invariants: lives on the view
// controller's object, one at most (a new track retargets and enables it).
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace pf {

class ViewTracker : public Component {
  PF_COMPONENT(ViewTracker)
 public:
  // What to follow: an object path, or "PATH:Class.field[/CHILD]" for the object a component's
  // object field holds (a spawner's current target) or a descendant of it.
  std::string target;
  float holdUp = 0;          // units above the object
  bool holdForDrop = false;  // hold over by the bullet's fall instead

  // How far ahead of a mover the view is held, in frames of its last frame's motion: the shot's
  // arc is laid a few frames behind the view. Measured on the shipped gun and bullet at 60 frames
  // a second, 6 to 8 frames put the arc on a sliding zone; 7 is the middle.
  static constexpr int kLeadFrames = 7;

  // The object `spec` names, or a null handle.
  static ObjectHandle Resolve(const std::string& spec);
  // Turns the view so the line from its camera meets `point`; false without a view controller.
  static bool AimView(Vec3 point, bool snap);

  void LateUpdate() override;
  // Turns the view onto the target once; false when the target is gone.
  bool Step();

 private:
  std::optional<Vec3> last_;
};

}  // namespace pf
