/*
 * Holds the data side of lights, mesh renderers and lines, plus the library of named materials;
 * nothing is drawn here. Awake repairs unknown light types and meshes with a logged fallback. A
 * renderer looks a material up by name and copies its values into its own fields, and the library
 * itself lives in the engine's current material store.
 */
#include "platform/Render.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/EngineStores.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace pf {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for a negative char.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

struct TypeName {
  LightType type;
  const char* name;
};
constexpr TypeName kLightTypes[] = {{LightType::kDirectional, "Directional"},
                                    {LightType::kPoint, "Point"},
                                    {LightType::kSpot, "Spot"}};

// The transparent comparator lets FindMaterial search with a string_view without building a
// string.
std::map<std::string, Material, std::less<>>& Library() {
  return CurrentMaterialStore().byName;
}

}  // namespace

// The type is kept as text and translated on each call; text that matches no entry counts as
// directional, the same fallback Awake writes.
LightType Light::lightType() const {
  for (const TypeName& t : kLightTypes)
    if (EqualsIgnoreCase(type_, t.name)) return t.type;
  return LightType::kDirectional;
}

void Light::SetLightType(LightType type) {
  // Stores the table's own spelling, whatever case the text had before.
  for (const TypeName& t : kLightTypes)
    if (t.type == type) type_ = t.name;
}

void Light::Awake() {
  for (const TypeName& t : kLightTypes)
    if (EqualsIgnoreCase(type_, t.name)) return;
  log::Error("Light: unknown type '" + type_ + "' on " + object().Path() + ", using Directional");
  type_ = "Directional";
}

Material MeshRenderer::GetMaterial() const {
  return Material{material, color, texture, emission};
}

void MeshRenderer::SetMaterial(const Material& m) {
  material = m.name;
  color = m.color;
  texture = m.texture;
  emission = m.emission;
}

// On an unknown name the renderer keeps its present material values, and the caller gets false.
bool MeshRenderer::SetMaterial(std::string_view name) {
  const Material* m = render::FindMaterial(name);
  if (!m) {
    log::Error("MeshRenderer: unknown material '" + std::string(name) + "' on " + object().Path());
    return false;
  }
  SetMaterial(*m);
  return true;
}

void MeshRenderer::Awake() {
  if (!render::IsKnownMesh(mesh)) {
    log::Error("MeshRenderer: unknown mesh '" + mesh + "' on " + object().Path() + ", using cube");
    mesh = "cube";
  }
  // The named material overrides the color, texture and emission set on the component. The name is
  // copied because SetMaterial overwrites the material member that the view would otherwise point
  // into.
  if (!material.empty()) SetMaterial(std::string(material));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  // Only existing points can be moved; the list does not grow, so with 2 points index 2 is
  // refused.
  if (index < 0 || index >= positionCount()) {
    log::Error("LineRenderer: no point " + std::to_string(index) + " on " + object().Path());
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

namespace render {

const std::vector<std::string>& MeshNames() {
  static const std::vector<std::string> names = {"cube",  "sphere", "cylinder",
                                                 "plane", "quad",   "capsule"};
  return names;
}

bool IsKnownMesh(std::string_view name) {
  const auto& names = MeshNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

void DefineMaterial(const Material& m) {
  // Redefining a name replaces the entry, but renderers that already copied the old values keep
  // them until they set the material again.
  Library()[m.name] = m;
}

// The pointer refers to the library's own entry, which map insertions do not move; a redefinition
// shows through it.
const Material* FindMaterial(std::string_view name) {
  auto it = Library().find(name);
  return it == Library().end() ? nullptr : &it->second;
}

}  // namespace render

}  // namespace pf
