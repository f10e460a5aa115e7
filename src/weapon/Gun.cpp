/*
 * Fires the gun and does its per-frame work: model sway, scope easing and crosshair. Shoot spawns
 * the bullets, then just changes the cartridge counts and gunState; Update hands that state to
 * RunState in GunStates.cpp, which carries it through cooldown, bolt and reload. The zoom commands
 * set Zooming and IndexZoom, and the next Update moves the view, the lens and the sensitivity to
 * match. Awake has to save the rest pose before FixedUpdate or SetActive uses it.
 */
#include "weapon/Gun.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "level/GameManager.h"
#include "level/GameUI.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "weapon/FPSController.h"

namespace pf {

namespace {

constexpr float kMuzzleFlashSeconds = 3.0f;
constexpr float kCrosshairAlpha = 0.8f;
// The model rests one unit low at creation and when chosen; the sway lifts it into place.
constexpr Vec3 kLowered{0, 1, 0};

float Now() {
  return static_cast<float>(Time::time());
}

}  // namespace

// Operations are looked up by these strings, so changing one breaks the bindings that use it. The
// rest pose is not listed because Awake takes it from the object.
void Gun::Describe(TypeBuilder<Gun>& t) {
  t.Field("Active", &Gun::Active)
      .Field("Bullets", &Gun::Bullets)
      .Field("LifeTimeBullet", &Gun::LifeTimeBullet)
      .Field("Shell", &Gun::Shell)
      .Field("ShellSpawn", &Gun::ShellSpawn)
      .Field("MuzzlePoint", &Gun::MuzzlePoint)
      .Field("MuzzleFX", &Gun::MuzzleFX)
      .Field("NormalCamera", &Gun::NormalCamera)
      .Field("FireRate", &Gun::FireRate)
      .Field("ZoomFOVLists", &Gun::ZoomFOVLists)
      .Field("IndexZoom", &Gun::IndexZoom)
      .Field("Offset", &Gun::Offset)
      .Field("CooldownTime", &Gun::CooldownTime)
      .Field("BoltTime", &Gun::BoltTime)
      .Field("CrosshairImg", &Gun::CrosshairImg)
      .Field("CrosshairSize", &Gun::CrosshairSize)
      .Field("HideGunWhileZooming", &Gun::HideGunWhileZooming)
      .Field("SoundBoltEnd", &Gun::SoundBoltEnd)
      .Field("SoundBoltStart", &Gun::SoundBoltStart)
      .Field("SoundReloadStart", &Gun::SoundReloadStart)
      .Field("SoundReloadEnd", &Gun::SoundReloadEnd)
      .Field("MouseSensitive", &Gun::MouseSensitive)
      .Field("Zooming", &Gun::Zooming)
      .Field("SemiAuto", &Gun::SemiAuto)
      .Field("InfinityAmmo", &Gun::InfinityAmmo)
      .Field("BulletNum", &Gun::BulletNum)
      .Field("Spread", &Gun::Spread)
      .Field("Clip", &Gun::Clip)
      .Field("ClipSize", &Gun::ClipSize)
      .Field("AmmoIn", &Gun::AmmoIn)
      .Field("AmmoPack", &Gun::AmmoPack)
      .Field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom)
      .Field("boltout", &Gun::boltout)
      .Field("timefire", &Gun::timefire)
      .Field("gunState", &Gun::gunState)
      .Field("audiosource", &Gun::audiosource)
      .Field("fovTemp", &Gun::fovTemp)
      .Field("cooldowntime", &Gun::cooldowntime)
      .Field("IdlePose", &Gun::IdlePose)
      .Field("ShootPose", &Gun::ShootPose)
      .Field("ReloadPose", &Gun::ReloadPose)
      .Field("BoltPose", &Gun::BoltPose)
      .Field("FPSmotor", &Gun::FPSmotor)
      .Field("zoomLence", &Gun::zoomLence)
      .Op("Shoot", &Gun::Shoot)
      .Op("ZoomDelta", &Gun::ZoomDelta)
      .Op("ZoomToggle", &Gun::ZoomToggle)
      .Op("Zoom", &Gun::Zoom)
      .Op("Reload", &Gun::Reload)
      .Op("SetActive", &Gun::SetActiveOp)
      .Op("gunfired", &Gun::gunfired);
}

void Gun::Awake() {
  GameObject& self = object();
  rotationTemp = self.localRotation();
  positionTemp = self.localPosition();
  // Lower the model after saving the pose, or FixedUpdate would ease towards the lowered place.
  self.SetLocalPosition(positionTemp - kLowered);
}

void Gun::Start() {
  // The bolt and reload states wait on the clip's normalized time, so the clip has to keep running
  // while the model is hidden.
  if (Animation* a = object().GetComponent<Animation>()) a->animateWhenNotVisible = true;
  if (!FPSmotor.valid())
    if (GameObject* root = object().root().get())
      FPSmotor = RefTo(root->GetComponentInChildren<FPSController>(true));
  Zooming = false;
  if (!audiosource.valid()) audiosource = object().GetRef<AudioSource>();
  // This replaces the value GunHanddle stored, so the view must not be zoomed at this moment:
  // unzooming eases back to whatever is read here.
  if (const Camera* view = NormalCamera.get()) fovTemp = view->fieldOfView;
}

// Closes the scope even when the shot is then refused by the fire rate, the state or an empty
// chamber.
void Gun::Shoot() {
  if (!Active) return;
  if (Zooming) {
    Zooming = false;
    // The lens goes at once: this frame's bullet camera may already draw, at its own field of
    // view, and must not show through a lens still up from before the press.
    if (GameObject* lens = zoomLence.get()) lens->SetActive(false);
    log::Info("Inside-------------2");
  }
  // With FireRate 0.2, a shot at 10.0 s blocks the next until the clock has passed 10.2 s.
  if (!(Now() > timefire + FireRate) || gunState != kReady) return;
  if (AmmoIn >= 1) {
    log::Info("Inside-------------3");
    if (Camera* view = NormalCamera.get())
      for (int i = 0; i < BulletNum; ++i) FireBullet(*view);
    log::Info("Inside-------------4");
    // Lets the coming bolt cycle throw one case; BoltCycle sets it again once it has.
    boltout = false;
    if (Animation* a = object().GetComponent<Animation>()) {
      a->Stop();
      a->Play(ShootPose);
    }
    // One time stamp serves two waits: timefire for FireRate here, cooldowntime for CooldownTime
    // in RunState.
    timefire = cooldowntime = Now();
    if (SemiAuto) {
      if (Shell.valid() && ShellSpawn.valid()) {
        ThrowShell();
        log::Info("Inside-------------6");
      }
      // Semi-automatic guns chamber the next cartridge here and stay ready, skipping the cooldown
      // and bolt states.
      if (Clip >= 1) {
        Clip -= 1;
        AmmoIn = 1;
      } else {
        gunState = kReloadWanted;
      }
    } else {
      // From Clip 30 and AmmoIn 1, the shot leaves the chamber at 0; after the cooldown StartBolt
      // takes Clip to 29, and the end of the bolt cycle sets AmmoIn back to 1.
      AmmoIn -= 1;
      gunState = kCooldown;
      log::Info("Inside-------------5");
    }
  }
  // Overrides the cooldown set above: after the last cartridge the gun goes straight to reloading.
  if (Clip <= 0) gunState = kReloadWanted;
}

void Gun::FireBullet(Camera& view) {
  if (!Bullets.valid()) return;
  const DeviceFacts& screen = Device();
  const Vec3 centre{static_cast<float>(screen.screenWidth / 2),
                    static_cast<float>(screen.screenHeight / 2), 0};
  const GameObject& eye = view.object();
  ObjectHandle bullet =
      scene::Instantiate(Bullets, view.ScreenToWorldPoint(centre), eye.rotation());
  if (!bullet.valid()) return;
  auto scatter = [this] { return static_cast<float>(Random::Range(-Spread, Spread)); };
  const float r1 = scatter(), r2 = scatter(), r3 = scatter();
  // The factor makes Offset and Spread thousandths of the unit forward vector: an Offset.x of 10
  // with a roll of 5 adds 0.015, at most about 0.9 degrees of turn.
  const Vec3 aim = eye.forward() + Vec3{Offset.x + r1, Offset.y + r2, r3} * 0.001f;
  // A vector near zero has no direction to look along, so the bullet then keeps the view's
  // rotation.
  if (aim.SqrMagnitude() > kEpsilon) bullet->SetRotation(Quat::LookRotation(aim));
  scene::Destroy(bullet, LifeTimeBullet);
  if (MuzzleFX.valid() && MuzzlePoint.valid()) {
    ObjectHandle flash =
        scene::Instantiate(MuzzleFX, MuzzlePoint->position(), MuzzlePoint->rotation(), MuzzlePoint);
    scene::Destroy(flash, kMuzzleFlashSeconds);
  }
}

// BoltCycle calls this without checking the two handles, so the test has to be here as well.
void Gun::ThrowShell() {
  if (!Shell.valid() || !ShellSpawn.valid()) return;
  ObjectHandle shell = scene::Instantiate(Shell, ShellSpawn->position(), ShellSpawn->rotation());
  if (!shell.valid()) return;
  if (Rigidbody* body = shell->GetComponent<Rigidbody>()) {
    body->AddForce(ShellSpawn->right() * 2.0f, ForceMode::kForce);
    body->AddTorque(Random::rotationUniform().EulerAngles() * 10.0f, ForceMode::kForce);
  }
  scene::Destroy(shell, 5.0f);
}

void Gun::PlaySound(const std::string& clip) {
  if (clip.empty()) return;
  if (AudioSource* source = audiosource.get()) source->PlayOneShot(clip);
}

void Gun::Update() {
  const Camera* view = NormalCamera.get();
  if (HideGunWhileZooming && view && view->enabled())
    if (FPSController* motor = FPSmotor.get()) motor->HideGun(!Zooming);
  Animation* a = object().GetComponent<Animation>();
  if (!a || !Active) return;
  // Runs before the sensitivity and the scope are set because StartReload may clear Zooming, which
  // both read in this same frame.
  RunState(*a);
  if (FPSController* motor = FPSmotor.get())
    motor->sensitivityXMult = motor->sensitivityYMult =
        Zooming ? MouseSensitiveZoom : MouseSensitive;
  if (Camera* cam = NormalCamera.get()) EaseScope(*cam);
  // The gun's sounds deepen with slow motion but not below half pitch: a time scale of 0.02 gives
  // 0.5.
  if (AudioSource* source = audiosource.get()) source->pitch = std::max(Time::timeScale(), 0.5f);
}

void Gun::EaseScope(Camera& view) {
  if (GameObject* lens = zoomLence.get()) lens->SetActive(Zooming);
  if (Zooming) {
    if (ZoomFOVLists.empty()) return;
    // IndexZoom is a scene value and may lie outside the list, so it is clamped before use.
    const size_t i =
        static_cast<size_t>(std::clamp(IndexZoom, 0, static_cast<int>(ZoomFOVLists.size()) - 1));
    const float f = ZoomFOVLists[i];
    // A narrower view turns more slowly: with MouseSensitive 1, a field of view of 10 gives 0.3.
    // Update has already applied the old value, so a new one takes effect a frame later.
    MouseSensitiveZoom = f * MouseSensitive * 0.3f / 10.0f;
    // Each call closes a tenth of the gap: from 60 towards 10 the view goes to 55, then 50.5.
    view.fieldOfView += (f - view.fieldOfView) / 10.0f;
  } else {
    view.fieldOfView += (fovTemp - view.fieldOfView) / 10.0f;
  }
}

// Eases the model towards the rest pose plus a bob that grows with body speed, which is also what
// raises it after Awake or SetActive lowered it.
void Gun::FixedUpdate() {
  FPSController* motor = FPSmotor.get();
  if (!motor || !Active) return;
  const float speed = motor->BodySpeed();
  const float s = std::min(0.5f * speed, 10.0f);
  // Standing values. At frequency 0 the sine is 0 and the cosine 1, so the bob is a constant lift
  // of 0.015. Speeds from 2 to 4 take the middle band, higher ones the fast band.
  float frequency = 0.0f, amplitude = 0.05f;
  if (s > 2.0f) {
    frequency = 1.4f;
    amplitude = 0.2f;
  } else if (s >= 1.0f) {
    frequency = 1.0f;
    amplitude = 0.1f;
  }
  const float t = static_cast<float>(Time::time());
  const Vec3 bob{std::sin(5 * frequency * t) * 0.2f * amplitude,
                 std::cos(10 * frequency * t) * 0.3f * amplitude, 0};
  GameObject& self = object();
  const float step = Time::fixedDeltaTime();
  // With a fixed step of 0.02 s this covers 8 % of the remaining distance, and the rotation below
  // 6 %.
  self.SetLocalPosition(Vec3::Lerp(self.localPosition(), positionTemp + bob, 4 * step));
  const Vec3 euler = rotationTemp.EulerAngles() +
                     Vec3{motor->rotationDif.x, motor->rotationDif.y, 7 * motor->direction.x};
  self.SetLocalRotation(Quat::Slerp(self.localRotation(), Quat::Euler(euler), 3 * step));
}

void Gun::OnGUI(GuiEvent& e) {
  if (!e.repaint() || !Active || Zooming || CrosshairImg.empty()) return;
  const Camera* view = NormalCamera.get();
  if (!view || !view->enabled()) return;
  const GameManager* controls = GameManager::instance.get();
  if (controls && controls->pausePanel.valid() && controls->pausePanel->activeInHierarchy()) return;
  const GameUI* screens = GameUI::instance.get();
  if (screens && screens->levelPopUp.valid() && screens->levelPopUp->activeInHierarchy()) return;
  const float w = static_cast<float>(Device().screenWidth);
  const float h = static_cast<float>(Device().screenHeight);
  // The rectangle starts at its corner, so half the size is taken off: a 64 pixel crosshair on a
  // 1920 pixel wide screen starts at x 928.
  e.DrawTexture({w * 0.5f - CrosshairSize.x * 0.5f, h * 0.5f - CrosshairSize.y * 0.5f,
                 CrosshairSize.x, CrosshairSize.y},
                CrosshairImg, Color{1, 1, 1, kCrosshairAlpha});
}

// Stops at both ends of the list instead of wrapping. A delta of 0 steps down like a negative one,
// and an empty list leaves index 0 alone.
void Gun::ZoomDelta(int delta) {
  if (!Active) return;
  const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
  if (delta >= 1) {
    if (IndexZoom < last) IndexZoom += 1;
  } else if (IndexZoom > 0) {
    IndexZoom -= 1;
  }
}

// Steps through the magnifications and closes the scope after the last. With three entries and
// index 0, calls give 1, 2, then 0 with the scope closed.
void Gun::ZoomToggle() {
  Zooming = true;
  if (IndexZoom < static_cast<int>(ZoomFOVLists.size()) - 1) {
    IndexZoom += 1;
  } else {
    IndexZoom = 0;
    Zooming = false;
  }
}

void Gun::Zoom() {
  Zooming = !Zooming;
}

// Cartridges still in the gun are dropped, not returned to AmmoPack. Update starts the reload on
// seeing the new state.
void Gun::Reload() {
  if (gunState != kReady) return;
  AmmoIn = 0;
  Clip = 0;
  gunState = kReloadWanted;
}

// Resets the scope and the pose but leaves gunState and the cartridge counts, so a gun comes back
// with the load it was put away with.
void Gun::SetActive(bool on) {
  Active = on;
  GameObject& self = object();
  self.SetActive(on);
  Zooming = false;
  IndexZoom = 0;
  if (GameObject* lens = zoomLence.get()) lens->SetActive(false);  // no Update puts it away
  self.SetLocalPosition(positionTemp - kLowered);
  // Set at once, since EaseScope no longer runs for a gun that is switched off.
  if (Camera* view = NormalCamera.get()) view->fieldOfView = fovTemp;
}

// Shoot does not call this; it is published as an operation to be called by name.
void Gun::gunfired() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->GunFiring();
}

}  // namespace pf
