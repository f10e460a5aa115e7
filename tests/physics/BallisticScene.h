#pragma once
// A level-like scene for the ballistic look-ahead: a wide ground, and 40 targets from 40 to 1444
// units away, each a board with an inner board and a heart (the zones), on a post (scenery),
// some behind a zone on the ignored layer 2; and a table of shots at and past them. Shared by the
// equality test and the benchmark, so both run the same table.
#include <cmath>
#include <string>
#include <vector>

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "weapon/BallisticPrediction.h"

namespace pf::ballistic_scene {

inline constexpr int kTargets = 40;
inline constexpr float kMuzzleSpeed = 790.0f;
inline const Vec3 kMuzzle{0, 1.6f, 0};

struct NamedShot {
  std::string name;
  BallisticShot shot;
};

inline bool IsZone(ObjectHandle o) {
  if (!o.valid()) return false;
  const std::string& t = o->tag();
  return t.rfind("board", 0) == 0 || t.rfind("heart", 0) == 0;
}

inline Vec3 TargetPosition(int i) {
  float distance = 40.0f + 36.0f * i;
  float yaw = (-30.0f + static_cast<float>((i * 37) % 60)) * kDeg2Rad;
  return {std::sin(yaw) * distance, 1.0f + 3.0f * (i % 5), std::cos(yaw) * distance};
}

// Built with append: g++ 12 warns falsely (-Wrestrict) on operator+ of short strings.
inline std::string Name(const char* prefix, int i, const char* suffix = "") {
  std::string out(prefix);
  out.append(std::to_string(i)).append(suffix);
  return out;
}

inline ObjectHandle Child(const std::string& name, ObjectHandle parent, Vec3 local,
                          const std::string& tag, int layer = 0) {
  ObjectHandle o = scene::CreateObject(name, parent);
  o->SetLocalPosition(local);
  o->SetTag(tag);
  o->SetLayer(layer);
  return o;
}

inline void Build() {
  ObjectHandle ground = Child("Ground", {}, {}, "scene");
  ground->SetLocalScale({300, 1, 300});
  ground->AddComponent<MeshCollider>()->mesh = "Plane";
  for (int i = 0; i < kTargets; ++i) {
    Vec3 p = TargetPosition(i);
    ObjectHandle target = Child(Name("Target", i), {}, p, "Untagged");
    target->LookAt({kMuzzle.x, p.y, kMuzzle.z});
    target->Rotate({0, 180, 0});  // its forward points away from the player
    Child("Board", target, {}, "board5")->AddComponent<BoxCollider>()->size = {2, 2, 0.1f};
    Child("Inner", target, {}, "board10")->AddComponent<BoxCollider>()->size = {1, 1, 0.12f};
    Child("Heart", target, {0.6f, 0.6f, -0.1f}, "heart7")->AddComponent<SphereCollider>()->radius =
        0.25f;
    auto* post =
        Child("Post", target, {0, -p.y / 2 - 0.5f, 0}, "scene")->AddComponent<BoxCollider>();
    post->size = {0.2f, p.y - 1.0f, 0.2f};
    if (i % 7 == 3) {
      Child("Ignored", target, {0, 0, -2}, "board50", 2)->AddComponent<BoxCollider>()->size = {
          3, 3, 0.1f};
    }
  }
}

inline BallisticShot Aimed(Vec3 at, Vec3 gravity, Vec3 wind = {}) {
  Vec3 d = at - kMuzzle;
  float flight = d.Magnitude() / kMuzzleSpeed;
  // Aim above the mark by the fall over the flight time.
  Vec3 aim = d - gravity * (0.5f * flight * flight) - wind * (0.5f * flight * flight);
  BallisticShot s;
  s.origin = kMuzzle;
  s.velocity = aim.Normalized() * kMuzzleSpeed;
  s.gravity = gravity;
  s.wind = wind;
  return s;
}

inline std::vector<NamedShot> Shots() {
  const Vec3 g{0, -9.81f, 0};
  std::vector<NamedShot> out;
  for (int i = 0; i < kTargets; ++i) {
    Vec3 p = TargetPosition(i);
    out.push_back({Name("t", i, "_center"), Aimed(p, g)});
    if (i % 4 == 0) {
      Vec3 right = Vec3::Cross(Vec3::Up(), (p - kMuzzle).Normalized()).Normalized();
      out.push_back({Name("t", i, "_heart"), Aimed(p + right * 0.6f + Vec3{0, 0.6f, 0}, g)});
      out.push_back({Name("t", i, "_edge"), Aimed(p + right * 0.98f, g)});
      out.push_back({Name("t", i, "_wind"), Aimed(p, g, {0.8f, 0, 0.3f})});
      out.push_back({Name("t", i, "_wide"), Aimed(p + right * 3.0f, g)});
    }
  }
  auto straight = [&](const char* name, Vec3 dir, Vec3 gravity) {
    BallisticShot s;
    s.origin = kMuzzle;
    s.velocity = dir.Normalized() * kMuzzleSpeed;
    s.gravity = gravity;
    out.push_back({name, s});
  };
  straight("sky_up10", {0, 0.18f, 1}, g);
  straight("sky_up2", {0.2f, 0.035f, 1}, g);
  straight("ground_short", {0.1f, -0.05f, 1}, g);
  straight("behind", {0, 0.02f, -1}, g);
  straight("between_no_gravity", {0.53f, 0, 1}, {});
  straight("level_no_gravity", {0, 0, 1}, {});
  return out;
}

}  // namespace pf::ballistic_scene
