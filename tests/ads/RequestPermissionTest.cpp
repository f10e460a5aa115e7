// RequestPermissionScript: the splash screen first, then the notification permission asked at most
// once per run and, across runs, only until the player granted or denied it; a refusal for good
// writes nothing, so the next start asks again.
#include <gtest/gtest.h>

#include "../engine/TempDir.h"
#include "TestWorld.h"
#include "ads/RequestPermissionScript.h"
#include "core/PrefKeys.h"
#include "engine/backends/sqlite/SqlitePreferences.h"
#include "engine/system/PermissionService.h"

namespace pf::test {
namespace {

// A GameStart stands for one process: a world of its own with the per-run flag cleared. Activate
// switches on an object carrying the script, and the frames that follow take it through the splash
// screen to the request. The permission service supplies a queued or default answer and counts
// requests from zero in each world, so a test can tell a blocked start from a repeated one. What
// carries over between starts is only the saved key, and only when they share a preferences file.
const std::string kName = "android.permission.POST_NOTIFICATIONS";

// One start of the game: a new process (the per-run flag is false again), the object carrying
// the script coming on as the consent flow ends.
struct GameStart {
  TestWorld w;
  explicit GameStart(EngineDef def = TestWorld::Def()) : w(std::move(def)) {
    // The flag is static and outlives the world, so it is cleared here for this start and again in
    // the destructor for whichever test comes next.
    RequestPermissionScript::isPermissionShown = false;
  }
  ~GameStart() { RequestPermissionScript::isPermissionShown = false; }
  PermissionService& permissions() { return w.engine().permissions(); }
  ObjectHandle Activate() {
    ObjectHandle o = w.Create("notificationObj");
    // Keeps the script from starting when it is added; SetActive(true) is the moment it comes on.
    o->SetActive(false);
    w.Add<RequestPermissionScript>(o);
    o->SetActive(true);
    return o;
  }
};

TEST(RequestPermission, TheSplashScreenFinishesBeforeTheRequest) {
  GameStart r;
  r.w.engine().splash().SetFrames(3);
  r.Activate();
  r.w.Frame();
  EXPECT_TRUE(log::Contains("Showing splash screen"));
  EXPECT_FALSE(log::Contains("Finished showing splash screen"));
  // Together with the first frame this makes three, the whole splash length. The request comes
  // only in the fourth frame, once the splash is seen as finished.
  r.w.Frames(2);
  EXPECT_EQ(r.permissions().requests(), 0) << "still on the splash screen";
  r.w.Frame();
  EXPECT_EQ(r.w.engine().splash().drawn(), 3);
  EXPECT_TRUE(log::Contains("Finished showing splash screen"));
  EXPECT_EQ(r.permissions().requests(), 1);
  EXPECT_TRUE(RequestPermissionScript::isPermissionShown);
}

TEST(RequestPermission, EachAnswerLogsAndOnlyGrantedOrDeniedIsRemembered) {
  struct Case {
    PermissionAnswer answer;
    std::string line;
    bool remembered;
  };
  const Case cases[] = {
      {PermissionAnswer::kGranted, kName + " PermissionCallbacks_PermissionGranted", true},
      {PermissionAnswer::kDenied, kName + " PermissionCallbacks_PermissionDenied", true},
      {PermissionAnswer::kNever, kName + " PermissionDeniedAndDontAskAgain", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PermissionAnswerName(c.answer));
    GameStart r;
    r.permissions().QueueAnswer(c.answer);
    r.Activate();
    r.w.Frames(3);
    EXPECT_EQ(r.permissions().requests(), 1);
    EXPECT_TRUE(log::Contains(c.line));
    // HasKey rather than the value, because a missing key must be told apart from a stored 0.
    EXPECT_EQ(prefs::HasKey(prefs::kIsNotificationShown), c.remembered);
    if (c.remembered) {
      EXPECT_EQ(prefs::GetInt(prefs::kIsNotificationShown), 1);
    }
  }
}

TEST(RequestPermission, AskedOncePerRunAndNotAfterAnAnswerOnRecord) {
  {
    GameStart r;
    // This answer saves nothing, so only the per-run flag can hold back the second activation.
    r.permissions().SetDefaultAnswer(PermissionAnswer::kNever);
    r.Activate();
    r.w.Frames(3);
    r.Activate();  // the menu entered again
    r.w.Frames(3);
    EXPECT_EQ(r.permissions().requests(), 1);
  }
  GameStart answered;
  // The reverse case: the new start has cleared the per-run flag, so only the saved key can
  // prevent the request.
  prefs::SetInt(prefs::kIsNotificationShown, 1);
  answered.Activate();
  answered.w.Frames(3);
  EXPECT_EQ(answered.permissions().requests(), 0);
  EXPECT_TRUE(log::Contains("Finished showing splash screen"));
}

TEST(RequestPermission, AcrossRunsAskedAgainOnlyAfterDontAskAgain) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  auto start = [&](PermissionAnswer answer) {
    EngineDef def = TestWorld::Def();
    def.preferences = [path] { return SqlitePreferences::Open(path); };
    def.permissionAnswer = answer;
    // Destroyed when the lambda returns, so each start is over before the next opens the same
    // file.
    GameStart r(std::move(def));
    r.Activate();
    r.w.Frames(3);
    return r.permissions().requests();
  };
  EXPECT_EQ(start(PermissionAnswer::kNever), 1);
  EXPECT_EQ(start(PermissionAnswer::kNever), 1) << "nothing was written: asked at every start";
  EXPECT_EQ(start(PermissionAnswer::kDenied), 1);
  EXPECT_EQ(start(PermissionAnswer::kGranted), 0) << "the refusal was saved";
}

TEST(RequestPermission, AnAnswerAfterTheObjectIsGoneIsStillRecorded) {
  GameStart r;
  // Leaves the request pending until Answer is called, which gives time to destroy the asking
  // object first.
  r.permissions().SetDefaultAnswer(PermissionAnswer::kAsk);
  ObjectHandle o = r.Activate();
  r.w.Frames(2);
  ASSERT_EQ(r.permissions().pending(), kName);
  r.w->Destroy(o, 0.0f);
  r.w.Frame();
  EXPECT_TRUE(r.permissions().Answer(PermissionAnswer::kGranted));
  r.w.Frame();
  EXPECT_EQ(prefs::GetInt(prefs::kIsNotificationShown), 1);
}

}  // namespace
}  // namespace pf::test
