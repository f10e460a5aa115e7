// A good scene builds with every field set before Awake, template objects merge their overrides,
// and templates can be copied.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>

#include "TestWorld.h"
#include "engine/scenefile/SceneLoader.h"
#include "scenefile/SceneTestSupport.h"

namespace pf::test {
namespace {

class SceneLoaderBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSceneTestComponents();
    // A bullet: its probe refers to its own tip and its own target, so copies must refer to theirs.
    assets.Template("bullet", R"({"name": "bullet", "components": [
        {"type": "SfTarget"},
        {"type": "SfProbe", "fields": {"count": 1, "other": "./Tip", "target": "."}}],
      "children": [{"name": "Tip", "tag": "Untagged"}]})");
    file = assets.Scene("3-good.json", R"({
      // comments are allowed
      "scene": "good", "buildIndex": 3,
      "objects": [
        {"name": "Root", "tag": "Player", "layer": 5, "position": [1, 2, 3], "scale": [2, 2, 2],
         "components": [{"type": "SfProbe", "fields": {
            "flag": true, "count": 7, "speed": 2.5, "label": "hi", "offset": [1, 0, -1],
            "tint": [1, 0.5, 0], "other": "Root/Kid", "target": "Root/Kid",
            "prefab": {"template": "bullet"}, "numbers": [4, 5, 6],
            "onClick": {"target": "Root/Kid", "component": "SfTarget", "op": "Add", "arg": 2},
            "onClicks": [{"target": "Root/Kid", "component": "SfTarget", "op": "Hit"}]}}],
         "children": [{"name": "Kid", "active": false, "components": [{"type": "SfTarget"}]}]},
        {"name": "Shot", "template": "bullet", "position": [0, 0, 9],
         "components": [{"type": "SfProbe", "enabled": false, "fields": {"count": 9}}],
         "children": [{"name": "Tip", "tag": "Finish"}, {"name": "Extra"}]}
      ]})");
  }
  TestWorld w;
  TestAssets assets;
  std::string file;
};

TEST_F(SceneLoaderBuild, SetsEveryFieldBeforeAwake) {
  ASSERT_EQ(ValidateSceneFile(assets.dir(), file), std::vector<std::string>{});
  ASSERT_TRUE(BuildSceneFile(assets.dir(), file));

  ObjectHandle root = scene::Find("Root");
  ASSERT_TRUE(root.valid());
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->layer(), 5);
  EXPECT_FLOAT_EQ(root->localPosition().z, 3.0f);
  EXPECT_FLOAT_EQ(root->localScale().x, 2.0f);
  auto* probe = root->GetComponent<SfProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->countAtAwake, 7);
  EXPECT_TRUE(probe->targetValidAtAwake);
  EXPECT_TRUE(probe->otherValidAtAwake);
  EXPECT_TRUE(probe->flag);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->label, "hi");
  EXPECT_FLOAT_EQ(probe->offset.z, -1.0f);
  EXPECT_FLOAT_EQ(probe->tint.g, 0.5f);
  EXPECT_FLOAT_EQ(probe->tint.a, 1.0f);
  EXPECT_EQ(probe->numbers, (std::vector<int>{4, 5, 6}));

  ObjectHandle kid = scene::FindIncludingInactive("Root/Kid");
  EXPECT_FALSE(kid->activeSelf());
  EXPECT_EQ(probe->other, kid);
  EXPECT_EQ(probe->target.get(), kid->GetComponent<SfTarget>());
  ASSERT_EQ(probe->onClicks.size(), 1u);
  EXPECT_TRUE(Invoke(probe->onClick));
  EXPECT_TRUE(Invoke(probe->onClicks[0]));
  EXPECT_EQ(kid->GetComponent<SfTarget>()->hits, 3);
}

// The float range ends at the largest float itself, not before it.
TEST(SceneLoaderFloats, TheLargestFloatStillLoads) {
  TestWorld w;
  RegisterSceneTestComponents();
  TestAssets assets;
  std::string file = assets.Scene("0-max.json", R"({"scene": "max", "buildIndex": 0, "objects": [
      {"name": "Root", "scale": [-3.4028234663852886e38, 1, 1], "components": [{"type": "SfProbe",
       "fields": {"speed": 3.4028234663852886e38, "offset": [0, -3.4028234663852886e38, 0]}}]}]})");
  ASSERT_EQ(ValidateSceneFile(assets.dir(), file), std::vector<std::string>{});
  ASSERT_TRUE(BuildSceneFile(assets.dir(), file));
  ObjectHandle root = scene::Find("Root");
  ASSERT_TRUE(root.valid());
  constexpr float kMax = std::numeric_limits<float>::max();
  EXPECT_EQ(root->localScale().x, -kMax);
  auto* probe = root->GetComponent<SfProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->speed, kMax);
  EXPECT_EQ(probe->offset.y, -kMax);
}

TEST_F(SceneLoaderBuild, TemplateObjectsMergeOverrides) {
  ASSERT_TRUE(BuildSceneFile(assets.dir(), file));
  ObjectHandle shot = scene::Find("Shot");
  ASSERT_TRUE(shot.valid());
  EXPECT_FLOAT_EQ(shot->localPosition().z, 9.0f);
  ASSERT_EQ(shot->components().size(), 2u) << "the override changes the template's probe";
  auto* probe = shot->GetComponent<SfProbe>();
  EXPECT_EQ(probe->count, 9);
  EXPECT_FALSE(probe->enabled());
  EXPECT_EQ(probe->other, scene::Find("Shot/Tip")) << "'./' means the object naming the template";
  EXPECT_EQ(probe->target.get(), shot->GetComponent<SfTarget>());
  EXPECT_EQ(shot->childCount(), 2u);
  EXPECT_EQ(scene::Find("Shot/Tip")->tag(), "Finish");
  EXPECT_TRUE(scene::Find("Shot/Extra").valid());
}

TEST_F(SceneLoaderBuild, TemplatesAreHiddenAndCopiesComeOutActive) {
  ASSERT_TRUE(BuildSceneFile(assets.dir(), file));
  ObjectHandle prefab = scene::Find("Root")->GetComponent<SfProbe>()->prefab;
  ASSERT_TRUE(prefab.valid());
  EXPECT_EQ(prefab->Path(), "[templates]/bullet");
  EXPECT_TRUE(prefab->activeSelf());
  EXPECT_FALSE(prefab->activeInHierarchy());
  EXPECT_EQ(prefab->GetComponent<SfProbe>()->countAtAwake, -1) << "a template never wakes";

  for (ObjectHandle copy : {scene::Instantiate(prefab),
                            scene::Instantiate(prefab, Vec3{0, 1, 0}, Quat(), ObjectHandle())}) {
    ASSERT_TRUE(copy.valid());
    EXPECT_FALSE(copy->parent().valid());
    EXPECT_TRUE(copy->activeInHierarchy());
    auto* probe = copy->GetComponent<SfProbe>();
    EXPECT_EQ(probe->countAtAwake, 1);
    EXPECT_EQ(probe->other, copy->Find("Tip")) << "references inside the copy point into it";
    EXPECT_EQ(probe->target.get(), copy->GetComponent<SfTarget>());
  }
}

TEST_F(SceneLoaderBuild, RegisteredSceneLoadsByIndexAndName) {
  EXPECT_EQ(RegisterSceneFiles(w.world(), assets.dir()), 1);
  ASSERT_TRUE(w->LoadNow(3));
  EXPECT_EQ(w->activeSceneName(), "good");
  EXPECT_TRUE(scene::Find("Root").valid());
  EXPECT_EQ(scene::Find("Root")->sceneIndex(), 3);

  // A broken file keeps its entry but fails to build, and leaves nothing behind.
  assets.Scene("3-good.json", R"({"scene": "good", "buildIndex": 3, "objects": [{"name": 1}]})");
  EXPECT_FALSE(w->LoadNow(3));
  EXPECT_EQ(w->objectCount(), 0u);
  EXPECT_TRUE(log::Contains("Scene 'good' could not be built"));
}

// A registered scene is read and checked once and built again from what was kept, until its file
// or a template it uses changes: an edit, even one that keeps the size, is read at the next load,
// and a template that went missing fails the load as it would the first time.
TEST_F(SceneLoaderBuild, KeptScenesFollowEditsToTheirFiles) {
  ASSERT_EQ(RegisterSceneFiles(w.world(), assets.dir()), 1);
  auto shotCount = [] {
    ObjectHandle shot = scene::Find("Shot");
    const SfProbe* probe = shot.valid() ? shot->GetComponent<SfProbe>() : nullptr;
    return probe ? probe->count : -1;
  };
  ASSERT_TRUE(w->LoadNow(3));
  EXPECT_EQ(shotCount(), 9);
  ASSERT_TRUE(w->LoadNow(3));
  EXPECT_EQ(shotCount(), 9) << "built again from the kept scene";
  EXPECT_EQ(scene::Find("Root")->GetComponent<SfProbe>()->numbers, (std::vector<int>{4, 5, 6}));

  const std::string path = assets.dir() + "/templates/bullet.json";
  const auto before = std::filesystem::last_write_time(path);
  assets.Template("bullet", R"({"name": "bullet", "components": [
        {"type": "SfTarget"},
        {"type": "SfProbe", "fields": {"count": 1, "other": "./Tip", "target": "."}}],
      "children": [{"name": "Tip", "tag": "Untagged"}, {"name": "Fin"}]})");
  ASSERT_TRUE(w->LoadNow(3));
  EXPECT_TRUE(scene::Find("Shot/Fin").valid()) << "the edited template is read again";

  // Same size, new content: the time tells.
  assets.Template("bullet", R"({"name": "bullet", "components": [
        {"type": "SfTarget"},
        {"type": "SfProbe", "fields": {"count": 1, "other": "./Tip", "target": "."}}],
      "children": [{"name": "Tip", "tag": "Untagged"}, {"name": "Fan"}]})");
  std::filesystem::last_write_time(path, before + std::chrono::seconds(5));
  ASSERT_TRUE(w->LoadNow(3));
  EXPECT_TRUE(scene::Find("Shot/Fan").valid());

  std::filesystem::remove(path);
  EXPECT_FALSE(w->LoadNow(3));
  EXPECT_TRUE(log::Contains("Scene 'good' could not be built"));
}

// A kept scene's plain values are read from the file once and stored again at every later build:
// each build of the scene, its template copies included, holds the same values as the first.
TEST_F(SceneLoaderBuild, KeptScenesWriteTheSameValuesAtEveryBuild) {
  ASSERT_EQ(RegisterSceneFiles(w.world(), assets.dir()), 1);
  auto values = [](const char* path) {
    ObjectHandle o = scene::FindIncludingInactive(path);
    const SfProbe* p = o.valid() ? o->GetComponent<SfProbe>() : nullptr;
    if (!p) return std::string("no probe at ") + path;
    std::string out = std::to_string(p->flag) + " " + std::to_string(p->count) + " " +
                      std::to_string(p->speed) + " " + p->label;
    for (float f :
         {p->offset.x, p->offset.y, p->offset.z, p->tint.r, p->tint.g, p->tint.b, p->tint.a})
      out += " " + std::to_string(f);
    for (int n : p->numbers) out += " #" + std::to_string(n);
    return out;
  };
  ASSERT_TRUE(w->LoadNow(3));
  const std::string root = values("Root"), shot = values("Shot");
  EXPECT_EQ(root,
            "1 7 2.500000 hi 1.000000 0.000000 -1.000000 1.000000 0.500000 0.000000 "
            "1.000000 #4 #5 #6");
  EXPECT_EQ(shot.substr(0, 4), "0 9 ");
  for (int build = 2; build <= 3; ++build) {
    // What the game changed in the last build's objects is not carried over.
    SfProbe* p = scene::Find("Root")->GetComponent<SfProbe>();
    p->count = 99;
    p->label = "changed";
    p->numbers = {1};
    ASSERT_TRUE(w->LoadNow(3));
    EXPECT_EQ(values("Root"), root) << "build " << build;
    EXPECT_EQ(values("Shot"), shot) << "build " << build;
  }
}

// The header is read without parsing the whole file: its keys may come in any order, after the
// objects and among comments, and a file whose header cannot be read falls back to its name.
TEST_F(SceneLoaderBuild, SceneHeadersAreReadInAnyOrder) {
  assets.Scene("4-late.json", R"({
      "objects": [{"name": "A", "components": [{"type": "SfProbe", "fields": {"label": "scene"}}]}],
      /* a comment */ "buildIndex": 7, // another
      "scene": "late header"})");
  assets.Scene("5-broken.json", R"({"scene": )");
  assets.Scene("6-list.json", R"([{"scene": "not a header", "buildIndex": 1}])");
  std::vector<SceneFileHeader> headers = ListSceneFiles(assets.dir());
  ASSERT_EQ(headers.size(), 4u);
  EXPECT_EQ(headers[0].buildIndex, 3);
  EXPECT_EQ(headers[0].name, "good");
  EXPECT_EQ(headers[1].buildIndex, 7);
  EXPECT_EQ(headers[1].name, "late header");
  EXPECT_EQ(headers[2].buildIndex, 5);
  EXPECT_EQ(headers[2].name, "5-broken");
  EXPECT_EQ(headers[3].buildIndex, 6);
  EXPECT_EQ(headers[3].name, "6-list");
}

}  // namespace
}  // namespace pf::test
