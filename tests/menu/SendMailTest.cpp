// The feedback mail (its address built from the device facts, every escaping rule), the rate
// flow for each remote value and each answer of the store's review service, and the links.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/PrefKeys.h"
#include "engine/sim/ReviewSim.h"
#include "menu/SendMail.h"
#include "menu/SocialLinks.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "platform/Url.h"

namespace pf {
namespace {

using review::ReviewErrorCode;

// The mail component is checked from its escaping function up to the requests it makes of the
// outside world. Opened addresses are read from url::Requests, and review calls are counted by the
// engine's review service. Def puts a simulated store behind that service, so a test can choose
// the store's answer, call GiveStar and then run frames until the answer has arrived. Preferences,
// device facts and web addresses are set before the call that reads them. The table tests build a
// new world per case, so counts and requests start from nothing.
struct EscapeCase {
  const char* name;
  std::string in;
  std::string out;
};

TEST(SendMailTest, MyEscapeURLEncodesEveryReservedAndOutsideByte) {
  // Inputs with control or nul bytes pass their length explicitly, because a plain literal would
  // end at the first nul: "a\0b" with length 3 keeps all three bytes and gives a%00b. Escaping
  // works byte by byte, so the two bytes c3 a9 of one accented letter become %c3%a9.
  const EscapeCase cases[] = {
      {"subject", "FEEDBACK/SUGGESTION", "FEEDBACK%2fSUGGESTION"},
      {"space becomes %20", "a b  c", "a%20b%20%20c"},
      {"line feed", "a\nb", "a%0ab"},
      {"plus sign", "C++", "C%2b%2b"},
      {"reserved characters", "&;:<>=?'/\\!#%+$,{}^[]@|\"`",
       "%26%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%2b%24%2c%7b%7d%5e%5b%5d%40%7c%22%60"},
      {"unreserved stay", "AZaz09-_.~()*", "AZaz09-_.~()*"},
      {"control bytes", std::string("\t\r\x01\x1f\x7f", 5), "%09%0d%01%1f%7f"},
      {"utf-8 bytes lower-case hex", "caf\xc3\xa9", "caf%c3%a9"},
      {"nul byte", std::string("a\0b", 3), "a%00b"},
      {"empty", "", ""},
  };
  for (const EscapeCase& c : cases) EXPECT_EQ(SendMail::MyEscapeURL(c.in), c.out) << c.name;
}

// The test world with the simulated store behind the review service.
EngineDef Def() {
  EngineDef def = test::TestWorld::Def();
  // The rest of the test definition is kept, and each engine built from it gets its own simulator.
  def.review = [] { return std::make_unique<ReviewSim>(); };
  return def;
}

class SendMailWorld : public ::testing::Test {
 protected:
  SendMail* Make() {
    ObjectHandle o = w.Create("RateUs");
    SendMail* mail = w.Add<SendMail>(o);
    return mail;
  }

  test::TestWorld w{Def()};
};

TEST_F(SendMailWorld, FeedbackAddressCarriesTheDeviceDetails) {
  // The model is split at its space, giving brand Acme and model X5. The system text is cut at the
  // slash, and the space before it stays, which is why the expected version ends in %20.
  Device().deviceModel = "Acme X5";
  Device().operatingSystem = "Android OS 13 / API-33";
  SendMail* mail = Make();
  mail->EmailUs();
  const std::string rule = "________________________________";
  // The expected body is written already escaped, with %0a for each line break. The underscores of
  // the rule stand as they are because the escaping leaves them alone.
  const std::string body =
      "Please%20Enter%20your%20message%20here%0a%0a%0a%0a" + rule +
      "%0a%0aGame%20Name%3a%20Pinecrest%20Fox%0a" + rule +
      "%0a%0aDevice%20details%3a%0a%0aBrand%3a%20Acme%0a%0aModel%3a%20X5"
      "%0a%0aAndroid%20Version%3a%20Android%20OS%2013%20%0a%0aGame%20Version%3a%201.0.0%0a%0a" +
      rule + "%0a%0a";
  ASSERT_EQ(url::Requests().size(), 1u);
  EXPECT_EQ(url::Requests()[0],
            "mailto:feedback@tallowgrove.example.com?subject=FEEDBACK%2fSUGGESTION&body=" + body);
  EXPECT_EQ(prefs::GetInt(prefs::kRateUsRingsSet), 1);
}

TEST_F(SendMailWorld, ModelWithoutSpaceAndSystemWithoutSlashAndPlusInName) {
  // With no space the whole model becomes the brand and the model line stays empty. With no slash
  // the system text is used whole, so no %20 follows "Linux%206".
  Device().deviceModel = "Pixelphone";
  Device().operatingSystem = "Linux 6";
  Application().productName = "Fox+";
  SendMail* mail = Make();
  const std::string address = mail->FeedbackAddress();
  EXPECT_NE(address.find("Game%20Name%3a%20Fox%2b%0a"), std::string::npos) << address;
  EXPECT_NE(address.find("Brand%3a%20Pixelphone%0a%0aModel%3a%20%0a%0a"), std::string::npos)
      << address;
  EXPECT_NE(address.find("Android%20Version%3a%20Linux%206%0a"), std::string::npos) << address;
}

struct RateCase {
  const char* name;
  int remote;
  int ringsSet;
  std::vector<std::string> urls;
  int requests;
  // Null means the case makes no check on the log.
  const char* logged;
};

TEST(SendMailRateTest, RateFlowFollowsTheRemoteValue) {
  const RateCase cases[] = {
      {"off", 0, 0, {}, 0, nullptr},
      {"review dialog", 1, 1, {}, 1, "RateUsRemoteConfig is 1"},
      {"store page",
       2,
       1,
       {"market://details?id=com.tallowgrove.pinecrestfox"},
       0,
       "RateUsRemoteConfig is 2"},
      {"unknown value", 7, 0, {}, 0, nullptr},
  };
  // Value 7 must behave like 0: no address, no review request, and the rings preference left at 0.
  // Values 1 and 2 both set that preference but take different routes, a review request or the
  // store page.
  for (const RateCase& c : cases) {
    test::TestWorld fresh{Def()};
    prefs::SetInt(prefs::kRateUsRemoteConfig, c.remote);
    SendMail* mail = fresh.Add<SendMail>(fresh.Create("RateUs"));
    mail->GiveStar();
    fresh.Frames(3);
    EXPECT_EQ(prefs::GetInt(prefs::kRateUsRingsSet), c.ringsSet) << c.name;
    EXPECT_EQ(url::Requests(), c.urls) << c.name;
    EXPECT_EQ(fresh.engine().review().requests(), c.requests) << c.name;
    if (c.logged) {
      EXPECT_TRUE(log::Contains(c.logged)) << c.name;
    }
  }
}

TEST_F(SendMailWorld, ReviewFlowRunsBothStepsAndDropsItsInformation) {
  prefs::SetInt(prefs::kRateUsRemoteConfig, 1);
  SendMail* mail = Make();
  mail->GiveStar();
  EXPECT_TRUE(log::Contains("inside ShowPlayStorePopup"));
  // GiveStar returns before the request is answered, so the closing messages of both steps can
  // appear only after the frames below.
  EXPECT_FALSE(log::Contains("End of coroutine"));  // the store answers at a later frame
  w.Frames(3);
  EXPECT_TRUE(log::Contains("End of coroutine"));
  EXPECT_TRUE(log::Contains("inside NextFlow"));
  EXPECT_TRUE(log::Contains("End of coroutine 2"));
  EXPECT_EQ(w.engine().review().launches(), 1);
  EXPECT_TRUE(url::Requests().empty());  // no fallback to the store page
}

TEST(SendMailRateTest, EachReviewErrorIsLoggedByNameAndEndsTheFlow) {
  const ReviewErrorCode errors[] = {ReviewErrorCode::kStoreUnavailable,
                                    ReviewErrorCode::kRequestRefused,
                                    ReviewErrorCode::kQuotaExceeded, ReviewErrorCode::kLaunchFailed,
                                    ReviewErrorCode::kInternalError};
  // A refused request stops the flow before NextFlow, with no launch counted. A refused launch has
  // passed the request step, so NextFlow is logged and one launch counted, yet the second step's
  // closing message is still missing.
  for (bool atLaunch : {false, true}) {
    for (ReviewErrorCode code : errors) {
      test::TestWorld fresh{Def()};
      // The cast to a reference throws if the device is not the simulator, so this world must be
      // built from Def().
      auto& store = dynamic_cast<ReviewSim&>(fresh.engine().review().device());
      // The answer has to be in place before GiveStar starts the flow.
      atLaunch ? store.SetLaunchAnswer(code) : store.SetRequestAnswer(code);
      prefs::SetInt(prefs::kRateUsRemoteConfig, 1);
      SendMail* mail = fresh.Add<SendMail>(fresh.Create("RateUs"));
      mail->GiveStar();
      fresh.Frames(3);
      const std::string name = review::ErrorCodeName(code);
      EXPECT_TRUE(log::Contains("error message = " + name)) << name << " launch " << atLaunch;
      EXPECT_EQ(log::Contains("inside NextFlow"), atLaunch) << name;
      EXPECT_EQ(fresh.engine().review().launches(), atLaunch ? 1 : 0) << name;
      EXPECT_FALSE(log::Contains("End of coroutine 2")) << name;
      EXPECT_TRUE(url::Requests().empty()) << name;
      // The preference is set even though the flow failed, so it records the attempt and not a
      // finished review.
      EXPECT_EQ(prefs::GetInt(prefs::kRateUsRingsSet), 1) << name;
    }
  }
}

TEST(SendMailNullStoreTest, WithoutAStoreTheRequestFailsAsUnavailable) {
  test::TestWorld w;  // the null review service
  prefs::SetInt(prefs::kRateUsRemoteConfig, 1);
  SendMail* mail = w.Add<SendMail>(w.Create("RateUs"));
  mail->GiveStar();
  w.Frames(2);
  EXPECT_TRUE(log::Contains("error message = StoreUnavailable"));
  EXPECT_EQ(w.engine().review().launches(), 0);
}

TEST(SendMailNullStoreTest, LaunchWithoutInformationNeverReachesTheStore) {
  test::TestWorld w;
  // A null information object still yields a usable operation, which finishes with kInvalidInfo
  // within a frame instead of reaching the store.
  review::ReviewOperationHandle launch = review::LaunchReviewFlow(nullptr);
  w.Frame();
  ASSERT_TRUE(launch->isDone());
  EXPECT_EQ(launch->error(), ReviewErrorCode::kInvalidInfo);
  EXPECT_EQ(w.engine().review().launches(), 0);
}

TEST_F(SendMailWorld, HidePanelHidesItsOwnObject) {
  SendMail* mail = Make();
  mail->HidePanel();
  EXPECT_FALSE(mail->object().activeSelf());
}

TEST_F(SendMailWorld, SocialLinksOpenTheirSettingsThroughTheSafeOpener) {
  SocialLinks* links = w.Add<SocialLinks>(w.Create("Links"));
  links->SocialPage();
  links->MicroblogPage();
  links->rateusbutton();
  EXPECT_EQ(
      url::Requests(),
      (std::vector<std::string>{
          "https://social.example.com/tallowgrove", "https://microblog.example.com/tallowgrove",
          "https://store.example.com/store/apps/details?id=com.tallowgrove.pinecrestfox"}));
}

TEST(SocialLinksTest, AnUnsafeOrMissingSettingOpensNothing) {
  // The addresses are changed before the world is built from them. One uses the file: scheme and
  // two are empty, and none of the three may lead to a request.
  EngineDef def = test::TestWorld::Def();
  def.webAddresses.socialPage = "file:///etc/passwd";
  def.webAddresses.microblogPage.clear();
  def.webAddresses.storeWebsite.clear();
  test::TestWorld w{def};
  SocialLinks* links = w.Add<SocialLinks>(w.Create("Links"));
  links->SocialPage();
  links->MicroblogPage();
  links->rateusbutton();
  EXPECT_TRUE(url::Requests().empty());
}

}  // namespace
}  // namespace pf
