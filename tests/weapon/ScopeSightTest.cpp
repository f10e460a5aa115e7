// The scope's range marks stay true at every magnification: each mark inside the lens is kept at
// the angle a bullet falls over its distance, however close the marks crowd at low magnification;
// only their labels are thinned out so none overlaps another or the cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/GuiEvent.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "weapon/ScopeSight.h"

namespace pf::test {
namespace {

constexpr float kScreenHeight = 720;
constexpr float kLensRadius = 342;

// Pixels below the cross at which a bullet at 790 units a second, falling at 9.81, meets a point
// `distance` ahead when the cross was on it.
double DropPixels(double distance, double fovDegrees) {
  const double pi = std::acos(-1.0);
  const double seconds = distance / 790.0;
  const double drop = 0.5 * 9.81 * seconds * seconds;
  const double focal = kScreenHeight / 2 / std::tan(fovDegrees / 2 * pi / 180);
  return focal * drop / distance;
}

TEST(ScopeSightTest, EveryMarkIsKeptAtItsTrueOffsetAndLabelsNeverCrowd) {
  TestWorld w;
  auto* sight = w.Create("Sight")->AddComponent<ScopeSight>();
  // The shipped scope's magnification steps, the lowest first.
  for (float fov : {30.0f, 20.0f, 12.0f, 8.0f, 5.0f, 3.5f, 2.5f, 1.8f}) {
    SCOPED_TRACE(testing::Message() << fov << " degrees");
    const std::vector<RangeMark> marks = sight->LayOutMarks(fov, kScreenHeight, kLensRadius);
    ASSERT_EQ(marks.size(), sight->markDistances.size());
    float lastLabel = 1e9f;
    for (size_t i = 0; i < marks.size(); ++i) {
      EXPECT_EQ(marks[i].distance, sight->markDistances[i]);
      EXPECT_NEAR(marks[i].below, DropPixels(marks[i].distance, fov), 0.01);
      if (i > 0) {
        EXPECT_GT(marks[i].below, marks[i - 1].below);
      }
    }
    for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
      if (!m->labelled) continue;
      EXPECT_EQ(static_cast<int>(m->distance) % 100, 0) << m->distance;
      EXPECT_GE(lastLabel - m->below, 17.0f) << m->distance;
      EXPECT_GE(m->below, 12.0f) << m->distance;
      lastLabel = m->below;
    }
  }
  // At full magnification every hundred is labelled; at the lowest the marks sit within a few
  // pixels of the cross, drawn as fine ticks with no label to cover it.
  for (const RangeMark& m : sight->LayOutMarks(1.8f, kScreenHeight, kLensRadius))
    EXPECT_EQ(m.labelled, static_cast<int>(m.distance) % 100 == 0) << m.distance;
  for (const RangeMark& m : sight->LayOutMarks(30.0f, kScreenHeight, kLensRadius)) {
    EXPECT_FALSE(m.labelled) << m.distance;
    EXPECT_TRUE(m.fine) << m.distance;
  }
}

TEST(ScopeSightTest, MarksBeyondTheLensAreLeftOut) {
  TestWorld w;
  auto* sight = w.Create("Sight")->AddComponent<ScopeSight>();
  sight->markDistances = {100, 1000, 3000};
  // At 1.8 degrees the 3000-unit mark lies about 540 px down, outside a 342 px lens.
  const std::vector<RangeMark> marks = sight->LayOutMarks(1.8f, kScreenHeight, kLensRadius);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks.back().distance, 1000);
}

// What the lens draws follows everything it is drawn from: a new magnification, other mark
// distances, a new range under the cross (drawn again frame after frame, never from the last one).
TEST(ScopeSightTest, LensDrawingFollowsMagnificationMarksAndRange) {
  TestWorld w(TestWorld::WithBullet());
  ObjectHandle player = w.Create("Player");
  auto* view = w.Create("Eye", player)->AddComponent<Camera>();
  auto* sight = player->AddComponent<ScopeSight>();
  sight->view = Ref<Camera>::From(view);
  sight->lens = Ref<RectTransform>::From(w.Create("Lens", player)->AddComponent<RectTransform>());
  ObjectHandle wall = w.Create("Wall");
  wall->SetPosition({0, 0, 40});
  wall->AddComponent<BoxCollider>()->size = {4, 4, 1};
  const float H = static_cast<float>(Device().screenHeight);
  const float radius = std::min(static_cast<float>(Device().screenWidth), H) * 0.5f * 0.95f;
  struct Drawn {
    std::vector<std::string> labels;  // the marks' labels, then the readout
    std::vector<float> ticks;         // each mark's tick, its top edge
  };
  auto draw = [&] {
    w.Frame();
    std::vector<GuiDrawCommand> sink;
    GuiEvent e(GuiEventType::kRepaint, &sink);
    sight->OnGUI(e);
    Drawn d;
    for (const GuiDrawCommand& c : sink) {
      if (c.kind == GuiDrawCommand::Kind::kLabel) d.labels.push_back(c.texture);
      if (c.kind == GuiDrawCommand::Kind::kTexture) d.ticks.push_back(c.rect.y);
    }
    return d;
  };
  auto expect = [&](const Drawn& d, float fov, const std::string& readout) {
    SCOPED_TRACE(readout);
    const std::vector<RangeMark> marks = sight->LayOutMarks(fov, H, radius);
    std::vector<std::string> labels;
    ASSERT_EQ(d.ticks.size(), marks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
      if (marks[i].labelled) labels.push_back(std::to_string(static_cast<int>(marks[i].distance)));
      const float thick = marks[i].fine ? 1.0f : 2.0f;
      EXPECT_EQ(d.ticks[i], H * 0.5f + marks[i].below - thick * 0.5f);
    }
    labels.push_back(readout);
    EXPECT_EQ(d.labels, labels);
  };
  expect(draw(), 60, "1.0x   40 m");
  view->fieldOfView = 5;
  expect(draw(), 5, "12.0x   40 m");
  expect(draw(), 5, "12.0x   40 m");
  sight->markDistances = {100, 200, 300, 500};
  expect(draw(), 5, "12.0x   40 m");
  view->fieldOfView = 2.5f;
  wall->SetPosition({0, 0, 25});
  expect(draw(), 2.5f, "24.0x   25 m");
  scene::Destroy(wall);
  w.Frame();  // freed at the end of the frame
  expect(draw(), 2.5f, "24.0x   -- m");
}

}  // namespace
}  // namespace pf::test
