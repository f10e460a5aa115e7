// The desktop game's web device: requests go through the HTTP client module, which logs in the
// program's own log; without a usable module every request ends at once as offline, with the
// reason, logged once.
#include "app/ModuleWeb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "TestWorld.h"
#include "app/Modules.h"
#include "engine/TempDir.h"
#include "engine/backends/curl/CurlModule.h"
#include "platform/Log.h"
#include "platform/Web.h"
#include "promo/PromoServer.h"

namespace pf::app {
namespace {

// Builds a world whose web device is a ModuleWeb searching the given folders, so the tests reach
// the module through the ordinary web::Get. One test serves real responses from a local
// PromoServer and drives them to completion with Finish; the other points at an empty folder and
// expects the request to be over at once. Both count log lines over two requests to show that
// loading is reported once.
EngineDef WithModuleWeb(std::vector<std::string> folders) {
  EngineDef def = test::TestWorld::Def();
  def.web = [folders] { return std::make_unique<ModuleWeb>(folders); };
  return def;
}

// Runs frames until the request ends or five seconds of real time pass. The handle may come back
// unfinished, so callers check it.
web::RequestHandle Finish(test::TestWorld& world, const std::string& url, web::Options o = {}) {
  auto r = web::Get(url, o);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!r->isDone() && std::chrono::steady_clock::now() < end) {
    world.Frame();
    // The reply comes over a real socket, so real time has to pass between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return r;
}

TEST(ModuleWebTest, RequestsGoThroughTheModule) {
  test::PromoServer server;
  server.Set("/ok", {200, "hello"});
  server.Set("/big", {200, std::string(2000, 'b')});
  test::TestWorld world(WithModuleWeb(ModuleFolders()));
  log::ClearCaptured();

  auto ok = Finish(world, server.base() + "/ok");
  ASSERT_TRUE(ok->isDone());
  EXPECT_EQ(ok->result(), web::Result::kSuccess) << ok->error();
  EXPECT_EQ(ok->body(), "hello");
  // The size limit is the program's: its log line is in the program's log.
  auto big = Finish(world, server.base() + "/big", {10, 1000});
  // The 2000-byte body exceeds the limit of 1000 passed in the options, so it is dropped although
  // the server answered 200.
  EXPECT_EQ(big->result(), web::Result::kDataProcessingError);
  EXPECT_TRUE(
      log::Contains("Web request " + server.base() + "/big: body larger than 1000 bytes, dropped"));
  EXPECT_EQ(std::count_if(log::Captured().begin(), log::Captured().end(),
                          [](const LogLine& l) {
                            return l.text.find("HTTP client module") != std::string::npos;
                          }),
            1);
}

TEST(ModuleWebTest, WithoutTheModuleRequestsEndAsOfflineWithTheReason) {
  test::TempDir empty;
  test::TestWorld world(WithModuleWeb({empty.path().string()}));
  log::ClearCaptured();
  const std::string reason =
      "the HTTP client module cannot be used: " + std::string(kWebModuleFile) + " is not in " +
      empty.path().string();
  for (int i = 0; i < 2; ++i) {
    auto r = web::Get("http://127.0.0.1:9/none", {});
    // No frame has run since the call: the failure is delivered inside web::Get.
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), web::Result::kConnectionError);
    EXPECT_EQ(r->error(), reason);
  }
  const std::string line = "Web: " + reason + "; requests fail as offline";
  EXPECT_EQ(std::count_if(log::Captured().begin(), log::Captured().end(),
                          [&](const LogLine& l) { return l.text == line; }),
            1);
}

}  // namespace
}  // namespace pf::app
