#pragma once
// Gun: the rifle the player holds. Turns a fire command into a bullet from the centre of the
// view, runs its shoot, bolt and reload animations as a small state machine, counts cartridges,
// spends the level's bullet at 90 % of the bolt cycle after a shot, eases the view camera's field
// of view to the scope's magnification, sways and bobs the model and draws the crosshair.
// Owns: its cartridge counts, the state (`gunState`: 0 ready, 1 cooldown after a shot, 2 bolt
// cycle, 3 reload wanted, 4 reloading), the scope state and the rest pose of the model.
// Callbacks: Awake (rest pose), Start (view controller, sound, field of view), Update (states,
// sensitivity, scope), FixedUpdate (sway and bob), OnGUI (crosshair).
// Invariants: nothing happens while not `Active`; without an Animation component the gun does
// nothing each frame; the chamber is filled only at the end of a bolt cycle.
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {

class FPSController;

class Gun : public Component {
  PF_COMPONENT(Gun)
 public:
  enum State { kReady = 0, kCooldown = 1, kBolt = 2, kReloadWanted = 3, kReloading = 4 };

  bool Active = true;
  ObjectHandle Bullets;
  float LifeTimeBullet = 5.0f;
  ObjectHandle Shell;
  ObjectHandle ShellSpawn;
  ObjectHandle MuzzlePoint;
  ObjectHandle MuzzleFX;
  Ref<Camera> NormalCamera;
  float FireRate = 0.2f;
  std::vector<float> ZoomFOVLists;
  int IndexZoom = 0;
  Vec2 Offset;
  float CooldownTime = 0.8f;
  float BoltTime = 0.35f;
  std::string CrosshairImg;
  // The crosshair texture's size in pixels (textures are named, so their size is a scene value).
  Vec2 CrosshairSize{64, 64};
  bool HideGunWhileZooming = true;
  std::string SoundBoltEnd, SoundBoltStart, SoundReloadStart, SoundReloadEnd;
  float MouseSensitive = 1.0f;
  bool Zooming = false;
  bool SemiAuto = false;
  bool InfinityAmmo = true;
  int BulletNum = 1;
  int Spread = 0;
  int Clip = 30;
  int ClipSize = 30;
  int AmmoIn = 1;
  int AmmoPack = 90;
  float MouseSensitiveZoom = 0.5f;
  bool boltout = false;
  float timefire = 0.0f;
  int gunState = kReady;
  Ref<AudioSource> audiosource;
  float fovTemp = 60.0f;
  float cooldowntime = 0.0f;
  Quat rotationTemp;
  Vec3 positionTemp;
  std::string IdlePose = "Idle", ShootPose = "Shoot", ReloadPose = "Reload", BoltPose = "Bolt";
  Ref<FPSController> FPSmotor;
  ObjectHandle zoomLence;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnGUI(GuiEvent& e) override;

  void Shoot();
  void ZoomDelta(int delta);
  void ZoomToggle();
  void Zoom();
  void Reload();
  void OffsetAdjust(Vec2 d) { Offset += d; }
  void SetActive(bool on);
  void gunfired();

  static void Describe(TypeBuilder<Gun>& t);

 private:
  void RunState(Animation& a);
  void StartBolt(Animation& a);
  void BoltCycle(Animation& a);
  void StartReload(Animation& a);
  void Reloading(Animation& a);
  void SpendLevelBullet();
  void FireBullet(Camera& view);
  void ThrowShell();
  void PlaySound(const std::string& clip);
  void EaseScope(Camera& view);
  void SetActiveOp(int on) { SetActive(on != 0); }
};

}  // namespace pf
