#pragma once
// KnobMoving: the scope's zoom dial. Held and dragged down it turns clockwise and steps the
// magnification up, dragged up it turns back and steps it down; each 10-degree band of the dial
// fires one step when the dial enters it and re-arms the band it came from.
// Owns: the held flag, the pointer position of the last turn, the armed band keys and the band
// last stepped into. Callbacks: Start (log), Update (pointer press on and release of its
// collider); the turning routine runs once per frame while held.
// Invariant: the dial turns only between 300 and 350 degrees (a frame's turn past either end).
#include <vector>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace pf {

class KnobMoving : public Component {
  PF_COMPONENT(KnobMoving)
 public:
  bool moveKnob = false;
  Vec3 ip;
  Ref<Camera> fpsCamera;
  // The camera that draws the dial (the gun's): a press is tested along its ray, since the view
  // camera's field of view changes with the magnification.
  Ref<Camera> pressCamera;
  // The dial's stand-in on the screen while the scope is open (the gun and its dial are not
  // drawn then); a press on it grabs the dial as well.
  ObjectHandle scopeDial;
  std::vector<int> keys;
  int prevKey = 0;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp();

  void zooming(int key);
  void zoomingReduce(int key);

  // The key of the band a clockwise turn ends in, or -1 outside the bands.
  static int StepUpKey(float angle);
  // The key of the band a turn back ends in, or -1 outside the bands.
  static int StepDownKey(float angle);

  static void Describe(TypeBuilder<KnobMoving>& t) {
    t.Field("moveKnob", &KnobMoving::moveKnob)
        .Field("ip", &KnobMoving::ip)
        .Field("fpsCamera", &KnobMoving::fpsCamera)
        .Field("pressCamera", &KnobMoving::pressCamera)
        .Field("scopeDial", &KnobMoving::scopeDial)
        .Field("keys", &KnobMoving::keys)
        .Field("prevKey", &KnobMoving::prevKey)
        .Op("zooming", &KnobMoving::zooming)
        .Op("zoomingReduce", &KnobMoving::zoomingReduce);
  }

 private:
  Routine knobMoving();
  // Fires the band if it is armed; `step` is +1 or -1.
  void FireBand(int key, int step);
  bool PointerOnKnob() const;
};

}  // namespace pf
