#pragma once
// PrivacyPolicy: the first-run privacy gate of the main menu. Until the player accepts the policy
// its panel covers the menu and the launch sequence waits; once accepted (remembered for good)
// the panel is skipped and the launch sequence starts behind the loading panel at once. Acts once
// per run: a copy made when the menu is entered again destroys its own object, and the panel with
// it, so returning home neither shows the panel nor starts the launch sequence again.
// Owns: nothing; the panels are scene references, the page addresses settings of the scene.
// Callbacks: Awake (singleton kept across scene loads), Start (skips an accepted gate).
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {

class PrivacyPolicy : public Component {
  PF_COMPONENT(PrivacyPolicy)
 public:
  static inline Ref<PrivacyPolicy> instance;

  ObjectHandle privacypolicy;
  ObjectHandle loadingPnl;
  std::string termsUrl;
  std::string privacyUrl;

  void Awake() override;
  void Start() override;

  void playButton();
  void OpenTermsAndPolicy(int n);

  static void Describe(TypeBuilder<PrivacyPolicy>& t) {
    t.Field("privacypolicy", &PrivacyPolicy::privacypolicy)
        .Field("loadingPnl", &PrivacyPolicy::loadingPnl)
        .Field("termsUrl", &PrivacyPolicy::termsUrl)
        .Field("privacyUrl", &PrivacyPolicy::privacyUrl)
        .Op("playButton", &PrivacyPolicy::playButton)
        .Op("OpenTermsAndPolicy", &PrivacyPolicy::OpenTermsAndPolicy);
  }

 private:
  void StartLaunchSequence();
};

}  // namespace pf
