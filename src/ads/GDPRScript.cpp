/*
 * Carries the consent flow as a chain of SDK completions: a status update, then, where consent is
 * required, loading the form, showing it and loading it again after it is dismissed. An error at
 * any step, a status other than Required and a dismissed form all lead to EndConsentFlow, which
 * lets launch ads through. Each completion holds a Ref and does nothing once the component is
 * gone.
 */
#include "ads/GDPRScript.h"

#include <algorithm>
#include <cctype>

#include "ads/LaunchAds.h"
#include "core/PrefKeys.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Singleton.h"

namespace pf {

void GDPRScript::Awake() {
  if (!KeepFirstInstance(instance, this)) return;
  StartConsentFlow();
}

void GDPRScript::StartConsentFlow() {
  std::string hashId = Device().uniqueIdentifier;
  // The lambda takes unsigned char because toupper is undefined for negative char values other
  // than EOF.
  std::transform(hashId.begin(), hashId.end(), hashId.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  log::Info("hashId: " + hashId);
  AddTestDevice(hashId);
}

void GDPRScript::AddTestDevice(const std::string& hashId) {
  consent::RequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  // Only Testing attaches debug settings, which name this device as a test device and place it in
  // the EEA; a Release request goes out without them.
  if (consentShowType == Testing) {
    consent::DebugSettings debug;
    debug.geography = consent::DebugGeography::kEea;
    debug.testDeviceIds = {hashId};
    parameters.debugSettings = debug;
  } else if (consentShowType != Release) {
    return;  // no consent flow: the launch ad stays held back
  }
  consent::Update(parameters, [self = RefTo(this)](std::optional<consent::FormError> error) {
    if (GDPRScript* gdpr = self.get()) gdpr->OnConsentInfoUpdated(std::move(error));
  });
}

void GDPRScript::OnConsentInfoUpdated(std::optional<consent::FormError> error) {
  // This marker is logged on success too; a real error shows as the error line after it. The
  // markers in the two later completions work the same way.
  log::Info("gdpr error");
  if (error) {
    log::Error(error->message);
    EndConsentFlow();
    return;
  }
  const consent::ConsentStatus status = consent::Status();
  log::Info(std::string("ConsentInformation.ConsentStatus === ") +
            consent::ConsentStatusName(status));
  if (status != consent::ConsentStatus::Required) {
    EndConsentFlow();
    return;
  }
  // Required without a form: the flow stays open for this run.
  if (consent::IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
  log::Info("Loadconsent form()");
  consent::LoadForm(
      [self = RefTo(this)](consent::FormHandle form, std::optional<consent::FormError> error) {
        if (GDPRScript* gdpr = self.get())
          gdpr->OnLoadConsentForm(std::move(form), std::move(error));
      });
}

void GDPRScript::OnLoadConsentForm(consent::FormHandle form,
                                   std::optional<consent::FormError> error) {
  log::Info("loadconsent form error");
  if (error) {
    log::Error(error->message);
    EndConsentFlow();
    return;
  }
  _consentForm = std::move(form);
  // The status is read again because this also runs after a form was dismissed. If consent is no
  // longer required by then, the new form is kept but not shown, which stops the cycle of showing
  // and loading.
  if (consent::Status() == consent::ConsentStatus::Required && _consentForm) {
    _consentForm->Show([self = RefTo(this)](std::optional<consent::FormError> e) {
      if (GDPRScript* gdpr = self.get()) gdpr->OnShowForm(std::move(e));
    });
  }
}

void GDPRScript::OnShowForm(std::optional<consent::FormError> error) {
  log::Info("show form() error");
  if (error) {
    log::Error(error->message);
    EndConsentFlow();
    return;
  }
  // Ending the flow before loading again releases launch ads whatever the player answered. If
  // consent is still required, the new form is shown once loaded, and its dismissal runs
  // EndConsentFlow again.
  EndConsentFlow();
  LoadConsentForm();
}

void GDPRScript::EndConsentFlow() {
  // Raised before the attempt below, so if no ad can be shown now, the launch slot finds its
  // condition met later.
  showLaunchAds = true;
  if (GameObject* o = notificationObj.get()) {
    o->SetActive(true);
  } else {
    log::Info("notificationObj not exists");
  }
  ShowLaunchAdIfItsLoaded();
  object().SetActive(false);
}

// Nothing is queued or retried here: an ad that is missing, not ready, switched off by the
// preference or out of the foreground is simply not shown by this call.
void GDPRScript::ShowLaunchAdIfItsLoaded() {
  LaunchAds* launch = LaunchAds::instance.get();
  if (!launch) return;
  log::Info("launchad is not null inside ShowLaunchAdIfItsLoaded");
  const ads::AdHandle& ad = launch->interstitial;
  if (ad && ad->CanShowAd() && prefs::GetInt(prefs::kLaunchAdStatusInRemoteConfig) >= 1 &&
      launch->currentAppState == LaunchAds::Foreground) {
    log::Info("showing launch ads");
    ad->Show();
  }
}

}  // namespace pf
