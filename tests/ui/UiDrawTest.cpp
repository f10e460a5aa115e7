// Alpha groups down the tree, and the draw list the renderer reads.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace pf {
namespace {

// Builds small canvases and checks the list that CollectDrawItems makes from them: which elements
// are in it, in what order, and with what colour, size and text. The list reflects the scene at
// the moment of the call, so the tests change a component and collect again. ItemOf returns a
// pointer into the list it is given, valid no longer than that list, or null when the element is
// not drawn. The group tests share one nested tree; the list test builds its own at twice the
// reference size.
const ui::DrawItem* ItemOf(const std::vector<ui::DrawItem>& items, ObjectHandle o,
                           ui::DrawItem::Kind kind = ui::DrawItem::Kind::kImage) {
  for (const ui::DrawItem& d : items)
    if (d.object == o && d.kind == kind) return &d;
  return nullptr;
}

// Canvas > outer group > inner group > button; the groups' flags reach the button.
class UiGroupTest : public ::testing::Test {
 protected:
  UiGroupTest() : ui(w) {
    canvas = ui.MakeCanvas("Canvas");
    outer = ui.Panel("outer", canvas, {640, 360}, {600, 400});
    inner = ui.Panel("inner", outer, {300, 200}, {400, 300});
    button = ui.MakeButton("button", inner, {200, 150}, {100, 50});
    outerGroup = outer->AddComponent<CanvasGroup>();
    innerGroup = inner->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    button->GetComponent<Image>()->color = {1, 1, 1, 0.8f};
  }
  test::TestWorld w;
  test::UiBuilder ui;
  ObjectHandle canvas, outer, inner, button;
  CanvasGroup* outerGroup;
  CanvasGroup* innerGroup;
};

// An element's own alpha is multiplied by that of each enabled group from it upwards: the inner
// panel gets 0.5 * 0.5 = 0.25 and the button 0.8 * 0.25 = 0.2. With the outer group disabled the
// button has 0.8 * 0.5 = 0.4.
TEST_F(UiGroupTest, AlphasMultiplyDownTheTree) {
  const auto items = ui::CollectDrawItems();
  // ItemOf gives null for an undrawn element, so presence is asserted before the pointers are
  // used.
  ASSERT_TRUE(ItemOf(items, outer) && ItemOf(items, inner) && ItemOf(items, button));
  EXPECT_FLOAT_EQ(ItemOf(items, outer)->color.a, 0.5f);
  EXPECT_FLOAT_EQ(ItemOf(items, inner)->color.a, 0.25f);
  EXPECT_FLOAT_EQ(ItemOf(items, button)->color.a, 0.2f);

  outerGroup->SetEnabled(false);  // a disabled group no longer fades
  EXPECT_FLOAT_EQ(ItemOf(ui::CollectDrawItems(), button)->color.a, 0.4f);
  innerGroup->alpha = 0;  // fully transparent elements are not drawn
  EXPECT_EQ(ItemOf(ui::CollectDrawItems(), button), nullptr);
}

// The lock comes from two levels above the button, whose own flag stays on. The disabled colour
// multiplies the image's colour, and the group fade of 0.25 still applies on top.
TEST_F(UiGroupTest, NonInteractableOuterGroupLocksTheButtonAndTintsIt) {
  const Button* b = button->GetComponent<Button>();
  ASSERT_TRUE(ui::IsInteractable(button));
  outerGroup->interactable = false;
  EXPECT_FALSE(ui::IsInteractable(button));
  EXPECT_FALSE(ui::Click(button));
  const auto items = ui::CollectDrawItems();
  const ui::DrawItem* d = ItemOf(items, button);
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->color.r, b->disabledColor.r);
  EXPECT_FLOAT_EQ(d->color.a, 0.8f * b->disabledColor.a * 0.25f);
  // Still a raycast target: a locked panel keeps points from reaching what lies under it.
  EXPECT_EQ(ui::ElementAt(ui::ScreenRect(button).center()), button);

  // A disabled group loses its lock as well as its fade, so the click goes through again.
  outerGroup->SetEnabled(false);
  EXPECT_TRUE(ui::IsInteractable(button));
  EXPECT_TRUE(ui::Click(button));
}

TEST(UiDrawList, ListsVisibleElementsInDrawOrderWithTheirData) {
  test::TestWorld w;
  // The screen is twice the 1280 x 720 reference in both directions, so lengths on the base canvas
  // double.
  test::UiBuilder ui(w, 2560, 1440);
  // Made before the base canvas, so the expected order can come only from the sorting order, not
  // from creation.
  ObjectHandle top = ui.MakeCanvas("Top", 2);
  ObjectHandle base = ui.MakeCanvas("Base", 0);
  base->GetComponent<Canvas>()->referenceWidth = 1280;
  base->GetComponent<Canvas>()->referenceHeight = 720;
  ObjectHandle popup = ui.Panel("popup", top, {640, 360}, {300, 300});
  ObjectHandle bar = ui.Panel("bar", base, {640, 100}, {400, 20});
  Image* fill = bar->GetComponent<Image>();
  fill->sprite = "loadbar";
  fill->imageType = ImageType::kFilled;
  fill->fillAmount = 1.7f;  // drawn clamped
  fill->fillMethod = FillMethod::kRadial;
  ObjectHandle label = w.Create("label", bar);
  Text* text = label->AddComponent<Text>();
  text->text = "Level 3";
  text->fontSize = 20;
  text->alignment = TextAnchor::kMiddleCenter;
  ObjectHandle hidden = ui.Panel("hidden", base, {0, 0}, {10, 10});
  hidden->SetActive(false);
  // A text without content gives no item, just as the inactive panel gives none, which leaves
  // three.
  w.Create("empty", base)->AddComponent<Text>();

  const auto items = ui::CollectDrawItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].object, bar);  // the lower sorting order first, parents before children
  EXPECT_EQ(items[1].object, label);
  EXPECT_EQ(items[2].object, popup);

  EXPECT_EQ(items[0].sprite, "loadbar");
  EXPECT_FLOAT_EQ(items[0].fillAmount, 1.0f);
  EXPECT_EQ(items[0].fillMethod, FillMethod::kRadial);
  // In reference units the bar's left edge is 640 - 200 = 440 and its near edge 100 - 10 = 90;
  // doubled, with its size, this gives 880, 180, 800, 40.
  EXPECT_EQ(items[0].rect, (UiRect{880, 180, 800, 40}));  // canvas scale 2
  EXPECT_EQ(items[0].canvas, base);
  EXPECT_EQ(items[1].kind, ui::DrawItem::Kind::kText);
  EXPECT_EQ(items[1].text, "Level 3");
  EXPECT_EQ(items[1].fontSize, 20);
  // fontSize stays in reference units while fontPixels has the canvas scale applied: 20 * 2 = 40.
  EXPECT_FLOAT_EQ(items[1].fontPixels, 40.0f);
  EXPECT_EQ(items[1].alignment, TextAnchor::kMiddleCenter);
  EXPECT_EQ(items[2].sortingOrder, 2);

  fill->imageType = ImageType::kFilled;
  fill->fillAmount = 0.25f;
  EXPECT_FLOAT_EQ(ui::CollectDrawItems()[0].fillAmount, 0.25f);
  // The field still holds 0.25, but a simple image is reported as full.
  fill->imageType = ImageType::kSimple;  // only filled images are cut
  EXPECT_FLOAT_EQ(ui::CollectDrawItems()[0].fillAmount, 1.0f);
}

}  // namespace
}  // namespace pf
