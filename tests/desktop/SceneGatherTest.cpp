// What a frame would draw, read without a window: active and enabled cameras in depth order,
// lights, mesh renderers with their world transforms, line renderers as segments.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/backends/gl/SceneGather.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Render.h"

namespace pf::render {
namespace {

// The matrix is read as at(row, column), with the translation in the last column.
Vec3 Translation(const Mat4& m) {
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

TEST(SceneGatherTest, OnlyActiveEnabledThingsAreDrawnAndCamerasGoInDepthOrder) {
  test::TestWorld w;
  ObjectHandle gunCam = w.Create("GunCamera");
  // Created before the camera of depth -1, so creation order alone would give the wrong result;
  // the gathered list must start with -1 and end with 5.
  gunCam->AddComponent<Camera>()->depth = 5;
  ObjectHandle view = w.Create("View");
  view->SetLocalPosition({1, 2, 3});
  auto* viewCam = view->AddComponent<Camera>();
  viewCam->depth = -1;
  viewCam->fieldOfView = 12;
  viewCam->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  ObjectHandle off = w.Create("Off");
  off->AddComponent<Camera>()->SetEnabled(false);

  ObjectHandle parent = w.Create("Parent");
  // The child's local (1, 0, 0) is doubled by the parent's scale and then moved by its position,
  // giving (2, 0, 10) in the world.
  parent->SetLocalPosition({0, 0, 10});
  parent->SetLocalScale({2, 2, 2});
  ObjectHandle child = w.Create("Ball", parent);
  child->SetLocalPosition({1, 0, 0});
  auto* ball = child->AddComponent<MeshRenderer>();
  ball->mesh = "sphere";
  ball->color = {1, 0, 0, 1};
  ObjectHandle hidden = w.Create("Hidden");
  hidden->AddComponent<MeshRenderer>();
  // Switches off the whole object, while the next one stays active and has only its renderer
  // disabled. Both must be left out, so the ball is the single item.
  hidden->SetActive(false);
  ObjectHandle disabled = w.Create("Disabled");
  disabled->AddComponent<MeshRenderer>()->SetEnabled(false);
  ObjectHandle lamp = w.Create("Lamp");
  auto* light = lamp->AddComponent<Light>();
  light->SetLightType(LightType::kPoint);
  light->range = 7;
  w.Frame();

  RenderScene s = GatherScene(w.world());
  ASSERT_EQ(s.cameras.size(), 2u);
  EXPECT_EQ(s.cameras[0].fieldOfViewDegrees, 12);
  EXPECT_EQ(s.cameras[0].position, (Vec3{1, 2, 3}));
  EXPECT_EQ(s.cameras[0].background, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(s.cameras[1].depth, 5);

  ASSERT_EQ(s.items.size(), 1u);
  EXPECT_EQ(s.items[0].mesh, "sphere");
  EXPECT_EQ(s.items[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(Translation(s.items[0].model), (Vec3{2, 0, 10}));  // the parent's scale applies
  // Nothing here is rotated, so the first diagonal element is the x scale inherited from the
  // parent.
  EXPECT_FLOAT_EQ(s.items[0].model.at(0, 0), 2.0f);

  ASSERT_EQ(s.lights.size(), 1u);
  EXPECT_EQ(s.lights[0].kind, LightInfo::Kind::kPoint);
  EXPECT_EQ(s.lights[0].range, 7);
}

TEST(SceneGatherTest, LineRendererBecomesOneThinSegmentPerPairOfPoints) {
  test::TestWorld w;
  ObjectHandle trail = w.Create("Trail");
  trail->SetLocalPosition({0, 0, 5});
  auto* line = trail->AddComponent<LineRenderer>();
  // Four points make three pairs. The middle pair has no length and so no direction to turn a
  // cylinder to; it is skipped, which leaves two items.
  line->positions = {{0, 0, 0}, {0, 0, 4}, {0, 0, 4}, {0, 2, 4}};  // one empty segment
  // Points are relative to the object, so its z of 5 is added to each of them.
  line->useWorldSpace = false;
  line->startWidth = line->endWidth = 0.1f;
  w.Frame();
  RenderScene s = GatherScene(w.world());
  ASSERT_EQ(s.items.size(), 2u);
  EXPECT_TRUE(s.items[0].unlit);
  // The first segment runs from z 5 to 9 in world space: centred at 7 and 4 long (a cylinder is 2
  // high, so its up axis is scaled by 2 and turned onto +z).
  Vec3 c = Translation(s.items[0].model);
  EXPECT_NEAR(c.z, 7.0f, 1e-4f);
  // Column 1 is where the model sends the cylinder's up axis. Its length is the scale along the
  // segment: 4 long over a mesh 2 high gives 2.
  Vec3 axis{s.items[0].model.at(0, 1), s.items[0].model.at(1, 1), s.items[0].model.at(2, 1)};
  EXPECT_NEAR(axis.z, 2.0f, 1e-4f);
  // The last segment climbs from y 0 to y 2, so its centre is at 1.
  EXPECT_NEAR(Translation(s.items[1].model).y, 1.0f, 1e-4f);
}

TEST(SceneGatherTest, ADimmedSunDarkensTheShadows) {
  // Each call builds its own world, so the two results differ by the sun's intensity alone.
  auto ambientWith = [](float sun) {
    test::TestWorld w;
    w.Create("Camera")->AddComponent<Camera>()->backgroundColor = {0.5f, 0.6f, 0.8f, 1};
    w.Create("Sun")->AddComponent<Light>()->intensity = sun;
    w.Frame();
    return GatherScene(w.world()).ambient;
  };
  Color day = ambientWith(1.0f), night = ambientWith(0.1f);
  // The sun drops to a tenth, but the check only asks for a ratio above 1.5, leaving the exact
  // ambient formula free to change.
  EXPECT_GT(day.r, night.r * 1.5f);
  EXPECT_GT(day.b, day.r) << "the sky colour tints the shadows";
}

}  // namespace
}  // namespace pf::render
