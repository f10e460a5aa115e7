/*
 * Turns a dial by dragging and converts its angle into zoom steps. Update watches the pointer and
 * starts knobMoving on a press; the routine rotates the dial each frame, finds the ten-degree band
 * it stands in and passes it to FireBand, which sends one step up or down to the input controller.
 * moveKnob keeps the routine alive, and ip holds the pointer position of the last turn.
 */
#include "weapon/KnobMoving.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "weapon/FPSInputControllerMobile.h"

namespace pf {

namespace {

constexpr float kTurnDegreesPerSecond = 70.0f;
constexpr float kTurnsClockwiseFrom = 300.0f;
constexpr float kTurnsBackBelow = 350.0f;

Vec3 Pointer() {
  const Vec2 p = Input::mousePosition();
  return {p.x, p.y, 0};
}

}  // namespace

// Angle 345 gives key 1 and exactly 340 gives key 2; outside the bands the result is -1.
int KnobMoving::StepUpKey(float a) {
  // Bands (lower, upper], from 340-350 (key 1) down to 280-290 (key 7).
  for (int key = 1; key <= 7; ++key) {
    const float upper = 350.0f - 10.0f * static_cast<float>(key - 1);
    if (a > upper - 10.0f && a <= upper) return key;
  }
  return -1;
}

// The lower edge belongs to the band here, so exactly 340 gives key 0.
int KnobMoving::StepDownKey(float a) {
  // Bands [lower, upper), from 280-290 (key 6) up to 340-350 (key 0).
  for (int key = 6; key >= 0; --key) {
    const float lower = 280.0f + 10.0f * static_cast<float>(6 - key);
    if (a >= lower && a < lower + 10.0f) return key;
  }
  return -1;
}

void KnobMoving::Start() {
  log::Info("inside KnobMoving start");
}

bool KnobMoving::PointerOnKnob() const {
  if (const GameObject* dial = scopeDial.get(); dial && dial->activeInHierarchy()) {
    const Vec2 p = Input::mousePosition();
    // Walks up the parents so that a press on a child of the dial counts too.
    for (const GameObject* g = ui::ElementAt(p).get(); g; g = g->parent().get())
      if (g == dial) return true;
  }
  const Camera* gunView = pressCamera.get();
  const Camera* view = gunView && gunView->enabled() ? gunView : Camera::main();
  if (!view) return false;
  const Ray ray = view->ScreenPointToRay(Pointer());
  RaycastHit hit;
  return physics::Raycast(ray.origin, ray.direction, physics::kInfinity, physics::kAllLayers,
                          &hit) &&
         hit.gameObject == gameObject();
}

void KnobMoving::Update() {
  // The engine reports presses on colliders to nobody, so the dial watches the pointer itself.
  if (!moveKnob && Input::GetMouseButtonDown(0) && PointerOnKnob()) {
    OnMouseDown();
  } else if (moveKnob && Input::GetMouseButtonUp(0)) {
    OnMouseUp();
  }
}

void KnobMoving::OnMouseDown() {
  log::Info("inside OnMouseDown()");
  // Both moveKnob and ip must be set before the routine starts, as its loop tests the one and
  // compares with the other.
  moveKnob = true;
  if (FPSInputControllerMobile* controls = FPSInputControllerMobile::instance.get())
    controls->panning = false;
  ip = Pointer();
  StartRoutine(knobMoving());
}

void KnobMoving::OnMouseUp() {
  log::Info("inside OnMouseUp()");
  moveKnob = false;
}

Routine KnobMoving::knobMoving() {
  while (moveKnob) {
    log::Info("inside IEnumerator knobMoving()");
    const Vec3 p = Pointer();
    GameObject& self = object();
    const float a = self.localEulerAngles().z;
    // A frame of 0.02 s turns the dial 1.4 degrees, however far the pointer moved.
    const float turn = kTurnDegreesPerSecond * Time::deltaTime();
    if (p.y < ip.y && a >= kTurnsClockwiseFrom) {
      self.Rotate({0, 0, -turn});
      const int key = StepUpKey(self.localEulerAngles().z);
      if (key >= 0) zooming(key);
      // Moved only after a turn, so a pointer held still stops the dial. At an end stop ip stays
      // put, and the pointer must pass it again to turn back.
      ip = p;
    } else if (p.y > ip.y && a < kTurnsBackBelow) {
      self.Rotate({0, 0, turn});
      const int key = StepDownKey(self.localEulerAngles().z);
      if (key >= 0) zoomingReduce(key);
      ip = p;
    }
    co_await wait::NextFrame();
  }
}

// Makes a band fire once on entry: the fired band leaves keys and the previous one returns. After
// band 1 fires, further frames in it do nothing, and firing band 2 arms band 1 again.
void KnobMoving::FireBand(int key, int step) {
  const bool armed = std::find(keys.begin(), keys.end(), key) != keys.end();
  // An absent key looks up as 0, so band 0 is always armed.
  const int found = armed ? key : 0;
  if (found != key) return;
  keys.push_back(prevKey);
  prevKey = key;
  // Band 0 can get here without being in the list, hence the check before erasing.
  if (auto it = std::find(keys.begin(), keys.end(), key); it != keys.end()) keys.erase(it);
  if (FPSInputControllerMobile* controls = FPSInputControllerMobile::instance.get())
    controls->lenceZooming(step);
}

void KnobMoving::zooming(int key) {
  FireBand(key, 1);
}

void KnobMoving::zoomingReduce(int key) {
  FireBand(key, -1);
}

}  // namespace pf
