#pragma once
// SendMail: the rate panel's feedback mail and rate flow.
// - EmailUs opens a "mailto:" address to `email` with a subject and a body of device details,
//   both escaped by MyEscapeURL;
// - GiveStar follows "RateUsRemoteConfig": 1 asks the store's review service for its dialog in
//   two steps, 2 opens the game's store page, anything else does nothing.
// Both write "RateUsRingsSet" = 1, after which the level end no longer offers the panel.
//
// Owns: the review information between the two review steps (the review manager is the
// engine's review service, reached through platform/Review.h). Callbacks: Awake (takes the
// feedback address from the settings when the scene sets none).
// Invariants: the review routines run on this component, so it sits on an object that stays
// active while the rate panel closes (the level hides the panel as soon as the flag is written).
#include <string>

#include "platform/Component.h"
#include "platform/Review.h"

namespace pf {

class SendMail : public Component {
  PF_COMPONENT(SendMail)
 public:
  std::string PackageName = "com.tallowgrove.pinecrestfox";
  std::string email;

  void Awake() override;

  void EmailUs();
  void GiveStar();
  void HidePanel();
  static std::string MyEscapeURL(const std::string& url);
  // The whole address EmailUs opens, from the device facts (for the button and for tests).
  std::string FeedbackAddress() const;

  static void Describe(TypeBuilder<SendMail>& t) {
    t.Field("PackageName", &SendMail::PackageName)
        .Field("email", &SendMail::email)
        .Op("EmailUs", &SendMail::EmailUs)
        .Op("GiveStar", &SendMail::GiveStar)
        .Op("HidePanel", &SendMail::HidePanel);
  }

 private:
  Routine ShowPlayStorePopup();
  Routine NextFlow();

  review::ReviewInfoHandle reviewInfo_;
};

}  // namespace pf
