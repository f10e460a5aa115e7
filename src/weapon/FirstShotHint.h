#pragma once
// FirstShotHint: the first time a player starts open-ground level 1, a hint card says how to
// shoot (drag to aim, open the scope, aim a little high at far targets) once the level's pop-up
// has closed, until the first shot, the scope opening or kShowSeconds of real time. It is shown
// once per install: the "FirstShotHintShown" key is written when it appears.
//
// Scene references: `hint` (the card; it takes no presses). Callbacks: Start (hides the card),
// Update (decides at its first frame, then shows and hides).
// Invariants: the card is never shown in another level or scene, nor once the key is 1.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {

class FirstShotHint : public Component {
  PF_COMPONENT(FirstShotHint)
 public:
  ObjectHandle hint;
  static constexpr float kShowSeconds = 15.0f;

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<FirstShotHint>& t) {
    t.Field("hint", &FirstShotHint::hint).Field("pending", &FirstShotHint::pending_);
  }

 private:
  bool decided_ = false;
  bool pending_ = false;  // due, waiting for the pop-up to close
  bool showing_ = false;
  float shownSeconds_ = 0;
  int bulletsAtShow_ = 0;
};

}  // namespace pf
