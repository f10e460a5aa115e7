// The recorder behind the level-complete screen's COPY REPLAY CODE: a level played through the
// input queue (here by the bot, as a player would) leaves its code there, the button puts it on
// the clipboard, and that code replays in a fresh program to the same score, preferences and
// event log.
#include <gtest/gtest.h>

#include <sstream>

#include "TestWorld.h"
#include "app/EngineSetup.h"
#include "autoplay/Autoplay.h"
#include "autoplay/Bot.h"
#include "autoplay/LevelRecorder.h"
#include "autoplay/Screen.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenefile/SceneLoader.h"
#include "level/ReplayCodeOffer.h"
#include "platform/Clipboard.h"
#include "platform/LevelReplay.h"
#include "platform/Toast.h"

namespace pf::autoplay {
namespace {

// The headless program's engine with the shipped scenes.
struct Program {
  Program() : engine(app::HeadlessDef(PF_ASSET_DIR)), driver(engine, out, err) {
    RegisterSceneFiles(engine.world(), PF_ASSET_DIR);
  }
  World& world() { return engine.world(); }
  std::ostringstream out, err;
  Engine engine;
  ScenarioDriver driver;
};

void TapAt(Bot& bot, Vec2 at) {
  bot.tape().Post({InputEvent::Type::kTouchDown, 0, at, 0});
  bot.tape().Post({InputEvent::Type::kPointerDown, 0, at, 0});
  bot.Frame();
  bot.tape().Post({InputEvent::Type::kTouchUp, 0, at, 0});
  bot.tape().Post({InputEvent::Type::kPointerUp, 0, at, 0});
  bot.Frame();
}

TEST(LevelRecorderTest, TheCopyButtonPutsTheLevelsCodeOnTheClipboardAndItReplaysTheSame) {
  std::string copied;
  {
    Program p;
    LevelRecorder& recorder = LevelRecorder::Install(p.world());
    EXPECT_EQ(&LevelRecorder::Install(p.world()), &recorder);  // one per world
    PrepareDevice(p.driver);
    PlayReport report;
    Bot bot(p.driver, report, BotOptions{});
    std::string error;
    ASSERT_TRUE(p.world().LoadNow(0));
    ASSERT_TRUE(bot.SettleOnMainMenu(error)) << error;
    EXPECT_FALSE(recorder.recording());  // the menus are not levels
    p.world().prefs().SetInt("currentlevel", 1);
    // The system's clock, as in the window: the level's time stamps (the doubled coins' event
    // carries one) must come out the same in the replay, which runs a minute or more later.
    p.world().device().pinnedClockTicks.reset();
    ASSERT_TRUE(p.world().LoadNow(2));
    const LevelPlay play = bot.PlayLevel(false, 1);
    ASSERT_TRUE(play.won);
    EXPECT_FALSE(p.world().device().pinnedClockTicks.has_value());  // the clock is given back
    const std::string code = replay::LastLevelCode();
    ASSERT_EQ(code.rfind("PFR1-", 0), 0u);
    EXPECT_FALSE(recorder.recording());  // finished when the complete screen came up

    const std::vector<ScreenButton> buttons = TappableButtons();
    const ScreenButton* copy = FindByPath(buttons, "GameOverPanel/Frame/CopyCode");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->label, "COPY REPLAY CODE");
    EXPECT_EQ(clipboard::Text(), "");
    TapAt(bot, copy->centre);
    copied = clipboard::Text();
    EXPECT_EQ(copied, code);
    ASSERT_FALSE(toast::Captured().empty());
    EXPECT_EQ(toast::Captured().back().text, "Replay code copied");
    // The button leaves the level-complete screen as it was: the bot still finds NEXT.
    EXPECT_NE(FindByPath(TappableButtons(), "GameOverPanel/Frame/Next"), nullptr);
  }
  ReplayCode decoded;
  std::string error;
  ASSERT_TRUE(DecodeReplay(copied, decoded, error)) << error;
  EXPECT_TRUE(decoded.clockRuns);
  Program fresh;
  EXPECT_EQ(RunReplay(fresh.driver, copied, fresh.out, fresh.err), 0)
      << fresh.out.str() << fresh.err.str();
  EXPECT_NE(fresh.out.str().find("moving targets level 1: score 20 (recorded 20)"),
            std::string::npos)
      << fresh.out.str();
  EXPECT_NE(fresh.out.str().find("identical to the recording"), std::string::npos);
  // The bot doubled its coins with a video: the event log holds the time-stamped event.
  EXPECT_NE(fresh.out.str().find("event log (3 events) matches"), std::string::npos);
}

TEST(LevelRecorderTest, WithoutACodeTheButtonSaysSoAndCopiesNothing) {
  test::TestWorld w;
  const ObjectHandle o = w.Create("CopyCode");
  ReplayCodeOffer* offer = o->AddComponent<ReplayCodeOffer>();
  clipboard::SetText("kept");
  offer->CopyReplayCode();
  EXPECT_EQ(clipboard::Text(), "kept");
  ASSERT_EQ(toast::Captured().size(), 1u);
  EXPECT_EQ(toast::Captured().back().text, "No replay code for this level");
  replay::SetLastLevelCode("PFR1-abc");
  offer->CopyReplayCode();
  EXPECT_EQ(clipboard::Text(), "PFR1-abc");
  EXPECT_EQ(toast::Captured().back().text, "Replay code copied");
}

// Closing the window asks the application to quit: the run stops at that frame with a clear
// reason instead of playing on unseen.
TEST(LevelRecorderTest, ALevelsCodeIsWrittenOnceAndOnlyWhenAskedFor) {
  test::TestWorld w;
  int writes = 0;
  replay::SetLastLevelCode([&writes] {
    ++writes;
    return std::string("PFR1-written");
  });
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(replay::LastLevelCode(), "PFR1-written");
  EXPECT_EQ(replay::LastLevelCode(), "PFR1-written");
  EXPECT_EQ(writes, 1);
  // A code set since replaces a writer not yet asked; a writer that has nothing leaves none.
  replay::SetLastLevelCode([&writes] {
    ++writes;
    return std::string("PFR1-stale");
  });
  replay::SetLastLevelCode("PFR1-given");
  EXPECT_EQ(replay::LastLevelCode(), "PFR1-given");
  replay::SetLastLevelCode([&writes] {
    ++writes;
    return std::string();
  });
  EXPECT_EQ(replay::LastLevelCode(), "");
  EXPECT_EQ(writes, 2);
}

TEST(AutoplayQuitTest, ARunStopsOnceTheGameIsAskedToQuit) {
  Program p;
  RunOptions run;
  int frames = 0;
  run.frame = [&] {
    p.driver.Frames(1);
    if (++frames == 120) p.world().RequestQuit();
  };
  std::ostringstream out;
  EXPECT_EQ(RunPlaythrough(p.driver, run, out), 1);
  EXPECT_EQ(frames, 120);
  EXPECT_NE(out.str().find("stopped:     the game was asked to quit"), std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace pf::autoplay
