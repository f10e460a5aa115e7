// The remote-configuration SDK (its simulator and settings file) and RemoteServicesController:
// the readiness path on the SDK's worker thread, every fetch outcome, the copy of the five
// values into preferences, the refetch on return to the foreground, the messaging logs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestWorld.h"
#include "core/PrefKeys.h"
#include "engine/sim/RemoteConfigSim.h"
#include "services/RemoteServicesController.h"

namespace pf::test {
namespace {

// Runs the remote services controller against a simulated SDK whose answers are scripted per test,
// and judges it by captured log lines, stored preferences and the fetch count. A fixture installs
// the simulator first, Start then adds the controller, and WaitFetches follows, because readiness
// comes from a worker thread while fetches are answered in frames. The readiness flag is static
// and so shared by the tests. Count compares whole lines, so rewording a message in the controller
// breaks the expectations here. The integer and settings parsers are called directly, without a
// fixture.
int Count(const std::string& text) {
  int n = 0;
  for (const LogLine& l : log::Captured()) n += l.text == text;
  return n;
}

struct RemoteFixture {
  TestWorld w;
  // Not owned here: the engine takes the simulator over in Install, and this pointer stays usable
  // only as long as the engine keeps it.
  RemoteConfigSim* sim = nullptr;
  RemoteServicesController* controller = nullptr;

  explicit RemoteFixture(RemoteConfigSettings s) {
    // The flag outlives any one controller. If it were left true by an earlier test, WaitFetches
    // would skip its wait for the worker.
    RemoteServicesController::isServicesInitialized = false;
    auto device = std::make_unique<RemoteConfigSim>();
    // The raw pointer has to be taken before the move below, which leaves device empty.
    sim = device.get();
    sim->SetSettings(std::move(s));
    w.engine().remote().Install(std::move(device));
  }
  ~RemoteFixture() { RemoteServicesController::isServicesInitialized = false; }

  void Start() {
    controller = w.Add<RemoteServicesController>(w.Create("RemoteServices"));
    w.Frame();
  }
  // Waits for the worker's readiness without advancing the clock, then frames until `n` fetches
  // were answered.
  bool WaitFetches(int n) {
    // Gives up after 5000 sleeps of a millisecond, so at least five seconds of wall time, and then
    // falls through: a controller that never gets ready shows up as a false result below.
    for (int i = 0; i < 5000 && !RemoteServicesController::isServicesInitialized.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Compares against the total since the start, not the fetches since this call, and runs no
    // frame when n has already been reached. Ten frames is the limit, so callers assert the result
    // before they look at logs or preferences.
    for (int i = 0; i < 10 && w.engine().remote().fetchCount() < n; ++i) w.Frame();
    return w.engine().remote().fetchCount() >= n;
  }
  void Resume() {
    // The pause and the return each get a frame of their own, so the controller sees two separate
    // changes.
    w->PostApplicationPause(true);
    w.Frame();
    w->PostApplicationPause(false);
    w.Frame();
  }
};

// The five numbers 0, 7, 2, 1 and -2 all differ, so a value stored under the wrong preference is
// noticed. The blanks around the 7 check that padding is accepted.
RemoteConfigSettings Server() {
  RemoteConfigSettings s;
  s.values = {{"launchad", "0"},
              {"LaunchAdTimeoutInSeconds", " 7 "},
              {"app_resume_appopenad", "2"},
              {"gameovercrosspromotion", "1"},
              {"rateus_panel", "-2"}};
  return s;
}

// Scripts one fetch outcome per row. A faulted or canceled fetch still logs "Assigning", yet the
// preference keeps its earlier 1, so the copy running does not mean that the server's values came
// through.
TEST(RemoteServicesTest, FetchOutcomesLogAndCopyAsTheirStateAndStatusSay) {
  using remote::FetchFailureReason;
  using remote::LastFetchStatus;
  using remote::TaskState;
  // The expected time has whole seconds, so it matches only while the virtual clock is within its
  // first second. That is why the wait for the worker sleeps instead of running frames. The
  // throttled row adds its 3600 seconds to the same start and gets 01:00:00.
  const std::string ready = "Remote data loaded and ready (last fetch time 2026-01-01T00:00:00Z).";
  const struct {
    const char* name;
    RemoteFetchOutcome outcome;
    const char* line;  // the outcome's own line
    int readyLines;
    int copies;  // "Assigning" lines
    // The preference after the fetch: 0 is the server's value, 1 is the value set before the
    // start.
    int launchAd;
  } rows[] = {
      {"completed, success",
       {TaskState::kCompleted, LastFetchStatus::kSuccess},
       "Fetch completed successfully!",
       2,
       1,
       0},
      {"completed, throttled",
       {TaskState::kCompleted, LastFetchStatus::kFailure, FetchFailureReason::kThrottled, 3600},
       "Fetch throttled until 2026-01-01T01:00:00Z",
       0,
       0,
       1},
      {"completed, failed",
       {TaskState::kCompleted, LastFetchStatus::kFailure, FetchFailureReason::kError},
       "Fetch failed for unknown reason",
       0,
       0,
       1},
      {"faulted",
       {TaskState::kFaulted, LastFetchStatus::kFailure, FetchFailureReason::kError},
       "Fetch encountered an error.",
       0,
       1,
       1},
      {"canceled",
       {TaskState::kCanceled, LastFetchStatus::kFailure, FetchFailureReason::kInvalid},
       "Fetch canceled.",
       0,
       1,
       1},
      {"pending",
       {TaskState::kCompleted, LastFetchStatus::kPending},
       "Latest Fetch call still pending.",
       0,
       0,
       1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    RemoteConfigSettings s = Server();
    // The fixture makes one fetch per row, so a single scripted outcome is enough.
    s.outcomes.push_back(r.outcome);
    RemoteFixture f(std::move(s));
    // Set before Start and different from the server's 0, so an overwritten preference can be told
    // from an untouched one.
    prefs::SetInt(prefs::kLaunchAdStatusInRemoteConfig, 1);
    f.Start();
    ASSERT_TRUE(f.WaitFetches(1));
    EXPECT_TRUE(RemoteServicesController::isServicesInitialized.load());
    // A count of one in each row relies on the captured log starting empty for each fixture.
    EXPECT_EQ(Count("Fetching data..."), 1);
    EXPECT_EQ(Count(r.line), 1);
    EXPECT_EQ(Count(ready), r.readyLines);
    EXPECT_EQ(Count("Assigning"), r.copies);
    EXPECT_EQ(prefs::GetInt(prefs::kLaunchAdStatusInRemoteConfig), r.launchAd);
  }
}

TEST(RemoteServicesTest, SuccessfulFetchWritesTheFivePreferences) {
  RemoteFixture f(Server());
  f.Start();
  ASSERT_TRUE(f.WaitFetches(1));
  EXPECT_EQ(prefs::GetInt(prefs::kLaunchAdStatusInRemoteConfig), 0);
  EXPECT_EQ(prefs::GetInt(prefs::kLaunchAdTimeoutInRemoteConfig), 7);
  EXPECT_EQ(prefs::GetInt(prefs::kAppResumeAppOpenAdStatusInRemoteConfig), 2);
  EXPECT_EQ(prefs::GetInt(prefs::kCrossPromotionRemoteConfig), 1);
  EXPECT_EQ(prefs::GetInt(prefs::kRateUsRemoteConfig), -2);
  // The controller keeps these two values in fields of its own as well, and they have to agree
  // with the preferences.
  EXPECT_EQ(f.controller->appOpenResumeState, 2);
  EXPECT_EQ(f.controller->RateValue, -2);
  EXPECT_EQ(Count("launch ad value:0"), 1);
  EXPECT_EQ(Count("LaunchAdTimeoutInRemoteConfig7"), 1);
  EXPECT_EQ(Count("---appOpenResumeState-----2"), 1);
  EXPECT_EQ(Count("crosspromotion value = 1"), 1);
  EXPECT_EQ(Count("RateUsRemoteConfig value = -2"), 1);
}

// The copy goes key by key and undoes nothing: with a bad third value the first two preferences
// are already written and the last three keep their 5. The bad texts are a letter, an empty
// string, a fraction, a grouped number and one too large for an int.
TEST(RemoteServicesTest, ABadValueStopsTheCopyAtItsKey) {
  for (const char* bad : {"x", "", "1.5", "1,000", "99999999999"}) {
    SCOPED_TRACE(bad);
    RemoteConfigSettings s = Server();
    s.values["app_resume_appopenad"] = bad;
    RemoteFixture f(std::move(s));
    // The server sends no 5, so a 5 found afterwards means that the preference was not written.
    prefs::SetInt(prefs::kAppResumeAppOpenAdStatusInRemoteConfig, 5);
    prefs::SetInt(prefs::kCrossPromotionRemoteConfig, 5);
    prefs::SetInt(prefs::kRateUsRemoteConfig, 5);
    f.Start();
    ASSERT_TRUE(f.WaitFetches(1));
    EXPECT_EQ(prefs::GetInt(prefs::kLaunchAdStatusInRemoteConfig), 0);
    EXPECT_EQ(prefs::GetInt(prefs::kLaunchAdTimeoutInRemoteConfig), 7);
    EXPECT_EQ(prefs::GetInt(prefs::kAppResumeAppOpenAdStatusInRemoteConfig), 5);
    EXPECT_EQ(prefs::GetInt(prefs::kCrossPromotionRemoteConfig), 5);
    EXPECT_EQ(prefs::GetInt(prefs::kRateUsRemoteConfig), 5);
    EXPECT_EQ(Count(std::string("Remote value \"app_resume_appopenad\" is not a whole number: \"") +
                    bad + "\""),
              1);
  }
}

TEST(RemoteServicesTest, EveryReturnToTheForegroundRefetchesOnceReady) {
  RemoteFixture f(Server());
  f.Start();
  ASSERT_TRUE(f.WaitFetches(1));
  // Changed after the first copy has stored 0, so the 2 expected below can come only from a
  // refetch.
  f.sim->SetValue("launchad", "2");
  f.Resume();
  f.w.Frame();
  f.Resume();
  f.w.Frame();
  // One fetch at the start and one for each of the two resumes.
  EXPECT_EQ(f.w.engine().remote().fetchCount(), 3);
  EXPECT_EQ(Count("Fetching data..."), 3);
  EXPECT_EQ(prefs::GetInt(prefs::kLaunchAdStatusInRemoteConfig), 2) << "a resume copies again";
}

TEST(RemoteServicesTest, UnavailableDependenciesKeepTheServicesOffForTheRun) {
  RemoteConfigSettings s = Server();
  s.dependencies = remote::DependencyStatus::kUnavailableMissing;
  RemoteFixture f(std::move(s));
  prefs::SetInt(prefs::kLaunchAdStatusInRemoteConfig, 1);
  f.Start();
  // Takes the place of WaitFetches, which would sleep through its whole limit because the flag is
  // never raised here.
  f.w.engine().remote().Shutdown();  // the check has answered
  f.w.Frame();
  f.Resume();
  EXPECT_FALSE(RemoteServicesController::isServicesInitialized.load());
  EXPECT_EQ(Count("Could not resolve all remote services dependencies: UnavailableMissing"), 1);
  EXPECT_EQ(Count("Fetching data..."), 0) << "no fetch at start nor on resume";
  EXPECT_EQ(prefs::GetInt(prefs::kLaunchAdStatusInRemoteConfig), 1);
}

TEST(RemoteServicesTest, MessagingEventsAreLoggedWithoutTheToken) {
  RemoteFixture f(Server());
  f.Start();
  ASSERT_TRUE(f.WaitFetches(1));
  f.w.engine().remote().RaiseToken("secret-token");
  f.w.engine().remote().RaiseMessage({"sender-42", "hello"});
  EXPECT_EQ(Count("Received Registration Token"), 1);
  // The expected line ends with the sender, so the message body "hello" is not part of it.
  EXPECT_EQ(Count("Received a new message from: sender-42"), 1);
  // Searches all captured lines, so the token would also be found inside some other message.
  for (const LogLine& l : log::Captured())
    EXPECT_EQ(l.text.find("secret-token"), std::string::npos) << l.text;
}

// Blanks around the number and one leading sign are accepted; blanks inside, fractions, commas and
// hex are not. The range is that of a 32-bit int: 2147483648 is one too many, while -2147483648
// still fits.
TEST(RemoteServicesTest, ParsesStrictDecimalIntegers) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } rows[] = {{"0", true, 0},
              {" 15\t", true, 15},
              {"+3", true, 3},
              {"-7", true, -7},
              {"", false, 0},
              {"  ", false, 0},
              {"-", false, 0},
              {"1.0", false, 0},
              {"1,000", false, 0},
              {"0x10", false, 0},
              {"1 2", false, 0},
              {"2147483648", false, 0},
              {"-2147483648", true, INT32_MIN}};
  for (const auto& r : rows) {
    int v = 0;
    EXPECT_EQ(RemoteServicesController::ParseRemoteInt(r.text, v), r.ok) << '"' << r.text << '"';
    // The value is compared only for accepted texts; the 0 in the other rows is a filler and
    // promises nothing about v after a failure.
    if (r.ok) {
      EXPECT_EQ(v, r.value) << r.text;
    }
  }
}

TEST(RemoteConfigSettingsTest, ReadsTheFileAndNamesWhatIsWrong) {
  RemoteConfigSettings s;
  std::string error;
  // An outcome is written as words in the order state, status, reason, seconds, and the later
  // words may be left out, as "faulted" shows.
  ASSERT_TRUE(ParseRemoteConfigSettings(
      R"({"dependencies": "UnavailableOther", "values": {"launchad": "2"},
          "fetch": ["completed failure throttled 60", "faulted"], "defaultFetch": "canceled"})",
      "remote.json", s, error))
      << error;
  EXPECT_EQ(s.dependencies, remote::DependencyStatus::kUnavailableOther);
  EXPECT_EQ(s.values.at("launchad"), "2");
  ASSERT_EQ(s.outcomes.size(), 2u);
  EXPECT_EQ(s.outcomes[0].reason, remote::FetchFailureReason::kThrottled);
  EXPECT_EQ(s.outcomes[0].throttleSeconds, 60);
  EXPECT_EQ(s.outcomes[1].task, remote::TaskState::kFaulted);
  EXPECT_EQ(s.defaultOutcome.task, remote::TaskState::kCanceled);

  // Each text has one mistake, and the message must begin with the given file name. A misspelt
  // field such as "value" is an error and not skipped, so a typo cannot silently drop settings.
  // The upper limit for throttling, 31536000, is 365 days of 86400 seconds.
  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"[", "remote.json: not a JSON object"},
      {R"({"value": {}})", "remote.json: unknown field \"value\""},
      {R"({"values": {"launchad": 1}})",
       "remote.json: \"values\".launchad must be a string (values are fetched as text)"},
      {R"({"dependencies": "Yes"})",
       "remote.json: \"dependencies\" must name a dependency status such as \"Available\""},
      {R"({"fetch": ["done"]})",
       "remote.json: \"fetch\": unknown task state 'done' (completed, canceled, faulted)"},
      {R"({"fetch": ["completed failure throttled -5"]})",
       "remote.json: \"fetch\": throttle seconds '-5' must be a whole number from 0 to 31536000"},
  };
  for (const auto& b : bad) {
    std::string e;
    RemoteConfigSettings out;
    EXPECT_FALSE(ParseRemoteConfigSettings(b.text, "remote.json", out, e)) << b.text;
    EXPECT_EQ(e, b.error);
  }
}

}  // namespace
}  // namespace pf::test
