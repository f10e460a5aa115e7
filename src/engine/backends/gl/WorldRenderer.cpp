#include "engine/backends/gl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backends/gl/Frustum.h"
#include "engine/backends/gl/GlFunctions.h"
#include "engine/backends/gl/Shaders.h"

namespace pf::render {
namespace {

constexpr int kMaxLights = 4;

GLint Loc(uint32_t program, const char* name) {
  return gl::GetUniformLocation(program, name);
}

Vec3 Rgb(Color c, float scale = 1) {
  return {c.r * scale, c.g * scale, c.b * scale};
}

void SetVec3(uint32_t program, const char* name, Vec3 v) {
  const float f[3] = {v.x, v.y, v.z};
  gl::Uniform3fv(Loc(program, name), 1, f);
}

// The lights that reach a camera: every directional light, then the point lights nearest to it.
std::vector<const LightInfo*> PickLights(const RenderScene& scene, Vec3 eye) {
  std::vector<const LightInfo*> lights;
  for (const auto& l : scene.lights) lights.push_back(&l);
  std::stable_sort(lights.begin(), lights.end(), [&](const LightInfo* a, const LightInfo* b) {
    bool da = a->kind == LightInfo::Kind::kDirectional;
    bool db = b->kind == LightInfo::Kind::kDirectional;
    if (da != db) return da;
    return Vec3::Distance(a->position, eye) < Vec3::Distance(b->position, eye);
  });
  if (lights.size() > kMaxLights) lights.resize(kMaxLights);
  return lights;
}

}  // namespace

WorldRenderer::WorldRenderer(GpuResources& resources) : resources_(resources) {
  lit_ = BuildProgram(GlslDialect::kDesktop330, "lit", kLitVertex, kLitFragment);
  sky_ = BuildProgram(GlslDialect::kDesktop330, "sky", kSkyVertex, kSkyFragment);
}

WorldRenderer::~WorldRenderer() {
  if (lit_) gl::DeleteProgram(lit_);
  if (sky_) gl::DeleteProgram(sky_);
}

int WorldRenderer::Draw(const RenderScene& scene, int widthPx, int heightPx) {
  if (!ready() || widthPx <= 0 || heightPx <= 0) return 0;
  // A frame whose first camera keeps the picture starts from black, not from the last frame.
  if (scene.cameras.empty() || !scene.cameras.front().clearColor) {
    gl::Viewport(0, 0, widthPx, heightPx);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  int drawn = 0;
  // Fog belongs to the world, so it takes the colour and reach of the camera that painted the
  // background: a gun camera with a 5 m far plane would otherwise fog the rifle into its own
  // unused background colour.
  const CameraView* world = nullptr;
  gl::Enable(GL_SCISSOR_TEST);
  for (const CameraView& cam : scene.cameras) {
    int x = static_cast<int>(cam.viewportX * static_cast<float>(widthPx));
    int y = static_cast<int>(cam.viewportY * static_cast<float>(heightPx));
    int w = std::max(1, static_cast<int>(cam.viewportWidth * static_cast<float>(widthPx)));
    int h = std::max(1, static_cast<int>(cam.viewportHeight * static_cast<float>(heightPx)));
    gl::Viewport(x, y, w, h);
    gl::Scissor(x, y, w, h);
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    gl::DepthMask(GL_TRUE);
    if (cam.clearColor) {
      world = &cam;
      gl::ClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
      gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      if (cam.drawSky) DrawSky(cam, aspect);
    } else if (cam.clearDepth) {
      gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    Mat4 vp = Mat4::Perspective(cam.fieldOfViewDegrees, aspect, cam.nearClip, cam.farClip) *
              Mat4::View(cam.position, cam.rotation);
    drawn += DrawItems(scene, cam, world ? *world : cam, vp);
  }
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, widthPx, heightPx);
  return drawn;
}

void WorldRenderer::DrawSky(const CameraView& cam, float aspect) {
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_BLEND);
  gl::UseProgram(sky_);
  float halfH = std::tan(std::clamp(cam.fieldOfViewDegrees, 0.1f, 179.0f) * 0.5f * kDeg2Rad);
  SetVec3(sky_, "uRight", cam.rotation * Vec3::Right() * (halfH * aspect));
  SetVec3(sky_, "uUp", cam.rotation * Vec3::Up() * halfH);
  SetVec3(sky_, "uForward", cam.rotation * Vec3::Forward());
  // Deeper and a little bluer overhead; darker below the horizon where the ground fades in.
  Color b = cam.background;
  SetVec3(sky_, "uHorizon", Rgb(b));
  SetVec3(sky_, "uZenith", {b.r * 0.55f, b.g * 0.68f, std::min(1.0f, b.b * 0.95f + 0.05f)});
  SetVec3(sky_, "uGround", Rgb(b, 0.6f));
  gl::BindVertexArray(resources_.ScreenTriangle());
  gl::DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
}

int WorldRenderer::DrawItems(const RenderScene& scene, const CameraView& cam,
                             const CameraView& fogFrom, const Mat4& viewProjection) {
  std::vector<Order>& opaque = opaque_;
  std::vector<Order>& blended = blended_;
  opaque.clear();
  blended.clear();
  const Frustum view = Frustum::FromViewProjection(viewProjection);
  for (const MeshItem& item : scene.items) {
    if (cam.cullingMask != -1 && !(cam.cullingMask & (1 << item.layer))) continue;
    Vec3 centre{item.model.at(0, 3), item.model.at(1, 3), item.model.at(2, 3)};
    // Outside the view: not sent at all (a mesh the GL does not know is not drawn either).
    const GpuMesh* mesh = resources_.Mesh(item.mesh);
    if (!mesh) continue;
    // A margin: the sphere is exact, the planes come from single-precision matrices.
    if (!view.MayContainSphere(centre, WorldRadius(item.model, mesh->radius) * 1.02f + 0.05f))
      continue;
    Order o{&item, mesh, Vec3::Distance(centre, cam.position)};
    (item.color.a < 0.999f ? blended : opaque).push_back(o);
  }
  std::sort(blended.begin(), blended.end(),
            [](const Order& a, const Order& b) { return a.distance > b.distance; });

  gl::UseProgram(lit_);
  gl::UniformMatrix4fv(Loc(lit_, "uViewProjection"), 1, GL_FALSE, viewProjection.m);
  SetVec3(lit_, "uEye", cam.position);
  SetVec3(lit_, "uAmbient", Rgb(scene.ambient));
  const float fog[4] = {fogFrom.background.r, fogFrom.background.g, fogFrom.background.b,
                        1.6f / std::max(fogFrom.farClip, 1.0f)};
  gl::Uniform4fv(Loc(lit_, "uFog"), 1, fog);
  gl::Uniform1i(Loc(lit_, "uTexture"), 0);

  auto lights = PickLights(scene, cam.position);
  float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {};
  for (size_t i = 0; i < lights.size(); ++i) {
    const LightInfo& l = *lights[i];
    bool directional = l.kind == LightInfo::Kind::kDirectional;
    Vec3 p = directional ? -l.direction.Normalized() : l.position;
    pos[i * 4 + 0] = p.x;
    pos[i * 4 + 1] = p.y;
    pos[i * 4 + 2] = p.z;
    pos[i * 4 + 3] = directional ? 0.0f : 1.0f;
    col[i * 4 + 0] = l.color.r * l.intensity;
    col[i * 4 + 1] = l.color.g * l.intensity;
    col[i * 4 + 2] = l.color.b * l.intensity;
    col[i * 4 + 3] = l.range;
  }
  gl::Uniform1i(Loc(lit_, "uLightCount"), static_cast<int>(lights.size()));
  gl::Uniform4fv(Loc(lit_, "uLightPos"), kMaxLights, pos);
  gl::Uniform4fv(Loc(lit_, "uLightColor"), kMaxLights, col);

  const GLint model = Loc(lit_, "uModel"), normal = Loc(lit_, "uNormal");
  const GLint color = Loc(lit_, "uColor"), unlit = Loc(lit_, "uUnlit");
  const GLint emission = Loc(lit_, "uEmission");
  gl::ActiveTexture(GL_TEXTURE0);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  // The meshes wind so that cross(b - a, c - a) points outwards; in this left-handed view that
  // appears clockwise on screen.
  gl::FrontFace(GL_CW);
  int drawn = 0;
  auto draw = [&](const Order& o) {
    const GpuMesh* mesh = o.mesh;
    gl::UniformMatrix4fv(model, 1, GL_FALSE, o.item->model.m);
    gl::UniformMatrix4fv(normal, 1, GL_FALSE, o.item->normal.m);
    const float c[4] = {o.item->color.r, o.item->color.g, o.item->color.b, o.item->color.a};
    gl::Uniform4fv(color, 1, c);
    const float e[3] = {o.item->emission.r, o.item->emission.g, o.item->emission.b};
    gl::Uniform3fv(emission, 1, e);
    gl::Uniform1i(unlit, o.item->unlit ? 1 : 0);
    gl::BindTexture(GL_TEXTURE_2D, resources_.Texture(o.item->texture));
    gl::BindVertexArray(mesh->vertexArray);
    gl::DrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawn;
  };
  gl::Disable(GL_BLEND);
  for (const Order& o : opaque) draw(o);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  for (const Order& o : blended) draw(o);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);
  return drawn;
}

}  // namespace pf::render
