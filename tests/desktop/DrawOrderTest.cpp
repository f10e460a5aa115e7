// The order one camera draws in, decided without a window: opaque groups nearest first with each
// group's meshes in scene order, see-through meshes farthest first, culled and unknown meshes left
// out, and the shader variant each mesh gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>

#include "TestWorld.h"
#include "engine/backends/gl/DrawOrder.h"
#include "engine/backends/gl/SceneGather.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Render.h"

namespace pf::render {
namespace {

// A camera at the origin looking along +z, and a lookup that knows "cube" (radius 1) only.
class DrawOrderTest : public ::testing::Test {
 protected:
  DrawOrderTest() {
    cam_.cullingMask = -1;
    vp_ =
        Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000) * Mat4::View(cam_.position, cam_.rotation);
    cube_.radius = 1;
  }

  // A cube at `at` whose group stands at `group`, named for reading the order back; its name is
  // its texture unless one is given (meshes of one texture share a batch).
  MeshItem& Add(const std::string& name, Vec3 at, Vec3 group, float alpha = 1,
                const std::string& texture = "") {
    MeshItem item;
    item.mesh = "cube";
    item.model = Mat4::TRS(at, Quat::Identity(), {1, 1, 1});
    item.texture = texture.empty() ? name : texture;
    item.color.a = alpha;
    item.groupOrigin = group;
    scene_.items.reserve(16);  // the entries point into the list
    scene_.items.push_back(item);
    names_.push_back(name);
    return scene_.items.back();
  }

  CameraDraws Order(LitVariant lights = {}) {
    CameraDraws out;
    auto meshes = [this](const std::string& name) { return name == "cube" ? &cube_ : nullptr; };
    OrderDraws(scene_, cam_, vp_, lights, meshes, out);
    return out;
  }

  std::vector<std::string> Names(const std::vector<DrawEntry>& entries) const {
    std::vector<std::string> out;
    for (const DrawEntry& e : entries)
      out.push_back(names_[static_cast<size_t>(e.item - scene_.items.data())]);
    return out;
  }
  // Batches as the names they draw, "|" between them.
  std::string Batches(const std::vector<DrawEntry>& entries,
                      const std::vector<DrawBatch>& batches) const {
    std::string out;
    const std::vector<std::string> names = Names(entries);
    for (const DrawBatch& b : batches) {
      if (!out.empty()) out += " | ";
      for (int i = b.first; i < b.first + b.count; ++i)
        out += (i == b.first ? "" : " ") + names[static_cast<size_t>(i)];
    }
    return out;
  }

  RenderScene scene_;
  std::vector<std::string> names_;
  CameraView cam_;
  Mat4 vp_;
  GpuMesh cube_;
};

TEST_F(DrawOrderTest, OpaqueGroupsGoNearestFirstAndKeepTheirSceneOrderInside) {
  scene_.items.reserve(8);
  Add("far", {0, 0, 80}, {0, 0, 80});
  // A board at 40: its rings lie one in front of the other, the later one nearer; they must stay
  // in scene order so the nearer ring still wins where their depths tie.
  Add("ring-back", {0, 0, 40.02f}, {0, 0, 40});
  Add("ring-front", {0, 0, 39.98f}, {0, 0, 40});
  Add("near", {0, 0, 10}, {0, 0, 10});
  Add("glass-near", {0, 0, 5}, {0, 0, 5}, 0.5f);
  Add("glass-far", {0, 0, 60}, {0, 0, 60}, 0.5f);
  CameraDraws d = Order();
  EXPECT_EQ(Names(d.opaque), (std::vector<std::string>{"near", "ring-back", "ring-front", "far"}));
  EXPECT_EQ(Names(d.blended), (std::vector<std::string>{"glass-far", "glass-near"}));
  // Equal distances keep the scene's order, and the list is rebuilt from scratch each time.
  scene_.items.clear();
  names_.clear();
  Add("first", {-2, 0, 20}, {0, 0, 20});
  Add("second", {2, 0, 20}, {0, 0, 20});
  EXPECT_EQ(Names(Order().opaque), (std::vector<std::string>{"first", "second"}));
}

TEST_F(DrawOrderTest, CulledLayersOutOfViewAndUnknownMeshesAreLeftOut) {
  Add("ahead", {0, 0, 20}, {0, 0, 20});
  Add("behind", {0, 0, -20}, {0, 0, -20});
  Add("beyond-the-right-edge", {200, 0, 20}, {200, 0, 20});
  // The left edge is about 20.5 to the left at this depth: the centre is beyond it, its side not.
  Add("reaching-in-from-the-left", {-22, 0, 20}, {-22, 0, 20}).model =
      Mat4::TRS({-22, 0, 20}, Quat::Identity(), {3, 3, 3});
  Add("on-layer-5", {0, 0, 40}, {0, 0, 40}).layer = 5;
  Add("no-such-mesh", {0, 0, 25}, {0, 0, 25}).mesh = "teapot";
  EXPECT_EQ(Names(Order().opaque),
            (std::vector<std::string>{"ahead", "reaching-in-from-the-left", "on-layer-5"}));
  cam_.cullingMask = 1 << 0;
  EXPECT_EQ(Names(Order().opaque),
            (std::vector<std::string>{"ahead", "reaching-in-from-the-left"}));
}

TEST_F(DrawOrderTest, EachMeshGetsTheVariantOfItsTextureLightingAndTheCamerasLights) {
  Add("grass", {0, 0, 10}, {0, 0, 10});
  Add("", {0, 0, 11}, {0, 0, 11});
  Add("white", {0, 0, 12}, {0, 0, 12});
  Add("wood", {0, 0, 13}, {0, 0, 13}).unlit = true;
  const LitVariant lights{1, 2, false, false};
  CameraDraws d = Order(lights);
  ASSERT_EQ(d.opaque.size(), 4u);
  EXPECT_EQ(d.opaque[0].variant, (LitVariant{1, 2, true, false}));
  // No texture and plain white both multiply by one: no sampling.
  EXPECT_EQ(d.opaque[1].variant, (LitVariant{1, 2, false, false}));
  EXPECT_EQ(d.opaque[2].variant, (LitVariant{1, 2, false, false}));
  // Unlit meshes ignore the lights, so every camera shares their variant.
  EXPECT_EQ(d.opaque[3].variant, (LitVariant{0, 0, true, true}));
}

TEST_F(DrawOrderTest, AMeshKeepsOnlyThePointLightsWhoseRangeReachesIt) {
  // The camera's point lights (after its one directional light): a lamp at 20 reaching 10, and
  // one at 100 reaching 5. The cubes have a bounding radius of 1.
  PointLightReach points;
  points.count = 2;
  points.position[0] = {0, 0, 20};
  points.range[0] = 10;
  points.position[1] = {0, 0, 100};
  points.range[1] = 5;
  Add("under-the-first", {0, 0, 22}, {0, 0, 22}, 1, "stone");
  // Its nearest corner lies 9.9 from the lamp, inside the range.
  Add("corner-inside", {10.9f, 0, 20}, {10.9f, 0, 20}, 1, "stone");
  // Its nearest point lies 10.5 away: the lamp adds nothing anywhere on it.
  Add("just-beyond", {-11.5f, 0, 20}, {-11.5f, 0, 20}, 1, "stone");
  Add("between-them", {0, 0, 60}, {0, 0, 60}, 1, "stone");
  Add("under-the-second", {0, 0, 103}, {0, 0, 103}, 1, "stone");
  Add("glass-under-the-first", {0, 0, 25}, {0, 0, 25}, 0.5f, "glass");
  Add("lamp-glow", {0, 0, 21}, {0, 0, 21}, 1, "glow").unlit = true;
  const LitVariant lights{1, 2, false, false};
  CameraDraws out;
  auto meshes = [this](const std::string&) { return &cube_; };
  OrderDraws(scene_, cam_, vp_, lights, meshes, out, 0, points);
  auto lightsOf = [&](const std::string& name) {
    for (const auto* list : {&out.opaque, &out.blended})
      for (const DrawEntry& e : *list)
        if (names_[static_cast<size_t>(e.item - scene_.items.data())] == name) {
          EXPECT_EQ(e.variant.point, std::popcount(e.pointLights)) << name;
          EXPECT_EQ(e.variant.directional, e.variant.unlit ? 0 : 1) << name;
          return e.pointLights;
        }
    ADD_FAILURE() << name << " not drawn";
    return 99u;
  };
  EXPECT_EQ(lightsOf("under-the-first"), 1u);
  EXPECT_EQ(lightsOf("corner-inside"), 1u);
  EXPECT_EQ(lightsOf("just-beyond"), 0u);
  EXPECT_EQ(lightsOf("between-them"), 0u);
  EXPECT_EQ(lightsOf("under-the-second"), 2u);
  EXPECT_EQ(lightsOf("glass-under-the-first"), 1u);
  EXPECT_EQ(lightsOf("lamp-glow"), 0u);
  // One stone texture, but the light uniforms differ: lit by the first lamp, by none, by the
  // second.
  EXPECT_EQ(Batches(out.opaque, out.opaqueBatches),
            "lamp-glow | under-the-first corner-inside | just-beyond between-them | "
            "under-the-second");
  // Without the lights' places every lit mesh keeps both.
  OrderDraws(scene_, cam_, vp_, lights, meshes, out);
  EXPECT_EQ(lightsOf("between-them"), 3u);
  EXPECT_EQ(lightsOf("lamp-glow"), 0u);
}

TEST_F(DrawOrderTest, OpaqueBatchesKeepEachGroupsOrderAndJoinDifferentGroups) {
  // Group 1: wood, stone, wood (a board with a stone inlay and a wooden ring over it); group 2 one
  // wooden post behind it; a stone lying alone in front.
  auto in = [](MeshItem& item, uint32_t group) { item.group = group; };
  in(Add("board", {0, 0, 30}, {0, 0, 30}, 1, "wood"), 1);
  in(Add("inlay", {0, 0, 29.9f}, {0, 0, 30}, 1, "stone"), 1);
  in(Add("ring", {0, 0, 29.8f}, {0, 0, 30}, 1, "wood"), 1);
  in(Add("post", {0, 0, 60}, {0, 0, 60}, 1, "wood"), 2);
  Add("pebble", {0, 0, 10}, {0, 0, 10}, 1, "stone");
  CameraDraws d = Order();
  // The first meshes of each group first (stone nearest), then the group's second and third; the
  // inlay still comes after the board and before the ring.
  EXPECT_EQ(Batches(d.opaque, d.opaqueBatches), "pebble | board post | inlay | ring");
}

TEST_F(DrawOrderTest, APlaneLaidOverAnotherIsDrawnFirstOnlyWhereNoPixelCanChange) {
  // Ground of one group, one texture, so one instanced call: a meadow under the eye, a yard 5 mm
  // above it, a decal lying in the yard, a patch hanging 5 mm under the meadow and a bank tilted
  // against them all. The eye stands 1.6 above the meadow.
  GpuMesh plane;
  plane.radius = 7.08f;
  auto ground = [&](const std::string& name, Vec3 at, Vec3 scale,
                    Quat rotation = Quat::Identity()) {
    MeshItem& item = Add(name, at, {0, 0, 0}, 1, "grass");
    item.mesh = "plane";
    item.model = Mat4::TRS(at, rotation, scale);
    item.normal = Mat4::NormalMatrix(rotation, scale);
    item.group = 1;
  };
  cam_.position = {0, 1.6f, 0};
  vp_ = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 3000) * Mat4::View(cam_.position, cam_.rotation);
  cam_.farClip = 3000;
  ground("meadow", {0, 0, 0}, {140, 1, 50});
  ground("yard", {0, 0.005f, 10}, {8, 1, 5});
  ground("decal", {0, 0.005f, 12}, {1, 1, 1});
  ground("under", {0, -0.005f, 30}, {8, 1, 5});
  ground("bank", {0, -4, 260}, {140, 1, 2}, Quat::Euler(26, 0, 0));
  auto order = [&] {
    CameraDraws out;
    OrderDraws(
        scene_, cam_, vp_, {}, [&](const std::string&) { return &plane; }, out);
    return Batches(out.opaque, out.opaqueBatches);
  };
  // The yard and the decal move ahead of the meadow, but the decal, level with the yard, keeps
  // its place after it (where they tie the later one wins); the patch under the meadow is hidden
  // by it either way; the bank may meet the others and stays last.
  EXPECT_EQ(order(), "yard decal meadow under bank");
  // Seen from 500 m up, 5 mm is within the depth's rounding: scene order.
  cam_.position = {0, 500, 0};
  vp_ = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 3000) *
        Mat4::View(cam_.position, Quat::Euler(90, 0, 0));
  EXPECT_EQ(order(), "meadow yard decal under bank");
  // From below, the patch under the meadow is the nearest and goes first.
  cam_.position = {0, -1.6f, 0};
  vp_ = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 3000) * Mat4::View(cam_.position, cam_.rotation);
  EXPECT_EQ(order(), "under meadow yard decal bank");
}

TEST_F(DrawOrderTest, SeeThroughMeshesJoinAnEarlierBatchOnlyPastWhatTheyDoNotCover) {
  // Farthest first: glass at 80 on the left, smoke at 60 in the middle, glass at 40 on the right.
  Add("left-glass", {-20, 0, 80}, {0, 0, 0}, 0.5f, "glass");
  Add("smoke", {0, 0, 60}, {0, 0, 0}, 0.5f, "smoke");
  Add("right-glass", {20, 0, 40}, {0, 0, 0}, 0.5f, "glass");
  CameraDraws d = Order();
  EXPECT_EQ(Batches(d.blended, d.blendedBatches), "left-glass right-glass | smoke");
  // Smoke on the line of sight through the right glass: the near glass must blend over it.
  scene_.items[1].model = Mat4::TRS({30, 0, 60}, Quat::Identity(), {1, 1, 1});
  d = Order();
  EXPECT_EQ(Batches(d.blended, d.blendedBatches), "left-glass | smoke | right-glass");
  // Smoke so large it reaches behind the eye may cover anything.
  scene_.items[1].model = Mat4::TRS({-30, 0, 60}, Quat::Identity(), {200, 200, 200});
  d = Order();
  EXPECT_EQ(Batches(d.blended, d.blendedBatches), "left-glass | smoke | right-glass");
}

TEST_F(DrawOrderTest, RoundMeshesTakeTheCoarsestFormThatStaysWithinAQuarterPixel) {
  // A unit "cube" standing in for a round shape with two coarser forms.
  cube_.coarser.resize(2);
  cube_.coarser[0].error = 0.01f;
  cube_.coarser[1].error = 0.04f;
  cube_.coarser[0].indexCount = 1;
  cube_.coarser[1].indexCount = 2;
  Add("near", {0, 0, 5}, {0, 0, 5});
  Add("middle", {0, 0, 50}, {0, 0, 50});
  Add("far", {0, 0, 200}, {0, 0, 200});
  Add("far-but-huge", {0, 0, 201}, {0, 0, 201}).model =
      Mat4::TRS({0, 0, 201}, Quat::Identity(), {100, 100, 100});
  auto forms = [&](float pixelsAtUnitDistance) {
    CameraDraws out;
    auto meshes = [this](const std::string&) { return &cube_; };
    OrderDraws(scene_, cam_, vp_, {}, meshes, out, pixelsAtUnitDistance);
    std::vector<int> f;
    for (const DrawEntry& e : out.opaque) f.push_back(e.mesh == &cube_ ? 0 : e.mesh->indexCount);
    return f;
  };
  // 600 pixels at unit distance: 0.01 units at 49 units is 0.12 px, 0.04 at 199 units 0.12 px.
  EXPECT_EQ(forms(600), (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(forms(0), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(DrawOrderTest, TheQueueIsHandedOffOnceTheFirstBatchesHoldAShareOfTheWork) {
  // Nearest first, one batch each: a pebble (a speck on screen), a wall filling the middle of
  // the view, a post behind it. Every mesh has the triangles a hand-off waits for.
  cube_.indexCount = 3 * kHandOffTriangles;
  auto sized = [](MeshItem& item, Vec3 at, float size) {
    item.model = Mat4::TRS(at, Quat::Identity(), {size, size, size});
  };
  sized(Add("pebble", {0, 0, 5}, {0, 0, 5}), {0, 0, 5}, 0.05f);
  sized(Add("wall", {0, 0, 10}, {0, 0, 10}), {0, 0, 10}, 4);
  Add("post", {0, 0, 50}, {0, 0, 50});
  CameraDraws d = Order();
  ASSERT_EQ(Batches(d.opaque, d.opaqueBatches), "pebble | wall | post");
  EXPECT_EQ(d.handOffAfter, 1) << "not after the pebble alone; the wall brings enough";
  // Never after the last batch: nothing would be left to submit meanwhile.
  scene_.items[2].color.a = 0.5f;
  d = Order();
  ASSERT_EQ(Batches(d.opaque, d.opaqueBatches), "pebble | wall");
  EXPECT_EQ(d.handOffAfter, -1);
  // A wall of few triangles is soon shaded: it waits for more.
  scene_.items[2].color.a = 1;
  cube_.indexCount = 3;
  EXPECT_EQ(Order().handOffAfter, -1);
  // Specks alone never reach the share of the screen.
  cube_.indexCount = 3 * kHandOffTriangles;
  sized(scene_.items[1], {3, 0, 60}, 0.05f);
  EXPECT_EQ(Order().handOffAfter, -1);
  // Ground reaching behind the eye may cover the whole view: handed off at once.
  sized(scene_.items[0], {0, -2, 0}, 50);
  d = Order();
  ASSERT_EQ(Names(d.opaque).front(), "pebble");
  EXPECT_EQ(d.handOffAfter, 0);
}

TEST(LitVariantTest, EveryVariantHasItsOwnNumberAndItsOwnSource) {
  const std::vector<LitVariant> all = AllLitVariants();
  std::set<int> numbers;
  std::set<std::string> sources;
  for (const LitVariant& v : all) {
    EXPECT_GE(v.Index(), 0);
    EXPECT_LT(v.Index(), LitVariant::kCount);
    numbers.insert(v.Index());
    sources.insert(LitFragmentBody(v));
  }
  EXPECT_EQ(numbers.size(), all.size());
  EXPECT_EQ(sources.size(), all.size());
  // Two unlit variants and, lit, every split of up to four lights, with and without a texture.
  EXPECT_EQ(all.size(), 2u + 15u * 2u);
  const std::string body = LitFragmentBody({2, 1, true, false});
  EXPECT_EQ(body.rfind("#define TEXTURED 1\n#define UNLIT 0\n#define DIRECTIONAL_LIGHTS 2\n"
                       "#define POINT_LIGHTS 1\n",
                       0),
            0u);
  // An unlit variant's source names no lights, whatever counts it was given.
  EXPECT_EQ(LitFragmentBody({3, 1, false, true}), LitFragmentBody({0, 0, false, true}));
}

TEST(SceneGatherTest, AMeshsGroupStandsWhereItsParentDoes) {
  test::TestWorld w;
  ObjectHandle board = w.Create("Board");
  board->SetLocalPosition({0, 1, 50});
  ObjectHandle ring = w.Create("Ring", board);
  ring->SetLocalPosition({0, 0, -0.5f});
  ring->AddComponent<MeshRenderer>()->mesh = "cylinder";
  ObjectHandle rock = w.Create("Rock");
  rock->SetLocalPosition({3, 0, 7});
  rock->AddComponent<MeshRenderer>()->mesh = "sphere";
  w.Frame();
  RenderScene s = GatherScene(w.world());
  ASSERT_EQ(s.items.size(), 2u);
  const auto ringItem = std::find_if(s.items.begin(), s.items.end(),
                                     [](const MeshItem& i) { return i.mesh == "cylinder"; });
  const auto rockItem = std::find_if(s.items.begin(), s.items.end(),
                                     [](const MeshItem& i) { return i.mesh == "sphere"; });
  EXPECT_EQ(ringItem->groupOrigin, (Vec3{0, 1, 50}));
  EXPECT_EQ(rockItem->groupOrigin, (Vec3{3, 0, 7}));
}

}  // namespace
}  // namespace pf::render
