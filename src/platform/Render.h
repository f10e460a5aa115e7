#pragma once
// What the world looks like, as data: lights, mesh renderers with their materials, and line
// renderers. The desktop front end draws them; headless runs only keep them.
//
// Owns: each component its own settings; the material library (named looks that scenes and
// components refer to by name) is process-wide, like the templates, and filled at start-up.
// Callbacks: Light and MeshRenderer check their names once in Awake (an unknown light type, mesh or
// material is logged once and falls back: directional light, cube mesh, the fields' own look).
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace pf {

enum class LightType { kDirectional, kPoint, kSpot };

class Light : public Component {
  PF_COMPONENT(Light)
 public:
  float intensity = 1.0f;
  Color color{1, 1, 1, 1};
  float range = 10.0f;      // point and spot lights, metres
  float spotAngle = 30.0f;  // spot lights, full cone angle in degrees

  static void Describe(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type_)
        .Field("intensity", &Light::intensity)
        .Field("color", &Light::color)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
  }

  LightType lightType() const;
  void SetLightType(LightType type);

  void Awake() override;

 private:
  std::string type_ = "Directional";  // "Directional", "Point" or "Spot" (any letter case)
};

struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  std::string texture;         // a texture asset name; empty: plain colour
  Color emission{0, 0, 0, 1};  // light given off, added to the lit colour
  bool operator==(const Material&) const = default;
};

// Anything drawn: the common base, so a caller can switch any renderer of an object on or off.
class Renderer : public Component {
  PF_COMPONENT(Renderer)
};

class MeshRenderer : public Renderer {
  PF_COMPONENT(MeshRenderer)
 public:
  std::string mesh = "cube";  // a generated mesh: see render::MeshNames()
  std::string material;       // a library material applied in Awake; empty: the fields below
  Color color{1, 1, 1, 1};
  std::string texture;
  Color emission{0, 0, 0, 1};

  static void Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("color", &MeshRenderer::color)
        .Field("texture", &MeshRenderer::texture)
        .AssetName()
        .Field("emission", &MeshRenderer::emission);
  }

  // The current look.
  Material GetMaterial() const;
  void SetMaterial(const Material& m);
  // Takes a library material; false (logged) when there is none of that name.
  bool SetMaterial(std::string_view name);

  void Awake() override;
};

// A polyline in world space (or in the object's space unless useWorldSpace).
class LineRenderer : public Renderer {
  PF_COMPONENT(LineRenderer)
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.05f;
  float endWidth = 0.05f;
  Color color{1, 1, 1, 1};

  static void Describe(TypeBuilder<LineRenderer>& t) {
    t.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("color", &LineRenderer::color);
  }

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  // Ignored (logged) outside 0..positionCount-1.
  void SetPosition(int index, Vec3 p);
};

namespace render {
// The generated meshes a MeshRenderer can name.
const std::vector<std::string>& MeshNames();
bool IsKnownMesh(std::string_view name);

// The material library. Defining a name again replaces it.
void DefineMaterial(const Material& m);
// nullptr when there is none of that name.
const Material* FindMaterial(std::string_view name);
}  // namespace render

}  // namespace pf
