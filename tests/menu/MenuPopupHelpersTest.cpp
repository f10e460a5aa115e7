// The menu's pop-up helpers: a panel switched from buttons, and the settings drawer following its
// animator flag.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "menu/PanelSwitch.h"
#include "menu/SettingsDrawer.h"
#include "platform/Animation.h"
#include "platform/Time.h"
#include "platform/UI.h"

namespace pf {
namespace {

// Both components are driven in a TestWorld, and the tests read the state of the objects they
// control. The switch is called method by method, with the panel's own active flag read after most
// calls. The drawer is never called to open or close: Make wires it to an animator, and each test
// then changes only the "disp" boolean and lets frames carry that into the rect's position and the
// drawer object's active flag.
TEST(PanelSwitchTest, ShowHideToggleAndNoPanel) {
  test::TestWorld w;
  ObjectHandle panel = w.Create("Panel");
  panel->SetActive(false);
  auto* s = w.Add<PanelSwitch>(w.Create("Switch"));
  s->panel = panel;
  s->Show();
  EXPECT_TRUE(panel->activeSelf());
  s->Hide();
  EXPECT_FALSE(panel->activeSelf());
  s->Toggle();
  EXPECT_TRUE(panel->activeSelf());
  s->Toggle();
  EXPECT_FALSE(panel->activeSelf());
  s->panel = {};
  s->Show();  // nothing to show: no effect, no crash
  s->Toggle();
  EXPECT_FALSE(panel->activeSelf());
}

class SettingsDrawerTest : public ::testing::Test {
 protected:
  // The object stays inactive until all references and positions are set, so the drawer is fully
  // configured at activation and in its first frame.
  void Make(bool startOpen) {
    ObjectHandle o = w.Create("Settings");
    o->SetActive(false);
    animator = w.Add<Animator>(o);
    animator->booleans = {"disp"};
    animator->SetBool("disp", startOpen);
    // The drawer is a child, so hiding it leaves the component on the parent active and able to
    // show it again.
    drawerObject = w.Create("Drawer", o);
    rect = w.Add<RectTransform>(drawerObject);
    drawer = w.Add<SettingsDrawer>(o);
    drawer->animator = RefTo(animator);
    drawer->drawer = RefTo(rect);
    drawer->closedPosition = {400, 0};
    drawer->openPosition = {0, 0};
    drawer->slideSeconds = 0.25f;
    o->SetActive(true);
    w.Frame();
  }
  test::TestWorld w;
  Animator* animator = nullptr;
  ObjectHandle drawerObject;
  RectTransform* rect = nullptr;
  SettingsDrawer* drawer = nullptr;
};

TEST_F(SettingsDrawerTest, StartsInTheAnimatorsStateWithoutSliding) {
  for (bool open : {false, true}) {
    Make(open);
    EXPECT_EQ(drawerObject->activeSelf(), open);
    EXPECT_EQ(rect->anchoredPosition.x, open ? 0.0f : 400.0f);
  }
}

TEST_F(SettingsDrawerTest, SlidesOutAndBackInRealTime) {
  Make(false);
  animator->SetBool("disp", true);
  Time::SetTimeScale(0.0f);  // a paused game still opens its settings
  w.Frames(3);
  EXPECT_TRUE(drawerObject->activeSelf());
  EXPECT_GT(rect->anchoredPosition.x, 0.0f);
  EXPECT_LT(rect->anchoredPosition.x, 400.0f);
  // A whole slideSeconds on top of the three frames already run passes the end of the slide, so
  // progress must stop at exactly 1.
  w.Seconds(0.25);
  EXPECT_FLOAT_EQ(drawer->progress(), 1.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0.0f);

  animator->SetBool("disp", false);
  w.Frames(3);
  EXPECT_TRUE(drawerObject->activeSelf()) << "still sliding in";
  w.Seconds(0.25);
  EXPECT_FALSE(drawerObject->activeSelf()) << "a closed drawer takes no presses";
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 400.0f);
  // The time scale is set through a static call, not on the fixture's world, so it is put back.
  Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace pf
