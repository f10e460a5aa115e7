#include "engine/backends/gl/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/gl/Frustum.h"
#include "engine/backends/gl/GlFunctions.h"

namespace pf::render {
namespace {

constexpr int kMaxLights = LitVariant::kMaxLights;

GLint Loc(uint32_t program, const char* name) {
  return gl::GetUniformLocation(program, name);
}

Vec3 Rgb(Color c, float scale = 1) {
  return {c.r * scale, c.g * scale, c.b * scale};
}

void SetVec3(GLint location, Vec3 v) {
  const float f[3] = {v.x, v.y, v.z};
  gl::Uniform3fv(location, 1, f);
}

void SetVec3(uint32_t program, const char* name, Vec3 v) {
  SetVec3(Loc(program, name), v);
}

// The lights that reach a camera: every directional light, then the point lights nearest to it.
struct PickedLights {
  const LightInfo* light[kMaxLights] = {};
  int count = 0;
  LitVariant variant;  // the light counts
};

PickedLights PickLights(const RenderScene& scene, Vec3 eye) {
  PickedLights out;
  // Insertion into a short sorted list: directional ones first in scene order, then point lights
  // by distance (the earlier one first among equals).
  auto before = [&](const LightInfo* a, const LightInfo* b) {
    bool da = a->kind == LightInfo::Kind::kDirectional;
    bool db = b->kind == LightInfo::Kind::kDirectional;
    if (da != db) return da;
    if (da) return false;
    return Vec3::Distance(a->position, eye) < Vec3::Distance(b->position, eye);
  };
  for (const LightInfo& l : scene.lights) {
    int at = out.count;
    while (at > 0 && before(&l, out.light[at - 1])) --at;
    if (at >= kMaxLights) continue;
    for (int i = std::min(out.count, kMaxLights - 1); i > at; --i) out.light[i] = out.light[i - 1];
    out.light[at] = &l;
    out.count = std::min(out.count + 1, kMaxLights);
  }
  for (int i = 0; i < out.count; ++i)
    ++(out.light[i]->kind == LightInfo::Kind::kDirectional ? out.variant.directional
                                                           : out.variant.point);
  return out;
}

}  // namespace

WorldRenderer::WorldRenderer(GpuResources& resources) : resources_(resources) {
  meshes_ = [this](const std::string& name) { return resources_.Mesh(name); };
  Make(LitVariant{0, kMaxLights, true, false});
  sky_ = BuildProgram(GlslDialect::kDesktop330, "sky", kSkyVertex, kSkyFragment);
}

WorldRenderer::~WorldRenderer() {
  for (LitProgram& p : lit_)
    if (p.program) gl::DeleteProgram(p.program);
  if (sky_) gl::DeleteProgram(sky_);
  if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
}

WorldRenderer::LitProgram& WorldRenderer::Make(const LitVariant& v) {
  LitProgram& p = lit_[static_cast<size_t>(v.Index())];
  p.program = BuildProgram(GlslDialect::kDesktop330, "lit", kLitVertex, LitFragmentBody(v));
  p.failed = p.program == 0;
  if (p.failed) return p;
  const uint32_t id = p.program;
  p.viewProjection = Loc(id, "uViewProjection");
  p.eye = Loc(id, "uEye");
  p.ambient = Loc(id, "uAmbient");
  p.fog = Loc(id, "uFog");
  p.texture = Loc(id, "uTexture");
  p.lightPos = Loc(id, "uLightPos");
  p.lightColor = Loc(id, "uLightColor");
  gl::UseProgram(id);
  gl::Uniform1i(p.texture, 0);
  return p;
}

WorldRenderer::LitProgram& WorldRenderer::Program(const LitVariant& v) {
  LitProgram& p = lit_[static_cast<size_t>(v.Index())];
  if (p.program) return p;
  if (!p.failed) Make(v);
  // A form the driver refuses is drawn by the fullest one, which the renderer was made with.
  return p.program ? p : lit_[kFullest];
}

void WorldRenderer::BindInstances(int first) {
  // Per instance: model matrix, normal matrix (four columns each), colour, emission.
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  const size_t base = static_cast<size_t>(first) * stride;
  auto attribute = [&](GLuint location, GLint size, size_t floatOffset) {
    gl::EnableVertexAttribArray(location);
    gl::VertexAttribDivisor(location, 1);
    gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + floatOffset * sizeof(float)));
  };
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint c = 0; c < 4; ++c) attribute(3 + c, 4, c * 4);
  for (GLuint c = 0; c < 4; ++c) attribute(7 + c, 4, 16 + c * 4);
  attribute(11, 4, 32);
  attribute(12, 3, 36);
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
  calls_ = 0;
  handedOff_ = false;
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
      // The sky is drawn wherever no opaque mesh lands, so with it every pixel gets painted and
      // the colour needs no clearing (on a software rasteriser a clear is a pass over memory).
      gl::ClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
      gl::Clear(cam.drawSky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearDepth) {
      gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    Mat4 vp = Mat4::Perspective(cam.fieldOfViewDegrees, aspect, cam.nearClip, cam.farClip) *
              Mat4::View(cam.position, cam.rotation);
    drawn +=
        DrawItems(scene, cam, world ? *world : cam, vp, cam.clearColor && cam.drawSky, aspect, h);
  }
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, widthPx, heightPx);
  return drawn;
}

void WorldRenderer::DrawSky(const CameraView& cam, float aspect) {
  // At the far end of the depth range: only where no opaque mesh wrote depth.
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);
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
  gl::DepthMask(GL_TRUE);
}

int WorldRenderer::DrawItems(const RenderScene& scene, const CameraView& cam,
                             const CameraView& fogFrom, const Mat4& viewProjection, bool sky,
                             float aspect, int viewportHeight) {
  const PickedLights lights = PickLights(scene, cam.position);
  PointLightReach points;
  for (int i = lights.variant.directional; i < lights.count; ++i) {
    points.position[points.count] = lights.light[i]->position;
    points.range[points.count++] = lights.light[i]->range;
  }
  // One unit one unit ahead spans this many pixels of the viewport's height.
  const float halfTan =
      std::tan(std::clamp(cam.fieldOfViewDegrees, 0.1f, 179.0f) * 0.5f * kDeg2Rad);
  OrderDraws(scene, cam, viewProjection, lights.variant, meshes_, draws_,
             static_cast<float>(viewportHeight) * 0.5f / halfTan, points);

  float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {};
  for (int i = 0; i < lights.count; ++i) {
    const LightInfo& l = *lights.light[i];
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
  const float fog[4] = {fogFrom.background.r, fogFrom.background.g, fogFrom.background.b,
                        1.6f / std::max(fogFrom.farClip, 1.0f)};
  const uint64_t stamp = ++cameraStamp_;
  const LitProgram* current = nullptr;
  uint32_t boundTexture = 0;
  const int allPoints = (1 << points.count) - 1;
  // Switches program only when the variant changes; a program's camera values are set the first
  // time it draws for this camera, its lights whenever the mesh's point lights differ from the
  // ones it holds.
  auto use = [&](const DrawEntry& e) {
    LitProgram& p = Program(e.variant);
    if (&p != current) {
      current = &p;
      gl::UseProgram(p.program);
    }
    if (p.cameraStamp != stamp) {
      p.cameraStamp = stamp;
      p.pointLights = -1;
      gl::UniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
      SetVec3(p.eye, cam.position);
      SetVec3(p.ambient, Rgb(scene.ambient));
      gl::Uniform4fv(p.fog, 1, fog);
    }
    // A stand-in for a variant the driver refused takes every light, as it always did.
    const bool standIn = &p != &lit_[static_cast<size_t>(e.variant.Index())];
    if (e.variant.unlit && !standIn) return;
    const int wanted = standIn ? allPoints : static_cast<int>(e.pointLights);
    if (p.pointLights == wanted) return;
    p.pointLights = wanted;
    // Every directional light, then the point lights that reach the mesh, packed in order.
    float subsetPos[kMaxLights * 4] = {}, subsetCol[kMaxLights * 4] = {};
    int n = 0;
    for (int i = 0; i < lights.count; ++i) {
      const int point = i - lights.variant.directional;
      if (point >= 0 && !(wanted & (1 << point))) continue;
      std::copy_n(pos + i * 4, 4, subsetPos + n * 4);
      std::copy_n(col + i * 4, 4, subsetCol + n * 4);
      ++n;
    }
    gl::Uniform4fv(p.lightPos, kMaxLights, subsetPos);
    gl::Uniform4fv(p.lightColor, kMaxLights, subsetCol);
  };

  // Every instance of this camera in one buffer: opaque ones, then see-through ones.
  instances_.clear();
  auto addInstances = [&](const std::vector<DrawEntry>& list) {
    for (const DrawEntry& e : list) {
      const MeshItem& item = *e.item;
      instances_.insert(instances_.end(), item.model.m, item.model.m + 16);
      instances_.insert(instances_.end(), item.normal.m, item.normal.m + 16);
      instances_.insert(instances_.end(), {item.color.r, item.color.g, item.color.b, item.color.a,
                                           item.emission.r, item.emission.g, item.emission.b});
    }
  };
  addInstances(draws_.opaque);
  addInstances(draws_.blended);
  if (instances_.empty() && !sky) return 0;
  if (!instanceBuffer_) gl::GenBuffers(1, &instanceBuffer_);
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                 instances_.data(), GL_STREAM_DRAW);

  gl::ActiveTexture(GL_TEXTURE0);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  // The meshes wind so that cross(b - a, c - a) points outwards; in this left-handed view that
  // appears clockwise on screen.
  gl::FrontFace(GL_CW);
  int drawn = 0;
  auto draw = [&](const std::vector<DrawEntry>& list, const DrawBatch& b, int firstInstance) {
    const DrawEntry& e = list[static_cast<size_t>(b.first)];
    use(e);
    if (e.variant.textured || current == &lit_[kFullest]) {
      const uint32_t t = resources_.Texture(e.item->texture);
      if (t != boundTexture) gl::BindTexture(GL_TEXTURE_2D, t);
      boundTexture = t;
    }
    gl::BindVertexArray(e.mesh->vertexArray);
    BindInstances(firstInstance + b.first);
    gl::DrawElementsInstanced(GL_TRIANGLES, e.mesh->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    drawn += b.count;
    ++calls_;
  };
  gl::Disable(GL_BLEND);
  for (int b = 0; b < static_cast<int>(draws_.opaqueBatches.size()); ++b) {
    draw(draws_.opaque, draws_.opaqueBatches[static_cast<size_t>(b)], 0);
    if (b == draws_.handOffAfter && !handedOff_) {
      gl::Flush();  // the rasteriser starts on these while the rest is submitted
      handedOff_ = true;
    }
  }
  if (sky) {
    DrawSky(cam, aspect);
    current = nullptr;
    gl::Enable(GL_CULL_FACE);
  }
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  const int blendedFirst = static_cast<int>(draws_.opaque.size());
  for (const DrawBatch& b : draws_.blendedBatches) draw(draws_.blended, b, blendedFirst);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);
  return drawn;
}

}  // namespace pf::render
