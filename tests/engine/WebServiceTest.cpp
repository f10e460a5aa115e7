// The web-request service on the null device (no network) and with a device of the test's own:
// requests finish on the main thread at a frame, aborted ones end once, and what was asked for is
// recorded.
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "platform/Web.h"

namespace pf {
namespace {

// Finishes the requests it is given at the frame the test chooses.
class ManualWeb final : public WebDevice {
 public:
  const char* name() const override { return "manual"; }
  void Start(const web::RequestHandle& r) override { inFlight.push_back(r); }
  void Cancel(const web::RequestHandle& r) override { cancelled.push_back(r); }
  void Poll() override { ++polls; }
  std::vector<web::RequestHandle> inFlight;
  std::vector<web::RequestHandle> cancelled;
  int polls = 0;
};

TEST(WebServiceTest, WithoutANetworkEveryRequestFailsAtTheNextFrame) {
  test::TestWorld w;
  web::RequestHandle r = web::Get("https://example.invalid/a");
  EXPECT_FALSE(r->isDone());
  w.Frame();
  ASSERT_TRUE(r->isDone());
  EXPECT_EQ(r->result(), web::Result::kConnectionError);
  EXPECT_EQ(r->responseCode(), 0);
  EXPECT_FALSE(r->error().empty());
  EXPECT_EQ(w.engine().web().requested(), std::vector<std::string>{"https://example.invalid/a"});
}

TEST(WebServiceTest, DevicePolledEachFrameAndAbortEndsARequestOnce) {
  test::TestWorld w;
  auto device = std::make_unique<ManualWeb>();
  ManualWeb& manual = *device;
  w.engine().web().Install(std::move(device));

  web::RequestHandle r =
      web::Get("https://example.invalid/b", {.timeoutSeconds = 1, .maxBytes = 10});
  ASSERT_EQ(manual.inFlight.size(), 1u);
  EXPECT_EQ(manual.inFlight[0]->options().maxBytes, 10u);
  w.Frames(3);
  EXPECT_EQ(manual.polls, 3);
  EXPECT_FALSE(r->isDone());

  web::Abort(r);
  ASSERT_TRUE(r->isDone());
  EXPECT_EQ(r->error(), "aborted");
  EXPECT_EQ(manual.cancelled.size(), 1u);
  // The device's late answer and a second abort change nothing.
  r->Finish(web::Result::kSuccess, 200, "", "late");
  web::Abort(r);
  EXPECT_EQ(r->result(), web::Result::kConnectionError);
  EXPECT_EQ(r->body(), "");
  EXPECT_EQ(manual.cancelled.size(), 1u);
}

}  // namespace
}  // namespace pf
