/*
 * Gives a hit zone its default reaction: a decay effect at the hit point and, through AddAudio, a
 * separate sound object that outlasts the call.
 */
#include "weapon/AS_BulletHiter.h"

#include "platform/Audio.h"
#include "platform/Scene.h"
#include "weapon/AS_Bullet.h"
#include "weapon/AS_SoundOnHit.h"

namespace pf {

namespace {
constexpr float kSoundObjectSeconds = 3.0f;
}  // namespace

void AS_BulletHiter::Awake() {
  if (!RootObject.valid()) RootObject = gameObject();
}

void AS_BulletHiter::Start() {
  share = RefTo(this);
}

void AS_BulletHiter::OnHit(const RaycastHit& hit, AS_Bullet& bullet) {
  if (!DecayFX.valid()) return;
  ObjectHandle fx = scene::Instantiate(DecayFX, hit.point, Quat::Identity());
  if (!fx.valid()) return;
  // A level bullet flying along (0, 0, 1) gives (0, -1, 1), 45 degrees downwards. A bullet flying
  // straight up gives zero, and the effect keeps its identity rotation.
  const Vec3 facing = bullet.object().forward() - Vec3::Up();
  if (facing.SqrMagnitude() > kEpsilon) fx->SetRotation(Quat::LookRotation(facing));
  scene::Destroy(fx, DecayDuration);
}

void AS_BulletHiter::AddAudio(Vec3 point) {
  ObjectHandle o = scene::CreateObject("SoundHit");
  o->SetPosition(point);
  auto* source = o->AddComponent<AudioSource>();
  source->playOnAwake = false;
  auto* player = o->AddComponent<AS_SoundOnHit>();
  // Source and clips must be in place before the player's Start, which plays nothing without them.
  player->audiosource = RefTo(source);
  player->Sounds = Sounds;
  scene::Destroy(o, kSoundObjectSeconds);
}

}  // namespace pf
