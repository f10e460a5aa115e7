#pragma once
// SocialLinks: buttons to the studio's social-network and microblog pages and to the game's page
// on the store's web site. The addresses are the web settings (`socialPage`, `microblogPage`,
// `storeWebsite`); each opens through the safe URL opener, so a bad address opens nothing.
// Owns: nothing. Callbacks: none.
#include "platform/Component.h"

namespace pf {

class SocialLinks : public Component {
  PF_COMPONENT(SocialLinks)
 public:
  void SocialPage();
  void MicroblogPage();
  void rateusbutton();

  static void Describe(TypeBuilder<SocialLinks>& t) {
    t.Op("SocialPage", &SocialLinks::SocialPage)
        .Op("MicroblogPage", &SocialLinks::MicroblogPage)
        .Op("rateusbutton", &SocialLinks::rateusbutton);
  }
};

}  // namespace pf
