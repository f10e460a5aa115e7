// The scenario driver on a small scene: a button bound to an operation, time, input, the
// application's life, dumps and the failures every line must name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <sstream>

#include "TestWorld.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenefile/SceneLoader.h"
#include "platform/Input.h"
#include "platform/Services.h"
#include "scenefile/SceneTestSupport.h"

namespace pf::test {
namespace {

// Pays `reward` coins one second of game time after play, then shows the win panel.
class ScGame : public Component {
  PF_COMPONENT(ScGame)
 public:
  int reward = 0;
  ObjectHandle winPanel;
  int pauses = 0, escapes = 0, touchesBegan = 0;
  Vec2 lastTouch;

  // The scene's click binding supplies `bonus` from its "arg", 5 in the test scene.
  void playClicked(int bonus) { StartRoutine(Pay(bonus)); }
  Routine Pay(int bonus) {
    co_await wait::Seconds(1.0f);
    // The balance is read after the wait, so coins gained during that second are kept. With the
    // scene's values this stores 0 + 15 + 5 = 20.
    Prefs().SetInt("Coins", Prefs().GetInt("Coins") + reward + bonus);
    winPanel->SetActive(true);
  }
  void Update() override {
    escapes += Input::GetKeyDown(Key::kEscape) ? 1 : 0;
    for (const Touch& t : Input::touches()) {
      // A touch counts only in its first phase, so a drag over several frames adds one.
      touchesBegan += t.phase == TouchPhase::kBegan ? 1 : 0;
      // With several touches in a frame, the last one in the list wins.
      lastTouch = t.position;
    }
  }
  // Only the change to paused counts; the call on resuming adds nothing.
  void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }

  // The names given here are what scene files and `expect field` lines use to reach the members.
  // The counters are left out, so tests read them through Game().
  static void Describe(TypeBuilder<ScGame>& t) {
    t.Field("reward", &ScGame::reward)
        .Field("winPanel", &ScGame::winPanel)
        .Op("playClicked", &ScGame::playClicked);
  }
};

class ScenarioDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type must be registered before a scene naming "ScGame" is built.
    ComponentRegistry::Current().Add<ScGame>();
    // Locked, Hidden and the Canvas without a Button each serve one of the click failures in
    // kFailures.
    assets.Scene("0-menu.json", R"({"scene": "menu", "buildIndex": 0, "objects": [
      {"name": "GameMgr", "components": [{"type": "ScGame",
         "fields": {"reward": 15, "winPanel": "Canvas/WinPanel"}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Button", "fields": {"onClick": [
           {"target": "GameMgr", "component": "ScGame", "op": "playClicked", "arg": 5}]}}]},
        {"name": "Locked", "components": [{"type": "RectTransform"},
           {"type": "Button", "fields": {"interactable": false}}]},
        {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "Button"}]},
        {"name": "WinPanel", "active": false, "components": [{"type": "RectTransform"}]}]}]})");
    assets.Scene("2-level.json", R"({"scene": "moving targets", "buildIndex": 2, "objects": []})");
    RegisterSceneFiles(w.world(), assets.dir());
  }
  // Returns 0 when the whole script passed and 1 when a line failed. "t.scn" is the name that
  // messages carry. Calls share one driver and world, so a scene loaded by one call is still there
  // in the next and `out` and `err` keep growing, while line numbers start again at 1.
  int Run(const std::string& script) {
    std::istringstream in(script);
    return driver.Run(in, "t.scn");
  }
  // Looks the object up afresh at each call, because a load replaces the scene's objects. The menu
  // scene must be loaded first, as nothing here checks for a missing object.
  ScGame& Game() { return *scene::Find("GameMgr")->GetComponent<ScGame>(); }

  TestAssets assets;
  TestWorld w;
  std::ostringstream out, err;
  // Declared last because it is built from the world and the two streams above, which must also
  // outlive it.
  ScenarioDriver driver{w.engine(), out, err};
};

TEST_F(ScenarioDriverTest, ClickRunsTheBoundOperationAndTimeCompletesIt) {
  // The coins are checked on both sides of the one second wait: still 0 straight after the click,
  // then 20 once 1.1 seconds have passed.
  ASSERT_EQ(Run("load 0\n"
                "expect scene == \"menu\"\n"
                "click Canvas/Play   # pays after one second\n"
                "expect pref int Coins == 0\n"
                "expect active Canvas/WinPanel false\n"
                "seconds 1.1\n"
                "expect pref int Coins == 20\n"
                "expect active Canvas/WinPanel true\n"
                "expect field GameMgr ScGame.reward == 15\n"
                "expect field GameMgr ScGame.winPanel == \"Canvas/WinPanel\"\n"
                "dump prefs\n"
                "dump object Canvas/WinPanel\n"),
            0)
      << err.str();
  // Passing expects print nothing to `out`, so its first two lines are the two dumps in script
  // order.
  std::istringstream lines(out.str());
  std::string prefs, object;
  std::getline(lines, prefs);
  std::getline(lines, object);
  EXPECT_EQ(nlohmann::json::parse(prefs)["prefs"]["Coins"], 20);
  nlohmann::json o = nlohmann::json::parse(object)["object"];
  EXPECT_EQ(o["path"], "Canvas/WinPanel");
  EXPECT_EQ(o["active"], true);
  EXPECT_EQ(driver.stats().expectsPassed, 7);
}

TEST_F(ScenarioDriverTest, InputReachesComponents) {
  // Two touches begin here, the drag of finger 1 and the press of finger 2. Finger 2 stays down at
  // (5, 5), which is therefore the last position seen.
  ASSERT_EQ(Run("load 0\nframes 1\nback\ndrag 1 10 20 110 220 4\ntouch down 2 5 5\nframes 1\n"), 0)
      << err.str();
  EXPECT_EQ(Game().escapes, 1);
  EXPECT_EQ(Game().touchesBegan, 2);
  EXPECT_FLOAT_EQ(Game().lastTouch.x, 5.0f);
  ASSERT_EQ(Run("touch up 2 5 5\nframes 1\ndrag 0 0 0 30 40 2\n"), 0) << err.str();
  EXPECT_FLOAT_EQ(Game().lastTouch.y, 40.0f);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 30.0f) << "finger 0 drives the pointer";
}

TEST_F(ScenarioDriverTest, PausedAppRunsNoFramesButRealTimePasses) {
  ASSERT_EQ(Run("load 0\nframes 2\npause\n"), 0) << err.str();
  EXPECT_EQ(Game().pauses, 1);
  // Taken while already paused, so the differences below cover only the ten seconds and the
  // resume.
  uint64_t frames = w->clock().frameCount();
  double real = w->clock().realtimeSinceStartup();
  ASSERT_EQ(Run("seconds 10\nresume\n"), 0) << err.str();
  // The one extra frame belongs to the resume; the ten paused seconds add none.
  EXPECT_EQ(w->clock().frameCount(), frames + 1);
  EXPECT_GE(w->clock().realtimeSinceStartup() - real, 10.0);
  EXPECT_FALSE(w->applicationPaused());
}

TEST_F(ScenarioDriverTest, DumpLogShowsLinesSinceTheLastDump) {
  ASSERT_EQ(Run("load 0\n"), 0);
  log::Info("first");
  // The expect comes after the dump and still finds "first": dumping moves the start of the next
  // dump but hides nothing from `expect log`.
  ASSERT_EQ(Run("dump log\nexpect log contains \"firs\"\n"), 0) << err.str();
  log::Error("second");
  ASSERT_EQ(Run("dump log\nexpect log !contains \"third\"\n"), 0) << err.str();
  std::istringstream lines(out.str());
  std::string a, b;
  std::getline(lines, a);
  std::getline(lines, b);
  // Only the last entry is checked, since loading the scene may have logged lines before it.
  EXPECT_EQ(nlohmann::json::parse(a)["log"].back()["text"], "first");
  nlohmann::json second = nlohmann::json::parse(b)["log"];
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["level"], "error");
}

TEST_F(ScenarioDriverTest, VerbsFromOtherFilesJoinTheTable) {
  int calls = 0;
  // The handler receives the words after the verb, so "sim fill" arrives as the single argument
  // "fill". The second string is the usage text that the driver appends to a bad argument message.
  driver.verbs().Add("sim", "sim fill", [&](ScenarioDriver&, const ScenarioArgs& a) {
    ++calls;
    return a.size() == 1 && a[0] == "fill" ? VerbResult::Ok() : VerbResult::Usage("expected fill");
  });
  EXPECT_EQ(Run("sim fill\n"), 0);
  EXPECT_EQ(Run("sim empty\n"), 1);
  EXPECT_EQ(calls, 2);
  EXPECT_NE(err.str().find("t.scn:1: bad argument: expected fill (usage: sim fill)"),
            std::string::npos);
}

TEST_F(ScenarioDriverTest, AnInfiniteValueIsNearlyEqualToNothingFinite) {
  // A tolerance scaled by the larger operand would be infinite here and would make infinity equal
  // to 1, so both operators are tried.
  w->prefs().SetFloat("Big", std::numeric_limits<float>::infinity());
  EXPECT_EQ(Run("expect pref float Big != 1\n"), 0) << err.str();
  EXPECT_EQ(Run("expect pref float Big == 1\n"), 1);
  EXPECT_NE(err.str().find("t.scn:1: expect failed: pref float Big == 1"), std::string::npos)
      << err.str();
}

TEST_F(ScenarioDriverTest, TextThatIsNotUtf8IsDumpedAndComparedWithoutStopping) {
  // The bytes 0xFF and 0xFE never occur in valid UTF-8, and nlohmann's dump throws on such text by
  // default, so it has to be replaced before it is printed.
  w->prefs().SetString("Name", "Fox \xff\xfe");
  const std::string shown = "Fox \xEF\xBF\xBD\xEF\xBF\xBD";  // each bad byte as U+FFFD
  EXPECT_EQ(Run("dump prefs\npref get Name\n"), 0) << err.str();
  EXPECT_NE(out.str().find(R"({"prefs":{"Name":")" + shown + R"("}})"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find(R"("value":")" + shown + "\""), std::string::npos) << out.str();
  // The comparison must fail as an ordinary expect, with the replaced text shown as the actual
  // value.
  EXPECT_EQ(Run("expect pref string Name == \"Fox\"\n"), 1);
  EXPECT_NE(err.str().find("(actual: \"" + shown + "\")"), std::string::npos) << err.str();
}

// `name` becomes part of the test's name, so it must be unique and hold only letters and digits.
// `message` is the start of the expected error and may break off inside the usage text.
struct FailCase {
  const char* name;
  const char* script;
  const char* message;
};
// GoogleTest finds this by its name and the argument's type, and prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.name;
}

const FailCase kFailures[] = {
    {"UnknownVerb", "load 0\n\n# c\nfram 3\n", "t.scn:4: unknown verb 'fram'"},
    {"BadNumber", "frames x\n",
     "t.scn:1: bad argument: expected a whole number of frames (usage: frames N)"},
    {"UnclosedQuote", "expect scene == \"menu\n", "t.scn:1: unclosed quote"},
    {"UnknownScene", "load nowhere\n", "t.scn:1: load: no scene named 'nowhere'"},
    {"ExpectFails", "load 0\nexpect scene == \"level\"\n",
     "t.scn:2: expect failed: scene == \"level\" (actual: \"menu\")"},
    {"ExpectMissingObject", "load 0\nexpect active Canvas/Nope true\n",
     "t.scn:2: expect: 'Canvas/Nope' names no object"},
    {"ClickHidden", "load 0\nclick Canvas/Hidden\n",
     "t.scn:2: click: 'Canvas/Hidden' is not active in the hierarchy"},
    {"ClickNotInteractable", "load 0\nclick Canvas/Locked\n",
     "t.scn:2: click: 'Canvas/Locked' is not interactable"},
    {"ClickNoButton", "load 0\nclick Canvas\n", "t.scn:2: click: 'Canvas' has no Button"},
    {"OrderingNeedsNumbers", "load 0\nexpect scene > \"a\"\n",
     "t.scn:2: bad argument: > compares numbers (usage: expect"},
    {"ResumeWithoutPause", "resume\n", "t.scn:1: resume: not paused"},
    {"TooManyFramesAtThisRate", "fps 1000\nseconds 100000\n",
     "t.scn:2: bad argument: seconds: more than 10000000 frames at this frame rate"},
    {"WithinBeyondTheFrameLimit", "within 99999999999 expect scene == \"menu\"\n",
     "t.scn:1: bad argument: expected a number of frames and an expect line (usage: within"},
    {"ExpectedValueNestedTooDeep",
     "expect log contains "
     "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1"
     "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]\n",
     "t.scn:1: bad argument: the value is nested more than 64 levels deep (usage: expect"},
    {"NumberBeyondFloatRange", "touch down 0 1e39 5\n",
     "t.scn:1: bad argument: expected down|move|up, a finger 0..9 and a point (usage: touch"},
};

class ScenarioFailures : public ScenarioDriverTest,
                         public ::testing::WithParamInterface<FailCase> {};

TEST_P(ScenarioFailures, StopAndNameTheLine) {
  // The appended line would leave the key After behind if the driver went on past the failure.
  EXPECT_EQ(Run(std::string(GetParam().script) + "pref set int After 1\n"), 1);
  // One line: the message, then for bad arguments the verb's usage.
  const std::string e = err.str();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(e.rfind(GetParam().message, 0), 0u) << e;
  EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
  EXPECT_FALSE(w->prefs().HasKey("After")) << "the script stops at the failing line";
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenarioFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pf::test
