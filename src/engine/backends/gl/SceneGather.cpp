/*
 * Flattens the world's components into the plain lists a frame is drawn from. One pass over the
 * world turns each enabled camera, light, mesh renderer and line renderer into entries of the
 * output, with lines split into stretched cylinders. Sorting the cameras and working out the
 * ambient light come after the pass, because they need the complete camera list and the summed
 * directional light.
 */
#include "engine/backends/gl/SceneGather.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Render.h"

namespace pf::render {
namespace {

void AddSegment(RenderScene& out, Vec3 a, Vec3 b, float width, Color color, int layer) {
  Vec3 d = b - a;
  float length = d.Magnitude();
  // Points that nearly coincide give no direction, and the division by `length` below would blow
  // up.
  if (length < 1e-5f) return;
  MeshItem item;
  item.mesh = "cylinder";
  Quat q = Quat::FromToRotation(Vec3::Up(), d / length);
  // The cylinder is 2 high and 1 across.
  Vec3 scale{width, length * 0.5f, width};
  item.model = Mat4::TRS((a + b) * 0.5f, q, scale);
  // Built from the same rotation and scale as the model matrix; change both together or the
  // lighting normals no longer fit the shape.
  item.normal = Mat4::NormalMatrix(q, scale);
  item.color = color;
  item.unlit = true;
  item.layer = layer;
  // The midpoint stands in for a parent's position, and `group` keeps its default 0, so each
  // segment is ordered by itself.
  item.groupOrigin = (a + b) * 0.5f;
  out.items.push_back(std::move(item));
}

void AddLine(RenderScene& out, const LineRenderer& line) {
  const GameObject& o = line.object();
  size_t n = line.positions.size();
  // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for an empty line. Fewer
  // than two points add nothing.
  for (size_t i = 0; i + 1 < n; ++i) {
    Vec3 a = line.positions[i], b = line.positions[i + 1];
    if (!line.useWorldSpace) {
      a = o.TransformPoint(a);
      b = o.TransformPoint(b);
    }
    // Each segment has one width, stepped from start to end: four points make three segments with
    // t = 0, 0.5 and 1. A lone segment takes the start width, which also avoids dividing by zero.
    float t = n > 2 ? static_cast<float>(i) / static_cast<float>(n - 2) : 0.0f;
    float width = line.startWidth + (line.endWidth - line.startWidth) * t;
    AddSegment(out, a, b, std::max(width, 0.001f), line.color, o.layer());
  }
}

}  // namespace

RenderScene GatherScene(World& world) {
  RenderScene out;
  GatherScene(world, out);
  return out;
}

void GatherScene(World& world, RenderScene& out) {
  out.cameras.clear();
  out.lights.clear();
  out.items.clear();
  float sun = 0;
  // Only the classes that draw or light the picture are visited.
  auto drawsOrLights = [](const Component& c) {
    return dynamic_cast<const Camera*>(&c) || dynamic_cast<const Light*>(&c) ||
           dynamic_cast<const MeshRenderer*>(&c) || dynamic_cast<const LineRenderer*>(&c);
  };
  world.ForEachComponentOfClass(
      drawsOrLights,
      [&](Component& c) {
        if (!c.enabled()) return true;
        const GameObject& o = c.object();
        if (auto* cam = dynamic_cast<Camera*>(&c)) {
          CameraView v;
          v.position = o.position();
          v.rotation = o.rotation();
          v.fieldOfViewDegrees = cam->fieldOfView;
          // Keeps the depth range from being empty or reversed: near 0 and far 0 become 0.01 and
          // 0.02.
          v.nearClip = std::max(cam->nearClipPlane, 0.01f);
          v.farClip = std::max(cam->farClipPlane, v.nearClip + 0.01f);
          v.depth = cam->depth;
          v.background = cam->backgroundColor;
          // A value outside the four draws as the sky, the default.
          const int flags = cam->clearFlags;
          // Depth-only keeps the earlier picture but clears its depth; nothing keeps both.
          v.clearColor = flags != CameraClearFlags::kDepth && flags != CameraClearFlags::kNothing;
          v.drawSky = v.clearColor && flags != CameraClearFlags::kSolidColor;
          v.clearDepth = flags != CameraClearFlags::kNothing;
          v.cullingMask = cam->cullingMask;
          out.cameras.push_back(v);
        } else if (auto* light = dynamic_cast<Light*>(&c)) {
          LightInfo l;
          LightType t = light->lightType();
          l.kind = t == LightType::kDirectional ? LightInfo::Kind::kDirectional
                   : t == LightType::kPoint     ? LightInfo::Kind::kPoint
                                                : LightInfo::Kind::kSpot;
          l.position = o.position();
          l.direction = o.forward();
          l.color = light->color;
          l.intensity = light->intensity;
          l.range = light->range;
          // Summed over the directional lights for the ambient level below; a negative intensity
          // counts as 0 here, though the light's own entry keeps it.
          if (l.kind == LightInfo::Kind::kDirectional) sun += std::max(light->intensity, 0.0f);
          out.lights.push_back(l);
        } else if (auto* mesh = dynamic_cast<MeshRenderer*>(&c)) {
          MeshItem item;
          item.mesh = mesh->mesh;
          Quat q = o.rotation();
          Vec3 s = o.lossyScale();
          item.model = Mat4::TRS(o.position(), q, s);
          item.normal = Mat4::NormalMatrix(q, s);
          item.color = mesh->color;
          item.emission = mesh->emission;
          item.texture = mesh->texture;
          item.layer = o.layer();
          const ObjectHandle parent = o.parent();
          // Siblings share their parent's position and index, which is what ties the parts of one
          // model together; an object without a parent uses its own position and group 0.
          item.groupOrigin = parent.valid() ? parent->position() : o.position();
          item.group = parent.valid() ? parent.index() : 0;
          out.items.push_back(std::move(item));
        } else if (auto* line = dynamic_cast<LineRenderer*>(&c)) {
          AddLine(out, *line);
        }
        return true;
      },
      false);
  // Stable, so cameras of equal depth keep the order they were visited in. It must run before the
  // ambient step, which takes front() as the camera drawn first.
  std::stable_sort(out.cameras.begin(), out.cameras.end(),
                   [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });
  // Sky light: the first camera's background tints the shadows, and a dimmed sun dims them too,
  // so the night city is dark where its lamps do not reach.
  Color sky = out.cameras.empty() ? Color{0.5f, 0.6f, 0.7f, 1} : out.cameras.front().background;
  // Runs from 0.35 without a sun to 0.7 once the intensities add up to 1 or more. Each sky channel
  // then scales it by 0.5 to 1: a channel of 0.5 under a full sun gives 0.75 * 0.7 = 0.525.
  float level = 0.35f + 0.35f * std::min(sun, 1.0f);
  out.ambient = {(0.5f + 0.5f * sky.r) * level, (0.5f + 0.5f * sky.g) * level,
                 (0.5f + 0.5f * sky.b) * level, 1};
}

}  // namespace pf::render
