/*
 * Drives the pop-up boards' animator, turns warning signs towards the camera and logs collisions.
 */
#include "level/TargetMarkers.h"

#include <string>

#include "level/GameUI.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"

namespace pf {

void upanddownboard::Start() {
  // With several boards in a scene, `share` ends up at the one that started last.
  share = RefTo(this);
  boardanim = object().GetRef<Animator>();
}

void upanddownboard::boardup() {
  if (Animator* a = boardanim.get()) a->SetInteger("board", 1);
}

void upanddownboard::boarddown() {
  if (Animator* a = boardanim.get()) a->SetInteger("board", 0);
}

void Warning::Update() {
  const GameUI* ui = GameUI::instance.get();
  // Without a level screen or its camera the sign keeps its present rotation.
  if (!ui || !ui->fpsCamera.valid()) return;
  object().LookAt(ui->fpsCamera->position());
}

void BoxHitting::OnCollisionEnter(const Collision& collision) {
  const GameObject* other = collision.gameObject.get();
  log::Info("Other" + (other ? other->name() : std::string()));
}

}  // namespace pf
