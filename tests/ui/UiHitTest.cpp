// Which element a point lands on, and which clicks a script may make.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace pf {
namespace {

// Four spots on a 1280 x 720 screen, each with two candidates on top of each other:
//   (200, 200) siblings a1 then a2;          (500, 200) parent b with its child bChild;
//   (800, 200) cHigh on a canvas of order 5 made before cLow's canvas of order 0;
//   (1100, 200) dCamera on a screen-space camera canvas of order 10, dOverlay on an overlay.
struct HitScene {
  ObjectHandle high, low, camera, a1, a2, b, bChild, cHigh, cLow, dCamera, dOverlay;
  explicit HitScene(test::UiBuilder& ui) {
    // SameOrderLaterCanvasOnTop needs this canvas to be created before "Low"; swapping the two
    // lines would change its answer.
    high = ui.MakeCanvas("High", 5);
    low = ui.MakeCanvas("Low", 0);
    // Its order of 10 is above that of "Low", so an overlay winning here shows that the render
    // mode counts before the sorting order.
    camera = ui.MakeCanvas("Camera", 10, RenderMode::kScreenSpaceCamera);
    a1 = ui.Panel("a1", low, {200, 200}, {100, 100});
    a2 = ui.Panel("a2", low, {200, 200}, {100, 100});
    b = ui.Panel("b", low, {500, 200}, {100, 100});
    // Placed relative to its parent: b covers x from 450 to 550, and the child 475 to 525. The
    // point (460, 160) therefore hits the parent but misses the child.
    bChild = ui.Panel("bChild", b, {50, 50}, {50, 50});
    cHigh = ui.Panel("cHigh", high, {800, 200}, {100, 100});
    cLow = ui.Panel("cLow", low, {800, 200}, {100, 100});
    dCamera = ui.Panel("dCamera", camera, {1100, 200}, {100, 100});
    dOverlay = ui.Panel("dOverlay", low, {1100, 200}, {100, 100});
  }
};

// Returns the group so that a case can go on to disable it.
CanvasGroup* AddGroup(ObjectHandle o, float alpha, bool blocks) {
  CanvasGroup* g = o->AddComponent<CanvasGroup>();
  g->alpha = alpha;
  g->blocksRaycasts = blocks;
  return g;
}

struct HitCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and get all they change
  // through the scene.
  void (*setup)(HitScene&);
  Vec2 point;
  const char* expect;  // object name, or "" for no element
};

void Nothing(HitScene&) {}

// Most cases change the upper candidate at a spot and expect the one beneath it. The panel a2
// reaches from 150 to 250, so the point (250, 250) is its very corner and still counts. The two
// transparent groups differ only in blocksRaycasts: that flag, not the alpha, decides whether a
// point passes through.
const HitCase kHitCases[] = {
    {"LaterSiblingOnTop", Nothing, {200, 200}, "a2"},
    {"EdgeCountsAsInside", Nothing, {250, 250}, "a2"},
    {"ChildOverParent", Nothing, {500, 200}, "bChild"},
    {"ParentAroundChild", Nothing, {460, 160}, "b"},
    {"HigherSortingOrderWinsOverHierarchy", Nothing, {800, 200}, "cHigh"},
    {"OverlayOverCameraCanvas", Nothing, {1100, 200}, "dOverlay"},
    {"EmptySpace", Nothing, {640, 600}, ""},
    {"InactiveObjectSkipped", [](HitScene& s) { s.a2->SetActive(false); }, {200, 200}, "a1"},
    {"DisabledImageSkipped",
     [](HitScene& s) { s.a2->GetComponent<Image>()->SetEnabled(false); },
     {200, 200},
     "a1"},
    {"NotARaycastTarget",
     [](HitScene& s) { s.a2->GetComponent<Image>()->raycastTarget = false; },
     {200, 200},
     "a1"},
    {"TransparentPassThroughGroup",
     [](HitScene& s) { AddGroup(s.a2, 0, false); },
     {200, 200},
     "a1"},
    {"TransparentButBlockingGroup", [](HitScene& s) { AddGroup(s.a2, 0, true); }, {200, 200}, "a2"},
    {"PassThroughGroupCoversSubtree", [](HitScene& s) { AddGroup(s.b, 1, false); }, {500, 200}, ""},
    {"DisabledGroupChangesNothing",
     [](HitScene& s) { AddGroup(s.a2, 0, false)->SetEnabled(false); },
     {200, 200},
     "a2"},
    {"DisabledCanvasSkipped",
     [](HitScene& s) { s.high->GetComponent<Canvas>()->SetEnabled(false); },
     {800, 200},
     "cLow"},
    {"DisabledNestedCanvasHidesSubtree",
     [](HitScene& s) { s.b->AddComponent<Canvas>()->SetEnabled(false); },
     {500, 200},
     ""},
    {"SameOrderLaterCanvasOnTop",
     [](HitScene& s) { s.high->GetComponent<Canvas>()->sortingOrder = 0; },
     {800, 200},
     "cLow"},
    {"SameOrderCanvasMovedUnderALaterRootOnTop",
     [](HitScene& s) {
       // With equal orders "Low" would win as the later root. Moving "High" under a newly made
       // root puts it later in the hierarchy, so position there decides and not the age of the
       // canvas.
       s.high->GetComponent<Canvas>()->sortingOrder = 0;
       s.high->SetParent(scene::CreateObject("holder"));
     },
     {800, 200},
     "cHigh"},
    {"WorldSpaceCanvasNeverHit",
     [](HitScene& s) { s.high->GetComponent<Canvas>()->renderMode = RenderMode::kWorldSpace; },
     {800, 200},
     "cLow"},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it the case would appear as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name;
}

class UiHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(UiHitTest, FindsTheTopmostRaycastTarget) {
  const HitCase& c = GetParam();
  test::TestWorld w;
  test::UiBuilder ui(w);
  HitScene s(ui);
  c.setup(s);
  const ObjectHandle hit = ui::ElementAt(c.point);
  // An empty spot gives a null handle, which must be tested before the name is read.
  EXPECT_EQ(hit.null() ? std::string() : hit->name(), c.expect);
  EXPECT_EQ(ui::IsPointerOverElement(c.point), std::string(c.expect) != "");
  // Asked together with the other spots in one walk, every answer is the same.
  const std::vector<Vec2> spots = {{200, 200}, c.point, {500, 200}, {800, 200}, {1100, 200}};
  // In many cases c.point repeats one of the fixed spots, so equal points in one call must each
  // get their answer, in the order asked.
  const std::vector<ObjectHandle> together = ui::ElementsAt(spots);
  ASSERT_EQ(together.size(), spots.size());
  for (size_t i = 0; i < spots.size(); ++i) EXPECT_EQ(together[i], ui::ElementAt(spots[i])) << i;
}

// GoogleTest accepts only unique names of letters, digits and underscores here, which limits what
// the name field of a case may hold.
INSTANTIATE_TEST_SUITE_P(Cases, UiHitTest, ::testing::ValuesIn(kHitCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A button "ok" centred on the screen over a plain panel, both on "Canvas".
struct ClickScene {
  ObjectHandle canvas, plain, ok;
  explicit ClickScene(test::UiBuilder& ui) {
    canvas = ui.MakeCanvas("Canvas");
    // Covers 150 to 250 both ways, clear of the button at x 540 to 740, so neither stands in the
    // way of the other.
    plain = ui.Panel("plain", canvas, {200, 200}, {100, 100});
    ok = ui.MakeButton("ok", canvas, {640, 360}, {200, 100});
  }
};

struct ClickCase {
  const char* name;
  // Changes the scene and returns the object to click.
  ObjectHandle (*setup)(ClickScene&, test::TestWorld&, test::UiBuilder&);
  // Compared as a whole, including the object's path from the root.
  const char* reason;  // "" when the click happens
};

// Each refusal starts from the working scene and breaks one condition, so the reason can be traced
// to a single cause. Covering depends on what lies on top at the button: its own child or a
// pass-through panel does not count, a later sibling or a higher canvas does.
const ClickCase kClickCases[] = {
    {"Clicks", [](ClickScene& s, test::TestWorld&, test::UiBuilder&) { return s.ok; }, ""},
    {"OwnIconDoesNotCover",
     [](ClickScene& s, test::TestWorld&, test::UiBuilder& ui) {
       // Sits at the centre of the 200 x 100 button, so a point there lands on the icon; as the
       // icon belongs to the button, the click is still allowed.
       ui.Panel("icon", s.ok, {100, 50}, {20, 20});
       return s.ok;
     },
     ""},
    {"PassThroughCoverDoesNotCover",
     [](ClickScene& s, test::TestWorld&, test::UiBuilder& ui) {
       AddGroup(ui.Panel("fader", s.canvas, {640, 360}, {1280, 720}), 0, false);
       return s.ok;
     },
     ""},
    {"Gone",
     [](ClickScene& s, test::TestWorld& w, test::UiBuilder&) {
       scene::Destroy(s.ok);
       // The frame lets the destruction finish, so the handle returned below refers to an object
       // that is gone.
       w.Frame();
       return s.ok;
     },
     "no such object"},
    {"Inactive",
     [](ClickScene& s, test::TestWorld&, test::UiBuilder&) {
       // Switching off the parent makes the button inactive too, and the reason names the button
       // and not the canvas.
       s.canvas->SetActive(false);
       return s.ok;
     },
     "'Canvas/ok' is not active in the hierarchy"},
    {"NoButton", [](ClickScene& s, test::TestWorld&, test::UiBuilder&) { return s.plain; },
     "'Canvas/plain' has no Button"},
    {"DisabledButton",
     [](ClickScene& s, test::TestWorld&, test::UiBuilder&) {
       s.ok->GetComponent<Button>()->SetEnabled(false);
       return s.ok;
     },
     "'Canvas/ok' has a disabled Button"},
    {"NotInteractable",
     [](ClickScene& s, test::TestWorld&, test::UiBuilder&) {
       s.ok->GetComponent<Button>()->interactable = false;
       return s.ok;
     },
     "'Canvas/ok' is not interactable"},
    {"GroupAboveNotInteractable",
     [](ClickScene& s, test::TestWorld&, test::UiBuilder&) {
       // The button's own flag stays on, so the reason has to name the group that locks it.
       s.canvas->AddComponent<CanvasGroup>()->interactable = false;
       return s.ok;
     },
     "'Canvas/ok' is not interactable: CanvasGroup on 'Canvas' has interactable off"},
    {"DisabledCanvas",
     [](ClickScene& s, test::TestWorld&, test::UiBuilder&) {
       s.canvas->GetComponent<Canvas>()->SetEnabled(false);
       return s.ok;
     },
     "'Canvas/ok' is not under an enabled Canvas"},
    {"CoveredByLaterSibling",
     [](ClickScene& s, test::TestWorld&, test::UiBuilder& ui) {
       ui.Panel("popup", s.canvas, {640, 360}, {600, 400});
       return s.ok;
     },
     "'Canvas/ok' is covered by 'Canvas/popup'"},
    {"CoveredByHigherCanvas",
     [](ClickScene& s, test::TestWorld&, test::UiBuilder& ui) {
       // A separate canvas with order 3, so the cover comes from the sorting order and not from a
       // place among siblings.
       ui.Panel("loading", ui.MakeCanvas("Loading", 3), {640, 360}, {1280, 720});
       return s.ok;
     },
     "'Canvas/ok' is covered by 'Loading/loading'"},
};

void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}

class UiClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(UiClickTest, ClicksOrSaysWhyNot) {
  const ClickCase& c = GetParam();
  test::TestWorld w;
  test::UiBuilder ui(w);
  ClickScene s(ui);
  // May be a handle to a destroyed object, so it is passed on to Click and not used here.
  const ObjectHandle target = c.setup(s, w, ui);
  const ui::ClickResult r = ui::Click(target);
  const bool expectClick = std::string(c.reason).empty();
  EXPECT_EQ(static_cast<bool>(r), expectClick);
  EXPECT_EQ(r.reason, c.reason);
  // A refused click must leave no trace, and an accepted one calls the binding exactly once.
  EXPECT_EQ(test::UiRecorder::calls,
            expectClick ? std::vector<std::string>{"Hit"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, UiClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(UiClick, CallsEveryBindingInOrderAndSkipsEmptyOnes) {
  test::TestWorld w;
  test::UiBuilder ui(w);
  ObjectHandle canvas = ui.MakeCanvas("Canvas");
  ObjectHandle b = ui.MakeButton("b", canvas, {640, 360}, {100, 100});
  // The empty binding sits in the middle to show that it does not stop those after it. The two
  // HitWith entries share target and method, yet both run, each with its own argument.
  b->GetComponent<Button>()->onClick = {test::Bind(ui.recorder, "HitWith", 2), EventBinding{},
                                        test::Bind(ui.recorder, "Hit"),
                                        test::Bind(ui.recorder, "HitWith", 3)};
  ASSERT_TRUE(ui::Click(b));
  EXPECT_EQ(test::UiRecorder::calls, (std::vector<std::string>{"HitWith 2", "Hit", "HitWith 3"}));
}

}  // namespace
}  // namespace pf
