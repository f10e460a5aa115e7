#pragma once
// What one frame draws, gathered from the world before any GL call: the cameras in drawing order,
// the lights and the visible meshes. Plain data, so the gathering is tested headless and the GL
// side only ever sees this.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/gl/Mat4.h"
#include "platform/Math.h"

namespace pf::render {

struct CameraView {
  Vec3 position;
  Quat rotation;
  float fieldOfViewDegrees = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  float depth = 0;         // lower draws first
  bool clearColor = true;  // false: keep what earlier cameras drew
  bool drawSky = true;     // with clearColor: the sky's gradient, else the flat background
  bool clearDepth = true;  // false: draw into the depth earlier cameras left
  Color background{0.45f, 0.62f, 0.85f, 1};
  // Viewport as fractions of the screen (x, y from bottom-left, width, height).
  float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
  int cullingMask = -1;  // layers it draws
};

struct LightInfo {
  enum class Kind { kDirectional, kPoint, kSpot } kind = Kind::kDirectional;
  Vec3 position;
  Vec3 direction{0, -1, 0};  // where it shines
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
};

struct MeshItem {
  std::string mesh;  // a MeshBuilder name
  Mat4 model;
  Mat4 normal;
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};  // added after lighting
  std::string texture;         // empty: none
  bool unlit = false;          // emissive things (muzzle flash, trails, lamps) ignore the lights
  int layer = 0;
  // Where the mesh's group stands: its object's parent (the object itself at the top). Opaque
  // meshes are ordered by this point's distance, so the parts of one model (the nested rings of a
  // board, stripes on a road) keep their scene order and the later one still wins where they
  // touch.
  Vec3 groupOrigin;
  // The group itself (its parent's handle index; 0: a mesh of its own, bound to no other).
  uint32_t group = 0;
};

struct RenderScene {
  std::vector<CameraView> cameras;  // sorted by depth
  std::vector<LightInfo> lights;
  Color ambient{0.35f, 0.37f, 0.42f, 1};
  std::vector<MeshItem> items;
};

}  // namespace pf::render
