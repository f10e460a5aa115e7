// The cross-promotion manager when the promotion server misbehaves: refused connections, error
// statuses, slow and cut answers, documents that are not JSON, hostile names and oversized bodies.
// Nothing crashes, the last good cached document stays, nothing is written or deleted outside
// the cache folders, and failed document downloads are retried 1, 2, 4 ... 60 s apart in game
// time.
#include "engine/sim/WebSim.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Url.h"
#include "promo/PromoFixture.h"

namespace pf::test {
namespace {

// Sets up a faulty source of answers, shows a grid host, steps frames until a wanted state or log
// line appears, then checks the log, the files on disk and the buttons. Most cases talk to a
// PromoServer over a real socket; the retry timing uses the simulated WebSim instead. Routes and
// cached files are put in place before the world is made and the host is shown, since showing it
// starts the work.
const std::vector<Game> kGood = {{"com.tallowgrove.harborhop", "harborhop", "Harbor Hop"}};

// Looks for the text inside each captured line, so callers give only a telling fragment. Neither
// the order of lines nor how often one appears is checked.
bool LogHas(const std::string& part) {
  for (const LogLine& l : log::Captured())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

class PromoFaultsTest : public PromoTest {};

TEST_F(PromoFaultsTest, ABadAnswerKeepsTheCachedDocumentAndTheGrid) {
  // Pairs a route with a fragment its failure must log, so that each fault is seen to fail for its
  // own reason. The route's values run status, body, delay in seconds, cut-off flag and body size;
  // the size spares the test a 50 MB string.
  struct Case {
    const char* name;
    PromoServer::Route route;
    const char* logged;
  };
  const std::string good = Document(kGood);
  const Case cases[] = {
      {"error status", {500, "oops"}, "HTTP/1.1 500"},
      {"slow", {200, good, 1.5}, "timed out"},
      {"truncated", {200, good, 0, true}, "incomplete"},
      {"not JSON", {200, "<html>promo</html>"}, "is not a JSON object"},
      {"JSON but not an object", {200, "[1, 2]"}, "is not a JSON object"},
      {"deeply nested", {200, std::string(5000, '[') + std::string(5000, ']')}, "nested deeper"},
      {"50 MB body", {200, "", 0, false, size_t{50} << 20}, "body larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest sets the fixture up once per test, so the loop renews it for each case. The first pass
    // drops the one gtest made, and gtest tears down the last.
    TearDown();
    SetUp();
    server_.Set(kDocPath, c.route);
    server_.Set(IconPath("harborhop"), {200, JpegBytes(16, 5)});
    // With both the document and its icon on disk, the grid can be built whatever the server does.
    WriteFile(resources() / "gamespromotion.json", good);
    WriteFile(cachedIcon("harborhop"), JpegBytes(16, 5));
    MakeWorld(server_.base());
    // Shorter than the slow route's 1.5 s, so that case times out.
    manager_->downloadTimeoutSeconds = 0.5f;
    GridHost h = MakeHost("gameover");
    Show(h);
    // The first delay is 1 s, so a value above 1 shows that a download has failed and the delay
    // has begun to double.
    ASSERT_TRUE(RunUntil([&] { return manager_->nextRetrySeconds() > 1; }, 8));
    EXPECT_TRUE(LogHas(c.logged));
    EXPECT_FALSE(manager_->isJSONDownloaded);
    // The download counts as running while it waits between tries, not just while a request is
    // open.
    EXPECT_TRUE(manager_->documentDownloadRunning());
    // The comparison is of the whole content, so a partly written or replaced cache file would
    // fail it.
    EXPECT_EQ(ReadFile(resources() / "gamespromotion.json"), good);
    EXPECT_EQ(h.Names(), std::vector<std::string>{"Harbor Hop"});
    EXPECT_TRUE(std::filesystem::exists(cachedIcon("harborhop")));
  }
}

TEST_F(PromoFaultsTest, ConnectionRefusedIsRetried) {
  int deadPort = 0;
  {
    // The server takes a port and is destroyed at the end of the block, which leaves an address
    // with no listener.
    PromoServer gone;
    deadPort = gone.port();
  }
  MakeWorld("http://127.0.0.1:" + std::to_string(deadPort));
  GridHost h = MakeHost("gameover");
  Show(h);
  ASSERT_TRUE(RunUntil([&] { return manager_->nextRetrySeconds() > 1; }));
  // The wording of a refused connection varies, so either form is accepted.
  EXPECT_TRUE(LogHas("refused") || LogHas("Couldn't connect")) << "no connection error logged";
  // No cache was written beforehand, so there is nothing to build a grid from, and a failed try
  // must not create the file.
  EXPECT_TRUE(h.Names().empty());
  EXPECT_FALSE(std::filesystem::exists(resources() / "gamespromotion.json"));
}

TEST_F(PromoFaultsTest, HostileNamesAreSkippedAndNothingLandsOutsideTheCache) {
  // Longer than the 255 bytes that common file systems allow for one name.
  const std::string longName(300, 'n');
  // The first seven entries have unusable icon names; "badpackage" has a good icon name but a bad
  // package id, and "fine" is good in both. The control character's string is joined from two
  // parts because \x01b in one literal would be read as a single hex escape.
  const std::vector<Game> games = {
      {"com.a.up", "../escaped", "Up"},
      {"com.a.abs", "/tmp/pf-promo-absolute", "Absolute"},
      {"com.a.ctl", std::string("a\x01") + "b", "Control"},
      {"com.a.empty", "", "Empty"},
      {"com.a.dots", "..", "Dots"},
      {"com.a.long", longName, "Long"},
      {"com.a.back", "..\\escaped", "Backslash"},
      {"com..bad", "badpackage", "Bad package"},
      {"com.a.fine", "fine", "Fine"},
  };
  const std::vector<Video> videos = {
      {"com.a.up", "../escaped", "Up", server_.base() + "/v.mp4"},
      {"com.a.fine", "fine", "Fine", server_.base() + "/v.mp4"},
  };
  server_.Set(kDocPath, {200, Document(games, videos)});
  for (const char* n : {"fine", "badpackage"}) server_.Set(IconPath(n), {200, JpegBytes(16, 9)});
  // A valid picture is served under the escaped name, so its absence on disk cannot be put down to
  // a 404.
  server_.Set("/games/android/newcrosspromotion/escaped.jpg", {200, JpegBytes(16, 9)});
  server_.Set("/v.mp4", {200, "video"});
  MakeWorld(server_.base());
  GridHost h = MakeHost("gamequit");
  Show(h);
  ASSERT_TRUE(RunUntil([&] { return h.Names().size() == 2; }));
  manager_->StartDownloadingVideos();
  ASSERT_TRUE(RunUntil([&] { return manager_->GetPathToVideo("fine").has_value(); }));
  // Comparing the full list of files catches a stray one under any name. The absolute path lies
  // elsewhere and is checked on its own below.
  EXPECT_EQ(AllFiles(),
            (std::vector<std::string>{
                "data/Resources/Icons/badpackage.jpg", "data/Resources/Icons/fine.jpg",
                "data/Resources/Videos/fine.mp4", "data/Resources/gamespromotion.json"}));
  EXPECT_FALSE(std::filesystem::exists("/tmp/pf-promo-absolute.jpg"));
  EXPECT_TRUE(LogHas("icon name \"../escaped\" skipped: contains a path separator"));
  // The log must show the control character as the four characters \x01, not as the raw byte.
  EXPECT_TRUE(LogHas("icon name \"a\\x01b\" skipped: contains a control character"));
  EXPECT_TRUE(LogHas("icon name \"\" skipped: empty name"));
  EXPECT_TRUE(LogHas("video name \"../escaped\" skipped"));
  // The button of a bad package id is shown (in the order the icons arrived) but opens nothing.
  std::vector<std::string> names = h.Names();
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names, (std::vector<std::string>{"Bad package", "Fine"}));
  // The order of the buttons is not fixed, so the bad one's index is looked up before the click.
  const size_t bad = h.Names()[0] == "Bad package" ? 0 : 1;
  h.content->GetChild(bad)->GetComponent<Button>()->InvokeClick();
  EXPECT_TRUE(url::Requests().empty());
  EXPECT_TRUE(LogHas("package id \"com..bad\" refused"));
}

TEST_F(PromoFaultsTest, OversizedIconsAndVideosAreDropped) {
  const std::vector<Game> games = {{"com.a.big", "big", "Big"}, {"com.a.junk", "junk", "Junk"}};
  const std::vector<Video> videos = {{"com.a.big", "big", "Big", server_.base() + "/big.mp4"}};
  server_.Set(kDocPath, {200, Document(games, videos)});
  // One byte over the limit: 2 << 20 is 2097152, the number the log line names. The video below
  // does the same with 50 << 20, or 52428800.
  server_.Set(IconPath("big"), {200, "", 0, false, (size_t{2} << 20) + 1});
  server_.Set(IconPath("junk"), {200, "not a picture"});
  server_.Set("/big.mp4", {200, "", 0, false, (size_t{50} << 20) + 1});
  MakeWorld(server_.base());
  GridHost h = MakeHost("gameover");
  Show(h);
  // The document itself is good, so its download completes even though every icon and video in it
  // is refused.
  ASSERT_TRUE(RunUntilDownloaded());
  manager_->StartDownloadingVideos();
  // Captured lines stay searchable, so these three waits do not depend on the order in which the
  // failures happen.
  ASSERT_TRUE(RunUntil([&] { return LogHas("body larger than 52428800 bytes"); }));
  ASSERT_TRUE(RunUntil([&] { return LogHas("body larger than 2097152 bytes"); }));
  ASSERT_TRUE(RunUntil([&] { return LogHas("not a JPEG picture"); }));
  EXPECT_EQ(AllFiles(), std::vector<std::string>{"data/Resources/gamespromotion.json"});
  EXPECT_TRUE(h.Names().empty());
}

// The scripted server answers at once, so the spacing of the tries is exact in game time.
TEST_F(PromoFaultsTest, RetriesAreSpacedOneSecondDoublingToAMinuteOfGameTime) {
  auto device = std::make_unique<WebSim>();
  // MakeWorld takes ownership of the device, so this plain pointer is kept to change the answer
  // later. It is valid only while the world holds the device.
  WebSim* sim = device.get();
  const std::string server = "https://promo.example.com";
  const std::string doc = server + kDocPath;
  sim->Serve(doc, {0, "", WebAnswer::Fault::kRefused});
  MakeWorld(server, std::move(device));
  auto tries = [&] {
    // Counts requests for the document's address alone, so icon requests do not disturb the
    // numbers.
    const auto& all = world_->engine().web().requested();
    return std::count(all.begin(), all.end(), doc);
  };
  GridHost h = MakeHost("gameover");
  Show(h);
  std::vector<double> at;  // game time of each try
  long seen = 0;
  // The seven gaps checked below add up to 1 + 2 + 4 + 8 + 16 + 32 + 60 = 123 s, so 200 s leaves
  // room for all eight tries.
  while (Time::time() < 200) {
    world_->Frame();
    if (tries() > seen) {
      seen = tries();
      at.push_back(Time::time());
    }
  }
  // Tries at 0, then 1, 2, 4, 8, 16, 32, 60, 60 ... seconds after the one before (a frame late
  // each: the failure is seen at the frame after the request).
  ASSERT_GE(at.size(), 8u);
  const double expected[] = {1, 2, 4, 8, 16, 32, 60};
  for (size_t i = 0; i + 1 < at.size() && i < 7; ++i)
    EXPECT_NEAR(at[i + 1] - at[i], expected[i], 0.05) << "gap " << i;
  // A paused game does not retry; once the server answers, the download ends.
  Time::SetTimeScale(0);
  const long before = tries();
  // At 60 frames a second this is 90 s, longer than the 60 s ceiling, so a retry that ignored the
  // time scale would show up here.
  world_->Frames(60 * 90);
  EXPECT_EQ(tries(), before);
  Time::SetTimeScale(1);
  sim->Serve(doc, {200, Document(kGood)});
  // 61 s outlasts the longest possible wait, so the next try must fall inside it and get the good
  // answer.
  world_->Frames(60 * 61);
  EXPECT_TRUE(manager_->isJSONDownloaded);
  EXPECT_FALSE(manager_->documentDownloadRunning());
  world_->Frames(60 * 61);
  // Exactly one more try: the one that succeeded. The second 61 s show that no retry follows a
  // success.
  EXPECT_EQ(tries(), before + 1);
}

}  // namespace
}  // namespace pf::test
