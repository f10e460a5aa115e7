// The non-scoring camera presets, slot by slot: what each leaves on the action camera and the time
// scale after Shoot, FirstDetected, TargetDetected and TargetHited, the lines they log, and what
// they log when the scene has no action camera; and the field table scenes fill.
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "weapon/AP_FastHit.h"
#include "weapon/AP_HitSlowPreset.h"
#include "weapon/AP_SlowHitPreset.h"
#include "weapon/AP_Slowmotion.h"
#include "weapon/AS_ActionCamera.h"
#include "weapon/AS_Bullet.h"

namespace pf::test {
namespace {

// Each table row holds a way to add one preset, the camera state expected after each of four
// slots, and the log lines expected with and without a camera. The first test calls the slots in
// bullet order on one camera and formats its fields after each call, so a line also carries what
// earlier slots left behind. The second test repeats the calls on an object that has no camera.
// The third checks the type's field table instead of its behaviour. Captured log lines are drained
// before the slots run, which keeps set-up output out of the comparison.
std::string Text(Vec3 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%g,%g,%g)", v.x, v.y, v.z);
  return buf;
}

std::string NameOf(ObjectHandle o) {
  // The handle is tested before it is followed, so a camera with nothing to look at prints
  // "look=-" in the expected lines.
  return o.valid() ? o->name() : std::string("-");
}

// The camera state a preset can change, as one comparable line.
std::string State(const AS_ActionCamera& c) {
  char buf[128];
  // %g rounds to six significant digits and drops trailing zeros, so the float 9.9f reads "9.9"
  // and 1.0f reads "1"; the table can then be compared as exact text. The three scale numbers are
  // the target, its duration and the time scale in force right now.
  std::snprintf(buf, sizeof buf, "fov=%g follow=%d act=%d det=%d hit=%d scale=%g/%g/%g time=%g ",
                c.FOVTarget, c.Follow, c.InAction, c.Detected, c.HitTarget, c.timeScaleTarget,
                c.SlowTimeDuration, Time::timeScale(), c.TimeDuration);
  return buf + std::string("look=") + NameOf(c.ObjectLookAt) + Text(c.lookAtPosition) +
         " at=" + Text(c.object().position()) + " hitAt=" + Text(c.PositionHit);
}

std::vector<std::string> TakeLog() {
  std::vector<std::string> lines;
  for (const LogLine& l : log::Captured()) lines.push_back(l.text);
  // Clearing here makes each call return just the lines logged since the previous one.
  log::ClearCaptured();
  return lines;
}

struct PresetCase {
  const char* name;
  // Adds the row's preset to the given object and hands it back as the base type, so the test
  // bodies need not know which class they run.
  std::function<AS_ActionPreset*(ObjectHandle)> add;
  // After Shoot, FirstDetected, TargetDetected and TargetHited.
  std::vector<std::string> states;
  // The lines of all four slots together, in the order they were logged; a silent slot leaves no
  // gap, so the list doesn't tell which slot wrote a line.
  std::vector<std::string> logs;
  // Covers five calls, because the run without a camera also ends with OnBulletDestroy.
  std::vector<std::string> logsWithoutCamera;
};

// googletest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of dumping the bytes of the struct.
void PrintTo(const PresetCase& c, std::ostream* os) {
  *os << c.name;
}

template <class P>
std::function<AS_ActionPreset*(ObjectHandle)> Adds() {
  // The explicit return type converts the P pointer to the base pointer, giving the rows one
  // common function type.
  return [](ObjectHandle o) -> AS_ActionPreset* { return o->AddComponent<P>(); };
}

class CameraPresetTest : public WeaponTest, public ::testing::WithParamInterface<PresetCase> {
 protected:
  // A bullet facing +x (so its right is -z) at (1,2,3), and a zone at (10,2,3).
  void Shot() {
    bullet = w.Create("Bullet");
    bullet->SetPosition({1, 2, 3});
    bullet->SetEulerAngles({0, 90, 0});
    bulletComponent = bullet->AddComponent<AS_Bullet>();
    bulletComponent->SetEnabled(false);
    ObjectHandle z = Target("Zone", {10, 2, 3}, true, "board10");
    zone = z->GetComponent<AS_BulletHiter>();
  }

  ObjectHandle bullet;
  AS_Bullet* bulletComponent = nullptr;
  AS_BulletHiter* zone = nullptr;
};

TEST_P(CameraPresetTest, EachSlotMovesTheCameraAsItsTableSays) {
  const PresetCase& c = GetParam();
  ObjectHandle camObject = w.Create("ActionCamera");
  camObject->SetPosition({0, 5, -10});
  camObject->AddComponent<Camera>()->SetEnabled(false);
  auto* cam = camObject->AddComponent<AS_ActionCamera>();
  AS_ActionPreset* preset = c.add(camObject);
  cam->ActionPresets = {RefTo(preset)};
  w.Frame();
  // Must come before the slots: the expected camera positions lie exactly 5 units from the point
  // or zone, such as z = 3 - 5 = -2.
  cam->LengthMult = 1.0f;  // so SetPositionDistance stands Length (5) back along the view
  Shot();
  TakeLog();
  // Placed 0.1 short of the zone's own x of 10, so the expected text shows which of the two a slot
  // used: "at=(10,2,-2)" comes from the zone, "at=(9.9,2,-2)" from this point.
  const Vec3 point{9.9f, 2, 3};
  std::vector<std::string> states;
  // No frame runs between the slots, so each state shows what the slot itself wrote. That is why a
  // row can have a new scale target, as in "scale=0.5/0.3/1", while the time scale in force is
  // still 1.
  preset->Shoot(bullet);
  states.push_back(State(*cam));
  preset->FirstDetected(*bulletComponent, *zone, point);
  states.push_back(State(*cam));
  preset->TargetDetected(*bulletComponent, *zone, point);
  states.push_back(State(*cam));
  preset->TargetHited(*bulletComponent, *zone, point);
  states.push_back(State(*cam));
  EXPECT_EQ(states, c.states);
  EXPECT_EQ(TakeLog(), c.logs);
}

TEST_P(CameraPresetTest, WithoutACameraNothingButTheMissingCameraLinesHappen) {
  const PresetCase& c = GetParam();
  // The preset gets an object of its own with no action camera on it, and its ActionCam field is
  // left unset.
  AS_ActionPreset* preset = c.add(w.Create("Presets"));
  w.Frame();
  Shot();
  TakeLog();
  preset->Shoot(bullet);
  preset->FirstDetected(*bulletComponent, *zone, {9.9f, 2, 3});
  preset->TargetDetected(*bulletComponent, *zone, {9.9f, 2, 3});
  preset->TargetHited(*bulletComponent, *zone, {9.9f, 2, 3});
  preset->OnBulletDestroy();
  // Fewer lines than calls is expected: FastHit logs one for the five calls and Slowmotion none,
  // so an added or repeated message fails here too.
  EXPECT_EQ(TakeLog(), c.logsWithoutCamera);
  // HitSlowPreset and SlowHitPreset change the running time scale when they have a camera; without
  // one it has to stay at 1, or the game would be left slowed with nothing to restore it.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_P(CameraPresetTest, ScenesSeeTheCameraAndTheOffsetOnly) {
  const PresetCase& c = GetParam();
  AS_ActionPreset* preset = c.add(w.Create("Presets"));
  const TypeInfo& t = preset->type();
  // Ties the row's name to the class name, so a new row must use the class name without its "AP_"
  // prefix.
  EXPECT_EQ(t.name, std::string("AP_") + c.name);
  // ASSERT rather than EXPECT, since the lines below index both entries and would read past the
  // end of a shorter table.
  ASSERT_EQ(t.fields.size(), 2u);
  EXPECT_EQ(t.fields[0].name, "ActionCam");
  EXPECT_EQ(t.fields[0].refType, "AS_ActionCamera");
  EXPECT_EQ(t.fields[1].name, "ZoomMulti");
  EXPECT_EQ(t.fields[1].kind, FieldKind::kFloat);
  // The table yields an untyped address inside this instance; the cast to float matches the kind
  // checked just above. The value read is the default, as nothing has set it.
  EXPECT_FLOAT_EQ(*static_cast<float*>(t.fields[1].address(*preset)), 1.0f);
  ASSERT_EQ(t.ops.size(), 1u);
  EXPECT_EQ(t.ops[0].name, "OnBulletDestroy");
}

// Shoot of the muzzle-watching presets: a narrow view from where the bullet starts.
const char* kMuzzle =
    "fov=20 follow=0 act=0 det=0 hit=0 scale=1/2/1 time=2 look=-(0,0,0) at=(1,2,3) hitAt=(0,0,0)";
// FirstDetected of the same presets: a short slow motion, the zone's root looked at.
const char* kShortSlow =
    "fov=20 follow=0 act=0 det=1 hit=0 scale=0.5/0.3/1 time=2 look=-(0,0,0) at=(1,2,3) "
    "hitAt=(0,0,0)";

// In each row the states build on one another: act=1 set by TargetDetected is still there after
// TargetHited unless the slot clears it, as Slowmotion does with det. HitSlowPreset and
// SlowHitPreset change the running time scale along with the target (0.02/3/0.02), while FastHit
// and Slowmotion leave it at 1. Slowmotion's camera at (-1,2,2) equals the bullet's (1,2,3) moved
// 2 back along its +x facing and 1 to its right, which is -z.
INSTANTIATE_TEST_SUITE_P(
    Presets, CameraPresetTest,
    ::testing::Values(
        PresetCase{"FastHit",
                   Adds<AP_FastHit>(),
                   {kMuzzle, kShortSlow,
                    "fov=20 follow=0 act=1 det=1 hit=0 scale=0.2/0.2/1 time=2 look=Zone(0,0,0) "
                    "at=(10,2,-2) hitAt=(0,0,0)",
                    "fov=60 follow=0 act=1 det=1 hit=1 scale=0.2/0.2/1 time=2 look=-(0,0,0) "
                    "at=(10,2,-2) hitAt=(9.9,2,3)"},
                   {"Target Is There...", ">>>Zone", "Fast Hit..."},
                   {"No canera5"}},
        PresetCase{
            "HitSlowPreset",
            Adds<AP_HitSlowPreset>(),
            {kMuzzle, kShortSlow,
             "fov=35 follow=0 act=1 det=1 hit=0 scale=0.02/3/0.02 time=3 look=-(9.9,2,3) "
             "at=(9.9,2,-2) hitAt=(0,0,0)",
             "fov=35 follow=0 act=1 det=1 hit=1 scale=0.03/2/0.03 time=3 look=-(9.9,2,3) "
             "at=(9.9,2,-2) hitAt=(9.9,2,3)"},
            {"Target Is There...", "Target Hitted...3", "Target Is There...", "Target Hitted...2"},
            {"No Camera4", "NO Camera3"}},
        PresetCase{"SlowHitPreset",
                   Adds<AP_SlowHitPreset>(),
                   {kMuzzle, kShortSlow,
                    "fov=35 follow=0 act=1 det=1 hit=0 scale=0.02/3/0.02 time=3 look=-(9.9,2,3) "
                    "at=(9.9,2,-2) hitAt=(0,0,0)",
                    "fov=35 follow=0 act=1 det=1 hit=1 scale=0.01/3/0.01 time=3 look=-(9.9,2,3) "
                    "at=(9.9,2,-2) hitAt=(9.9,2,3)"},
                   {"Cam Slow Motion....", "Target Is There...", "Target detected....",
                    "Target Is There...", "Target Hitted...."},
                   {"No Camera4"}},
        PresetCase{"Slowmotion",
                   Adds<AP_Slowmotion>(),
                   {"fov=20 follow=0 act=0 det=0 hit=0 scale=1/2/1 time=2 look=-(0,0,0) "
                    "at=(0,5,-10) hitAt=(0,0,0)",
                    "fov=20 follow=1 act=0 det=1 hit=0 scale=0.1/1/1 time=2 look=-(0,0,0) "
                    "at=(-1,2,2) hitAt=(0,0,0)",
                    "fov=20 follow=1 act=0 det=1 hit=0 scale=0.1/1/1 time=2 look=-(0,0,0) "
                    "at=(-1,2,2) hitAt=(0,0,0)",
                    "fov=60 follow=0 act=0 det=0 hit=1 scale=0.1/1/1 time=2 look=-(0,0,0) "
                    "at=(-1,2,2) hitAt=(9.9,2,3)"},
                   {},
                   {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pf::test
