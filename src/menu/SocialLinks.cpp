/*
 * Opens outside pages from menu buttons, reading each address from the web settings at the press
 * and doing nothing when it is empty.
 */
#include "menu/SocialLinks.h"

#include "platform/Application.h"
#include "platform/Url.h"
#include "platform/Web.h"

namespace pf {
namespace {

void OpenSetting(const std::string& address) {
  if (!address.empty()) OpenUrl(address);
}

}  // namespace

void SocialLinks::SocialPage() {
  OpenSetting(web::Settings().socialPage);
}

void SocialLinks::MicroblogPage() {
  OpenSetting(web::Settings().microblogPage);
}

void SocialLinks::rateusbutton() {
  const std::string& site = web::Settings().storeWebsite;
  // Without this check an empty setting would still produce a non-empty address, the bare store
  // path.
  if (site.empty()) return;
  OpenUrl(site + "/store/apps/details?id=" + Application().identifier);
}

}  // namespace pf
