// The libcurl device against a server on the loopback address: bodies and statuses, the size
// limit (announced or streamed), the timeout, a refused connection, aborting, and a request the
// game dropped before it ended.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestWorld.h"
#include "engine/backends/curl/CurlWeb.h"
#include "platform/Log.h"
#include "platform/Web.h"
#include "promo/PromoServer.h"

namespace pf {
namespace {

// Runs web requests through an engine whose web device is libcurl, against a small server inside
// the test process. A test registers its replies by path, starts requests with web::Get or Finish,
// then steps frames until they end, with real sleeps in between because the network does not
// follow the virtual clock. server_ is declared before world_, so the world and its device are
// torn down while the server still stands.
class CurlWebTest : public ::testing::Test {
 protected:
  CurlWebTest() : world_(Def()) {}
  static EngineDef Def() {
    EngineDef def = test::TestWorld::Def();
    def.web = CreateCurlWeb;
    return def;
  }
  // Gives up after five real seconds and returns the handle even if it is unfinished, so a caller
  // must check isDone() before it reads the result.
  web::RequestHandle Finish(const std::string& path, web::Options o = {}) {
    auto r = web::Get(server_.base() + path, o);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!r->isDone() && std::chrono::steady_clock::now() < end) {
      world_.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r;
  }
  test::PromoServer server_;
  test::TestWorld world_;
};

TEST_F(CurlWebTest, AnswersBecomeResults) {
  server_.Set("/ok", {200, "hello"});
  server_.Set("/fail", {500, "broken"});
  server_.Set("/cut", {200, "0123456789", 0, true});
  server_.Set("/big", {200, std::string(2000, 'b')});
  server_.Set("/huge", {200, "", 0, false, size_t{8} << 20});
  server_.Set("/slow", {200, "late", 1.0});
  struct Case {
    const char* path;
    web::Options options;
    web::Result result;
    long status;
    const char* body;
  };
  // Options hold the timeout, then the size limit. /big sends 2000 bytes and /huge 8388608 against
  // a limit of 1000: the status stays 200 but the body is dropped whole. /slow takes 1.0 against a
  // timeout of 0.2, so no status arrives and it reads 0.
  const Case cases[] = {
      {"/ok", {}, web::Result::kSuccess, 200, "hello"},
      {"/missing", {}, web::Result::kProtocolError, 404, "not found"},
      {"/fail", {}, web::Result::kProtocolError, 500, "broken"},
      {"/cut", {}, web::Result::kDataProcessingError, 200, ""},
      {"/big", {10, 1000}, web::Result::kDataProcessingError, 200, ""},
      {"/huge", {10, 1000}, web::Result::kDataProcessingError, 200, ""},
      {"/slow", {0.2, 1000}, web::Result::kConnectionError, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = Finish(c.path, c.options);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), c.result) << r->error();
    EXPECT_EQ(r->responseCode(), c.status);
    EXPECT_EQ(r->body(), c.body);
    // Error text is present exactly when the result is not a success, so /missing and /fail carry
    // both a body and an error.
    EXPECT_EQ(r->error().empty(), c.result == web::Result::kSuccess) << r->error();
  }
  EXPECT_TRUE(log::Contains("Web request " + server_.base() +
                            "/big: body larger than 1000 bytes, dropped"));
}

TEST_F(CurlWebTest, RefusedUnsupportedAbortedAndDroppedRequests) {
  int deadPort = 0;
  {
    // A server that lived only long enough to be given a port; once it is gone, nothing should
    // listen there.
    test::PromoServer gone;
    deadPort = gone.port();
  }
  auto refused = web::Get("http://127.0.0.1:" + std::to_string(deadPort) + "/x");
  auto ftp = web::Get("ftp://127.0.0.1/x");
  server_.Set("/slow", {200, "late", 0.5});
  auto aborted = web::Get(server_.base() + "/slow");
  web::Get(server_.base() + "/slow");  // dropped by the caller, still carried to its end
  world_.Frame();
  web::Abort(aborted);
  // Checked with no frame in between: Abort must finish the request itself.
  EXPECT_EQ(aborted->error(), "aborted");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((!refused->isDone() || !ftp->isDone()) && std::chrono::steady_clock::now() < end) {
    world_.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(refused->result(), web::Result::kConnectionError);
  EXPECT_EQ(ftp->result(), web::Result::kConnectionError);
  auto& device = dynamic_cast<CurlWeb&>(world_.engine().web().device());
  // The dropped request has no handle to ask, so the device's count is the only sign of its end.
  // Both loops share one five-second deadline.
  while (device.inFlight() > 0 && std::chrono::steady_clock::now() < end) {
    world_.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(device.inFlight(), 0u);
}

}  // namespace
}  // namespace pf
