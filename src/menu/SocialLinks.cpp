#include "menu/SocialLinks.h"

#include "platform/Application.h"
#include "platform/Settings.h"
#include "platform/Url.h"

namespace pf {
namespace {

void OpenSetting(const char* key) {
  const std::string address = settings::Text(key);
  if (!address.empty()) OpenUrl(address);
}

}  // namespace

void SocialLinks::SocialPage() {
  OpenSetting("SocialPageUrl");
}

void SocialLinks::MicroblogPage() {
  OpenSetting("MicroblogPageUrl");
}

void SocialLinks::rateusbutton() {
  const std::string site = settings::Text("StoreWebsite");
  if (site.empty()) return;
  OpenUrl(site + "/store/apps/details?id=" + Application().identifier);
}

}  // namespace pf
