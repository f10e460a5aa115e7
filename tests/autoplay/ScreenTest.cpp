// What the bot sees on the screen: the buttons a tap reaches now, found by their names or labels.
#include <gtest/gtest.h>

#include "autoplay/Screen.h"
#include "ui/UiTestSupport.h"

namespace pf::autoplay {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() : ui(w) {
    canvas = ui.MakeCanvas("Canvas");
    play = ui.MakeButton("Play", canvas, {640, 200}, {200, 80});
    settings = ui.MakeButton("Settings", canvas, {100, 650}, {60, 60});
  }
  // A modal panel over the whole screen with a button labelled `word`.
  ObjectHandle Modal(const std::string& word) {
    ObjectHandle gate = ui.Panel("Gate", canvas, {640, 360}, {1280, 720});
    ObjectHandle b = ui.MakeButton("Button", gate, {640, 300}, {240, 80});
    ObjectHandle label = w.Create("Label", b);
    label->AddComponent<Text>()->text = word;
    return b;
  }
  test::TestWorld w;
  test::UiBuilder ui;
  ObjectHandle canvas, play, settings;
};

TEST_F(ScreenTest, OnlyWhatATapReachesNowIsOnTheScreen) {
  std::vector<ScreenButton> buttons = TappableButtons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].path, "Canvas/Play");
  EXPECT_FLOAT_EQ(buttons[0].centre.x, 640);
  EXPECT_FLOAT_EQ(buttons[0].centre.y, 200);

  settings->GetComponent<Button>()->interactable = false;
  play->SetActive(false);
  EXPECT_TRUE(TappableButtons().empty());
  play->SetActive(true);
  // A panel over the menu takes its taps: only the panel's own button is left.
  const ObjectHandle accept = Modal("I Agree");
  buttons = TappableButtons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].object, accept);
  EXPECT_EQ(buttons[0].label, "I Agree");
}

TEST_F(ScreenTest, AModalPanelIsAcceptedByTheWordsOnItsButton) {
  const char* accepting[] = {"Accept", "AGREE", "i agree", "OK", "Close", "Continue", "Skip"};
  for (const char* word : accepting) {
    const ObjectHandle b = Modal(word);
    const std::vector<ScreenButton> buttons = TappableButtons();
    const ScreenButton* found = FindButton(buttons, kAcceptWords);
    ASSERT_NE(found, nullptr) << word;
    EXPECT_EQ(found->object, b) << word;
    b->parent()->SetActive(false);
  }
  Modal("Buy coins");
  EXPECT_EQ(FindButton(TappableButtons(), kAcceptWords), nullptr);
  // By name or by path as well as by label.
  EXPECT_NE(FindButton(TappableButtons(), {"button"}), nullptr);
  EXPECT_NE(FindByPath(TappableButtons(), "Gate/Button"), nullptr);
  EXPECT_EQ(FindByPath(TappableButtons(), "Canvas/Play"), nullptr);  // under the panel
}

// A panel counts when it is active under any root of that name, as ActiveAt of its path says.
TEST_F(ScreenTest, AnyActiveAtSaysWhatActiveAtOfEachPathSays) {
  ObjectHandle done = w.Create("Done", canvas);
  ObjectHandle lost = w.Create("Lost", canvas);
  ObjectHandle second = ui.MakeCanvas("Canvas");  // a second root of the same name
  ObjectHandle lostThere = w.Create("Lost", second);
  auto expectSame = [&](const char* when) {
    const bool each = ActiveAt("Canvas/Done") || ActiveAt("Canvas/Lost");
    EXPECT_EQ(AnyActiveAt("Canvas", {"Done", "Lost"}), each) << when;
    return each;
  };
  EXPECT_TRUE(expectSame("both up"));
  done->SetActive(false);
  lost->SetActive(false);
  EXPECT_TRUE(expectSame("only under the second root"));
  lostThere->SetActive(false);
  EXPECT_FALSE(expectSame("none up"));
  done->SetActive(true);
  canvas->SetActive(false);
  EXPECT_FALSE(expectSame("under an inactive root"));
  EXPECT_FALSE(AnyActiveAt("Other", {"Done"}));
}

}  // namespace
}  // namespace pf::autoplay
