// Every picture the shipped scenes name is one the renderer can draw: generated in code or a file
// under assets/textures. An unknown name draws as a plain white square, which looks like a bug.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "TestWorld.h"
#include "engine/World.h"
#include "engine/backends/gl/Image.h"
#include "engine/backends/null/MemoryPreferences.h"
#include "engine/scenefile/SceneLoader.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

namespace pf::render {
namespace {

// String fields that hold a picture's name by the game's naming (sprite, texture, CrosshairImg,
// coinImageArray); object references with such names are of another kind and never match.
bool NamesAPicture(const FieldInfo& f) {
  if (f.kind != FieldKind::kString) return false;
  std::string n = f.name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* part : {"sprite", "texture", "img", "image", "icon"})
    if (n.find(part) != std::string::npos) return true;
  return false;
}

// name -> where it was first seen ("scene: object path: Class.field").
std::map<std::string, std::string> PictureNames(World& world, const std::string& scene) {
  std::map<std::string, std::string> out;
  world.ForEachComponent(
      [&](Component& c) {
        for (const FieldInfo& f : c.type().fields) {
          if (!NamesAPicture(f)) continue;
          auto add = [&](const std::string* v) {
            if (v && !v->empty())
              out.emplace(*v,
                          scene + ": " + c.object().Path() + ": " + c.type().name + "." + f.name);
          };
          if (!f.isList) {
            add(static_cast<const std::string*>(f.address(c)));
            continue;
          }
          for (size_t i = 0; i < f.size(c); ++i)
            add(static_cast<const std::string*>(f.element(c, i)));
        }
        return true;
      },
      true);
  return out;
}

bool Drawable(const std::string& name) {
  std::error_code ec;
  return GenerateTexture(name).has_value() ||
         std::filesystem::exists(std::string(PF_ASSET_DIR) + "/textures/" + name + ".png", ec);
}

TEST(SpriteNamesTest, EveryPictureTheShippedScenesNameIsDrawable) {
  test::TestWorld w;
  w->SetPreferences(std::make_unique<MemoryPreferences>());
  std::vector<SceneFileHeader> scenes = ListSceneFiles(PF_ASSET_DIR);
  ASSERT_FALSE(scenes.empty());
  ASSERT_GT(RegisterSceneFiles(w.world(), PF_ASSET_DIR), 0);
  std::set<std::string> seen;
  for (const SceneFileHeader& s : scenes) {
    // Loading builds the templates the scene uses too (bullet, shell, level groups), so their
    // pictures are checked with it.
    ASSERT_TRUE(w->LoadNow(s.buildIndex)) << s.path;
    for (const auto& [name, where] : PictureNames(w.world(), s.name)) {
      seen.insert(name);
      EXPECT_TRUE(Drawable(name)) << "unknown picture \"" << name << "\" at " << where;
    }
  }
  // The check reaches the interface, the gun and the daily reward's list.
  for (const char* name : {"panel", "crosshair", "scope", "coin"})
    EXPECT_TRUE(seen.count(name)) << name << " is used by no shipped scene any more";
}

TEST(SpriteNamesTest, AnUnknownNameIsNotDrawable) {
  EXPECT_FALSE(Drawable("no_such_picture"));
  EXPECT_TRUE(Drawable("white"));
}

}  // namespace
}  // namespace pf::render
