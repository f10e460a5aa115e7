#pragma once
// ScopeSight: what the scope shows besides the scene. While the scope is open it keeps the lens
// as wide as the screen's short side, draws range marks below the cross at the hold-over angles
// of fixed distances (so they stay true at every magnification: their offsets follow the view's
// field of view), and writes the magnification and the distance to what lies under the cross at
// the lens's edge.
//
// A mark for distance d sits atan(drop / d) below the cross, drop = g/2 * (d / v)^2 for the
// bullet's muzzle speed v and gravity g: put a target at that distance on its mark and the
// bullet falls onto it.
//
// Scene references: `view` (the zoomed camera), `lens` (the lens image's rect, shown while the
// gun looks through the scope), `dial` (shown while the lens is). Callbacks: Update (lens
// size, distance under the cross), OnGUI (marks and readout).
// Invariants: nothing is drawn while the scope is closed; every mark inside the lens is drawn at
// its true offset at every magnification (crowded marks as short fine ticks); only their labels
// are thinned out, the farthest first, so no two labels overlap.
#include <optional>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Physics.h"
#include "platform/UI.h"

namespace pf {

// One range mark as the lens draws it.
struct RangeMark {
  float distance = 0;  // units
  float below = 0;     // pixels below the cross
  bool fine = false;   // crowded by the mark above: drawn as a short tick
  bool labelled = false;
};

class ScopeSight : public Component {
  PF_COMPONENT(ScopeSight)
 public:
  Ref<Camera> view;
  Ref<RectTransform> lens;
  ObjectHandle dial;  // the zoom dial's on-screen stand-in, shown with the lens
  std::vector<float> markDistances{100, 150, 200, 250, 300, 350, 400};
  float muzzleVelocity = 790;
  float unzoomedFov = 60;

  void Update() override;
  void OnGUI(GuiEvent& e) override;

  // Degrees below the cross of the mark for `distance` (units).
  float HoldOverDegrees(float distance) const;
  // Pixels below the screen's centre of a point `degrees` below the view's axis.
  static float OffsetPixels(float degrees, float fovDegrees, float screenHeight);
  // The marks inside a lens of `lensRadius` pixels at field of view `fovDegrees`.
  std::vector<RangeMark> LayOutMarks(float fovDegrees, float screenHeight, float lensRadius) const;
  bool ScopeOpen() const;
  // The distance to what lies under the cross, 0 when nothing does.
  float rangeUnderCross() const { return range_; }

  static void Describe(TypeBuilder<ScopeSight>& t);

 private:
  float range_ = 0;
  std::vector<RaycastHit> hits_;
  // What the lens drew last: the marks laid out from these inputs, and the readout's text.
  struct MarkInputs {
    float fov, screenHeight, lensRadius, gravity, muzzleVelocity;
  };
  struct MarkLayout {
    MarkInputs inputs;
    std::vector<float> distances;
    std::vector<RangeMark> marks;
    std::vector<std::string> labels;  // "" for a mark without a label
  };
  struct Readout {
    float magnification;
    int metres;  // -1: nothing under the cross
    std::string text;
  };
  std::optional<MarkLayout> layout_;
  std::optional<Readout> readout_;
};

}  // namespace pf
