/*
 * Builds and opens the feedback mail, and runs the rating flow chosen by a preference. The mail
 * path goes from the device facts through MyEscapeURL into one "mailto:" address. The review path
 * is two chained routines: ShowPlayStorePopup requests the review information and stores it in
 * `reviewInfo_`, then NextFlow launches the dialog with it and releases it.
 */
#include "menu/SendMail.h"

#include <string_view>

#include "core/PrefKeys.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Url.h"
#include "platform/Web.h"

namespace pf {
namespace {

// Printable characters that MyEscapeURL must still write as a percent code; "+" has to be among
// them, because the escape uses a bare "+" as its mark for a space.
constexpr std::string_view kReserved = "&;:<>=?'/\\!#%+$,{}^[]@|\"`";
const std::string kRule = "________________________________";

// Up to the first `sep` (the whole text when there is none).
std::string Before(const std::string& text, char sep) {
  size_t at = text.find(sep);
  return at == std::string::npos ? text : text.substr(0, at);
}

// The second space-separated word ("" when there is none).
std::string SecondWord(const std::string& text) {
  size_t at = text.find(' ');
  if (at == std::string::npos) return {};
  std::string rest = text.substr(at + 1);
  return Before(rest, ' ');
}

}  // namespace

void SendMail::Awake() {
  if (email.empty()) email = web::Settings().feedbackEmail;
}

// Works byte by byte, so each byte of a multi-byte character gets its own code. "A/B c" first
// becomes "A%2fB+c" and then "A%2fB%20c". A "+" in the input is already "%2b" by the second pass,
// so that pass replaces only former spaces.
std::string SendMail::MyEscapeURL(const std::string& url) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(url.size() * 3);
  // The byte must be unsigned: a negative char would make c >> 4 a negative index into kHex.
  for (unsigned char c : url) {
    if (c == ' ') {
      out += '+';
    } else if (c < 32 || c > 126 ||
               kReserved.find(static_cast<char>(c)) != std::string_view::npos) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  // Mail apps read "+" literally, so the spaces travel as "%20".
  std::string spaced;
  spaced.reserve(out.size());
  for (char c : out) {
    if (c == '+')
      spaced += "%20";
    else
      spaced += c;
  }
  return spaced;
}

// Brand and model are the first two words of the device model: "Acme One Pro" gives "Acme" and
// "One", and a single word leaves the model empty.
std::string SendMail::FeedbackAddress() const {
  const DeviceFacts& device = Device();
  const std::string android = Before(device.operatingSystem, '/');
  const std::string brand = Before(device.deviceModel, ' ');
  const std::string model = SecondWord(device.deviceModel);
  const std::string subject = MyEscapeURL("FEEDBACK/SUGGESTION");
  std::string body = "Please Enter your message here\n\n\n\n" + kRule + "\n\nGame Name: ";
  body += Application().productName;
  body += "\n" + kRule + "\n\nDevice details:\n\nBrand: ";
  body += brand;
  body += "\n\nModel: ";
  body += model;
  body += "\n\nAndroid Version: ";
  body += android;
  body += "\n\nGame Version: ";
  body += Application().version;
  body += "\n\n" + kRule + "\n\n";
  // Only the subject and body values are escaped, so the "?", "&" and "=" that separate the fields
  // stay readable, and an "&" in a product name cannot start a new field.
  return "mailto:" + email + "?subject=" + subject + "&body=" + MyEscapeURL(body);
}

void SendMail::EmailUs() {
  prefs::SetInt(prefs::kRateUsRingsSet, 1);
  OpenUrl(FeedbackAddress());
}

void SendMail::GiveStar() {
  switch (prefs::GetInt(prefs::kRateUsRemoteConfig)) {
    case 1:
      log::Info("RateUsRemoteConfig is 1");
      // The routine runs on by itself, so the flag below is written whatever the review's outcome.
      StartRoutine(ShowPlayStorePopup());
      prefs::SetInt(prefs::kRateUsRingsSet, 1);
      break;
    case 2:
      log::Info("RateUsRemoteConfig is 2");
      prefs::SetInt(prefs::kRateUsRingsSet, 1);
      OpenUrl("market://details?id=" + PackageName);
      break;
    default:
      break;
  }
}

Routine SendMail::ShowPlayStorePopup() {
  log::Info("inside ShowPlayStorePopup");
  review::ReviewOperationHandle request = review::RequestReviewFlow();
  // The wait holds a plain pointer: the handle above keeps the step alive, and a condition that
  // owns a shared handle is released twice by this compiler's coroutines.
  const review::ReviewOperation* requested = request.get();
  co_await wait::Until([requested] { return requested->isDone(); });
  if (request->error() != review::ReviewErrorCode::kNoError) {
    log::Error(std::string("error message = ") + review::ErrorCodeName(request->error()));
    co_return;
  }
  // Must be stored before NextFlow starts, since that routine launches with it.
  reviewInfo_ = request->info();
  log::Info("End of coroutine");
  StartRoutine(NextFlow());
}

Routine SendMail::NextFlow() {
  log::Info("inside NextFlow");
  review::ReviewOperationHandle launch = review::LaunchReviewFlow(reviewInfo_);
  const review::ReviewOperation* launched = launch.get();
  co_await wait::Until([launched] { return launched->isDone(); });
  // Released before the error check, so both outcomes drop it.
  reviewInfo_.reset();
  if (launch->error() != review::ReviewErrorCode::kNoError) {
    log::Error(std::string("error message = ") + review::ErrorCodeName(launch->error()));
  } else {
    log::Info("End of coroutine 2");
  }
}

void SendMail::HidePanel() {
  object().SetActive(false);
}

}  // namespace pf
