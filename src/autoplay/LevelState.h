#pragma once
// What the bot reads of a level scene to decide where to drag: the view camera, the gun's state,
// the zones of the level's shown group that a shot can score, and the level's numbers. Reading
// only: nothing here changes the scene.
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Lead.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace pf {
class Camera;
class Gun;
}  // namespace pf

namespace pf::autoplay {

struct LevelNumbers {
  int level = 0;
  int target = 0;
  int score = 0;
  int bulletsLeft = 0;
  bool completed = false;
};
std::optional<LevelNumbers> ReadLevel();

// The camera the player looks through, and the gun.
Camera* ViewCamera();
Gun* PlayerGun();

// The gun and the view camera looked up once, for the several questions the bot asks between two
// frames (the scene changes only while a frame runs).
struct PlayerRig {
  Gun* gun = nullptr;
  Camera* view = nullptr;
};
PlayerRig FindPlayerRig();

// Ready for a shot: the gun has cycled, no bullet-time camera, time runs, the fire button is up
// (without a gun given, the player's is looked up).
bool ReadyToShoot();
bool ReadyToShoot(const Gun* gun);

struct ZoneChoice {
  ObjectHandle zone;
  int points = 0;
  float distance = 0;
  float radius = 0;  // half the zone's middle extent (a board's face, not its thickness)
};
// The zones a shot from the view camera can score now, best first: the most points, then the
// nearest to where the view looks.
std::vector<ZoneChoice> ScorableZones();

// The bullet a shot from the rig's view camera fires now: muzzle, speed, fall, look-ahead, and the
// physics step while the shot is slowed.
BulletModel ShotBullet(const PlayerRig& rig);

// Whether a shot's arc meeting the point `lockOffset` from the zone's centre meets a zone of the
// same target there (the bullet then homes on that point as the target moves); false when it
// passes beside the target, and the bullet would not home at all. It syncs the physics scene with
// the objects' transforms first.
bool LocksOnTarget(ObjectHandle zone, Vec3 lockOffset, const PlayerRig& rig);

// A hash of what a level's play depends on in the scene: the shown group's objects (names, tags,
// layers, active flags, transforms, components) and the level's row of the level table.
uint64_t LevelContentHash(int level);

}  // namespace pf::autoplay
