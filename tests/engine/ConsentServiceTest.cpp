// The consent service and its simulator (settings file, status by geography, form shown once),
// the permission service (answers delivered at a later frame, one request on screen at a time)
// and the splash screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestWorld.h"
#include "engine/consent/ConsentService.h"
#include "engine/sim/ConsentSim.h"
#include "engine/system/PermissionService.h"

namespace pf::test {
namespace {

TEST(ConsentSettingsFile, BrokenFieldsAreNamed) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  // The parser is given the text, not a path; the file name passed beside it serves as the prefix
  // of each message. A field it does not know is an error too, so a misspelt "geo" is reported
  // instead of being skipped.
  const Case cases[] = {
      {"not an object", "[1]", "consent.json: not a JSON object"},
      {"geography", R"({"geography": "Mars"})",
       "consent.json: \"geography\" must be \"EEA\" or \"NotEEA\""},
      {"form flag", R"({"formAvailable": "yes"})",
       "consent.json: \"formAvailable\" must be true or false"},
      {"errors shape", R"({"errors": ["load"]})",
       "consent.json: \"errors\" must be an object of error texts"},
      {"unknown step", R"({"errors": {"open": "x"}})",
       "consent.json: \"errors\": unknown step \"open\" (update, load, show)"},
      {"error text", R"({"errors": {"load": 3}})",
       "consent.json: \"errors\".load must be an error text or null"},
      {"unknown field", R"({"geo": "EEA"})", "consent.json: unknown field \"geo\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsentSettings s;
    // A value the caller set before a failing parse must still be there after it.
    s.inEea = true;
    std::string error;
    EXPECT_FALSE(ParseConsentSettings(c.text, "consent.json", s, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(s.inEea) << "nothing is taken from a broken file";
  }
  // A null under "errors" means that the step has no error, so "load" stays unset while "show"
  // takes its text.
  ConsentSettings s;
  std::string error;
  ASSERT_TRUE(ParseConsentSettings(
      R"({"geography": "EEA", "formAvailable": false, "errors": {"show": "gone", "load": null}})",
      "consent.json", s, error));
  EXPECT_TRUE(s.inEea);
  EXPECT_FALSE(s.formAvailable);
  EXPECT_EQ(s.showError, "gone");
  EXPECT_FALSE(s.loadError);
}

TEST(ConsentSettingsFile, TheShippedFileReads) {
  std::ifstream in(PF_ASSET_DIR "/settings/consent.json");
  std::stringstream text;
  // A file that cannot be opened leaves the text empty, so the failure shows up at the parse and
  // not here.
  text << in.rdbuf();
  ConsentSettings s;
  std::string error;
  EXPECT_TRUE(ParseConsentSettings(text.str(), "consent.json", s, error)) << error;
}

TEST(ConsentService, NullConsentIsNotRequiredAndHasNoForm) {
  TestWorld w;
  ConsentService& service = w.engine().consent();
  EXPECT_EQ(service.status(), consent::ConsentStatus::Unknown);
  // The outer optional tells whether the callback ran, the inner one whether it brought an error.
  // Assigning an empty e still fills the outer one, so "not answered yet" and "answered without
  // error" stay apart.
  std::optional<std::optional<consent::FormError>> updated;
  consent::Update({}, [&](std::optional<consent::FormError> e) { updated = e; });
  EXPECT_FALSE(updated) << "never answered inside the call";
  w.Frame();
  ASSERT_TRUE(updated);
  EXPECT_FALSE(*updated);
  EXPECT_EQ(consent::Status(), consent::ConsentStatus::NotRequired);
  EXPECT_FALSE(consent::IsConsentFormAvailable());
  std::optional<consent::FormError> loadError;
  // A failed load still calls back, with an empty handle and the error. The check of loadError
  // after the frame also proves that the callback ran.
  consent::LoadForm([&](consent::FormHandle f, std::optional<consent::FormError> e) {
    EXPECT_FALSE(f);
    loadError = e;
  });
  w.Frame();
  ASSERT_TRUE(loadError);
  EXPECT_EQ(loadError->message, "No consent form is available");
}

TEST(ConsentService, AFormIsShownOnceAndAFailedUpdateKeepsTheStatus) {
  TestWorld w;
  auto device = std::make_unique<ConsentSim>();
  // The pointer is taken before the move because Install takes over ownership; the test goes on
  // changing the simulator's settings through it, so it must not be used once the service drops
  // the device.
  ConsentSim* sim = device.get();
  sim->settings().inEea = true;
  w.engine().consent().Install(std::move(device));
  consent::Update({}, {});
  w.Frame();
  ASSERT_EQ(consent::Status(), consent::ConsentStatus::Required);
  consent::FormHandle form;
  consent::LoadForm([&](consent::FormHandle f, std::optional<consent::FormError>) { form = f; });
  w.Frame();
  ASSERT_TRUE(form);
  int dismissed = 0;
  // Counts only a dismissal that came without an error, so the 1 expected below means a clean
  // close reported once.
  form->Show([&](std::optional<consent::FormError> e) { dismissed += !e; });
  EXPECT_TRUE(w.engine().consent().formOnScreen());
  EXPECT_TRUE(w.engine().consent().DismissForm());
  EXPECT_FALSE(w.engine().consent().DismissForm()) << "nothing left on screen";
  w.Frame();
  EXPECT_EQ(dismissed, 1);

  std::optional<consent::FormError> again;
  // The same handle is used again: the second Show puts nothing on screen and answers with an
  // error at the next frame.
  form->Show([&](std::optional<consent::FormError> e) { again = e; });
  w.Frame();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->message, "The consent form was already shown");
  EXPECT_FALSE(w.engine().consent().formOnScreen());

  // Dismissing the form moved the status from Required to Obtained. The failed update must leave
  // it there, and so must the later good one, although inEea is still true and gave Required the
  // first time.
  sim->settings().updateError = "offline";
  std::optional<consent::FormError> failed;
  consent::Update({}, [&](std::optional<consent::FormError> e) { failed = e; });
  w.Frame();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message, "offline");
  EXPECT_EQ(consent::Status(), consent::ConsentStatus::Obtained);
  sim->settings().updateError.reset();
  consent::Update({}, {});
  w.Frame();
  EXPECT_EQ(consent::Status(), consent::ConsentStatus::Obtained)
      << "consent given in this run is kept by the server";
}

TEST(PermissionService, OneRequestWaitsOnScreenAndASecondIsRefused) {
  TestWorld w;
  PermissionService& service = w.engine().permissions();
  // With kAsk as the default a request stays pending until Answer is called, which leaves time for
  // a second one to arrive.
  service.SetDefaultAnswer(PermissionAnswer::kAsk);
  std::vector<std::string> answers;
  // The callbacks run frames after this lambda has returned, so each copies tag, which may refer
  // to a temporary string. They hold answers by reference, so it has to outlive them.
  auto callbacks = [&](const std::string& tag) {
    permission::Callbacks c;
    c.PermissionGranted = [&answers, tag](const std::string& n) {
      answers.push_back(tag + " granted " + n);
    };
    c.PermissionDenied = [&answers, tag](const std::string& n) {
      answers.push_back(tag + " denied " + n);
    };
    c.PermissionDeniedAndDontAskAgain = [&answers, tag](const std::string& n) {
      answers.push_back(tag + " never " + n);
    };
    return c;
  };
  permission::RequestUserPermission("camera", callbacks("first"));
  // Refused because "camera" is still waiting. It gets a plain denial, not the don't-ask-again
  // one, and "camera" stays pending.
  permission::RequestUserPermission("location", callbacks("second"));
  EXPECT_EQ(service.pending(), "camera");
  w.Frame();
  EXPECT_EQ(answers, std::vector<std::string>{"second denied location"});
  // kAsk is no answer a user can give: the call returns false and the request stays up, so the
  // kNever after it still finds something to answer.
  EXPECT_FALSE(service.Answer(PermissionAnswer::kAsk));
  EXPECT_TRUE(service.Answer(PermissionAnswer::kNever));
  EXPECT_FALSE(service.pending());
  EXPECT_EQ(answers.size(), 1u) << "delivered at the next frame";
  w.Frame();
  EXPECT_EQ(answers.back(), "first never camera");
  // The refused request counts as well.
  EXPECT_EQ(service.requests(), 2);
}

TEST(SplashScreen, FinishedAtOnceWithoutOneElseAfterItsFrames) {
  TestWorld w;
  splash::Begin();
  EXPECT_TRUE(splash::isFinished());
  // With two frames set, Begin starts an unfinished splash and the second Draw finishes it. The
  // third Draw is not counted, so drawn stays at 2.
  w.engine().splash().SetFrames(2);
  splash::Begin();
  EXPECT_FALSE(splash::isFinished());
  splash::Draw();
  splash::Draw();
  EXPECT_TRUE(splash::isFinished());
  splash::Draw();
  EXPECT_EQ(w.engine().splash().drawn(), 2);
}

}  // namespace
}  // namespace pf::test
