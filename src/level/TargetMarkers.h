#pragma once
// Small components of the targets' world:
// - upanddownboard: a board that pops up and down on its animator's integer "board", switched by
//   scene events (boardup / boarddown); registers `share` at its first frame;
// - Warning: a warning sign that turns to face the player's camera every frame;
// - BoxHitting: logs what its collider touched;
// - levelcomplete, missioncontroller, PlayerPosition: markers without behaviour.
// Owns: nothing beyond its fields. Callbacks: Start, Update, OnCollisionEnter as named.
#include "platform/Animation.h"
#include "platform/Component.h"

namespace pf {

class upanddownboard : public Component {
  PF_COMPONENT(upanddownboard)
 public:
  static inline Ref<upanddownboard> share;
  Ref<Animator> boardanim;

  void Start() override;
  void boardup();
  void boarddown();

  static void Describe(TypeBuilder<upanddownboard>& t) {
    t.Field("boardanim", &upanddownboard::boardanim)
        .Op("boardup", &upanddownboard::boardup)
        .Op("boarddown", &upanddownboard::boarddown);
  }
};

class Warning : public Component {
  PF_COMPONENT(Warning)
 public:
  void Update() override;
};

class BoxHitting : public Component {
  PF_COMPONENT(BoxHitting)
 public:
  void OnCollisionEnter(const Collision& collision) override;
};

class levelcomplete : public Component {
  PF_COMPONENT(levelcomplete)
};

class missioncontroller : public Component {
  PF_COMPONENT(missioncontroller)
};

class PlayerPosition : public Component {
  PF_COMPONENT(PlayerPosition)
};

}  // namespace pf
