#pragma once
// ShotFeedback: what a player sees and hears of a shot's end. A scoring hit gets a hit marker
// and a rising "+N" at the zone (drawn over whichever camera shows it) and a hole in the board; a
// bullet that meets the scenery raises a puff of dust and leaves a dark mark where it struck.
// Each has its own sound.
//
// Owns: the marks and puffs it made (scene objects, destroyed with the scene or after their
// lifetime) and the list of screen pop-ups. Callbacks: Awake (registers `instance`), Update (ages
// pop-ups and puffs), OnGUI (draws the pop-ups). Scene references: none; the sounds play through
// an AudioSource on the same object when there is one.
// Invariants: a pop-up or puff is drawn only while it is younger than its lifetime; marks on a
// target move with it (they are its children).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace pf {

class ShotFeedback : public Component {
  PF_COMPONENT(ShotFeedback)
 public:
  static inline Ref<ShotFeedback> instance;

  float popupSeconds = 1.4f;
  float puffSeconds = 1.2f;
  float markSeconds = 60.0f;
  std::string hitSound = "hit_marker";
  std::string missSound = "miss_dirt";

  void Awake() override;
  void Update() override;
  void OnGUI(GuiEvent& e) override;

  // A zone scored `points` where the bullet struck it.
  void Scored(Vec3 point, Vec3 normal, ObjectHandle zone, int points);
  // A bullet struck the scenery.
  void StruckScene(Vec3 point, Vec3 normal, ObjectHandle what);

  // How many pop-ups and puffs are showing (for tests and scenarios).
  int popupsShowing() const { return static_cast<int>(popups_.size()); }
  int puffsShowing() const { return static_cast<int>(puffs_.size()); }

  static void Describe(TypeBuilder<ShotFeedback>& t);

 private:
  struct Popup {
    Vec3 point;
    std::string text;
    float ageSeconds = 0;
  };
  struct Puff {
    ObjectHandle object;
    float ageSeconds = 0;
    float size = 1;
  };
  void PlaySound(const std::string& clip);
  ObjectHandle Mark(Vec3 point, Vec3 normal, ObjectHandle parent, float size, Color color);

  std::vector<Popup> popups_;
  std::vector<Puff> puffs_;
};

}  // namespace pf
