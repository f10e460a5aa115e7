/*
 * Passes the game's consent requests to the installed device and hands the answers back in tasks
 * posted to the world, so a completion does not run inside the call that asked for it. The usual
 * path is an update, which fills in the status and form availability, then a load, which yields a
 * form object, then Show, which keeps the form on screen until DismissForm. The free functions at
 * the end forward to the current engine's service. Until Attach has supplied a world, requests are
 * dropped without an answer.
 */
#include "engine/consent/ConsentService.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/EnumNames.h"
#include "engine/backends/null/NullConsent.h"

namespace pf {

namespace {

// A loaded form: shown once, through the engine's service of the moment it is shown.
class LoadedForm final : public consent::Form {
 public:
  void Show(consent::ErrorCallback onDismissed) override {
    Engine* engine = Engine::Current();
    if (!engine) return;  // no engine, no screen and no frame to answer in
    if (shown_) {
      engine->world().Post([done = std::move(onDismissed)] {
        if (done) done(consent::FormError{3, "The consent form was already shown"});
      });
      return;
    }
    // Set before the device is asked, so a form whose showing fails is spent too; another try
    // needs a new LoadForm.
    shown_ = true;
    engine->consent().ShowForm(std::move(onDismissed));
  }

 private:
  bool shown_ = false;
};

}  // namespace

ConsentService::ConsentService() : device_(std::make_unique<NullConsent>()) {}

ConsentService::~ConsentService() = default;

ConsentService& ConsentService::Current() {
  return Engine::Get().consent();
}

void ConsentService::Attach(World& world, std::unique_ptr<ConsentDevice> device) {
  world_ = &world;
  Install(std::move(device));
}

// A null device becomes NullConsent, so device_ is never null and the posted tasks can use it
// unchecked.
void ConsentService::Install(std::unique_ptr<ConsentDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<NullConsent>();
}

void ConsentService::Update(const consent::RequestParameters& parameters,
                            consent::ErrorCallback done) {
  ++updates_;
  last_ = parameters;
  if (!world_) return;
  world_->Post([this, parameters, done = std::move(done)] {
    // The device and obtained_ are read when the task runs, so a form dismissed after the call but
    // before that already counts.
    ConsentDevice::UpdateAnswer answer =
        device_->Update(parameters, world_->device().uniqueIdentifier, obtained_);
    // A failed update keeps the status and availability of the last successful one.
    if (!answer.error) {
      status_ = answer.status;
      formAvailable_ = answer.formAvailable;
    }
    if (done) done(answer.error);
  });
}

void ConsentService::LoadForm(consent::LoadCallback done) {
  if (!world_) return;
  world_->Post([this, done = std::move(done)] {
    // Availability is tested when the task runs, not at the call.
    std::optional<consent::FormError> error =
        formAvailable_ ? device_->LoadForm()
                       : consent::FormError{1, "No consent form is available"};
    if (!done) return;
    if (error) {
      done(nullptr, error);
    } else {
      done(std::make_shared<LoadedForm>(), std::nullopt);
    }
  });
}

void ConsentService::ShowForm(consent::ErrorCallback onDismissed) {
  if (!world_) return;
  std::optional<consent::FormError> error =
      onScreen_ ? consent::FormError{2, "Another consent form is on screen"} : device_->ShowForm();
  if (error) {
    world_->Post([error, done = std::move(onDismissed)] {
      if (done) done(error);
    });
    return;
  }
  // An empty completion still puts the form on screen.
  onScreen_ = onDismissed ? std::move(onDismissed) : [](std::optional<consent::FormError>) {};
}

bool ConsentService::DismissForm() {
  if (!onScreen_) return false;
  // Emptied at once, so formOnScreen() is false before the completion runs and that completion may
  // show another form. ShowForm stored a callable even for an empty completion, so done needs no
  // test.
  consent::ErrorCallback done = std::exchange(onScreen_, nullptr);
  obtained_ = true;
  status_ = consent::ConsentStatus::Obtained;
  world_->Post([done = std::move(done)] { done(std::nullopt); });
  return true;
}

namespace consent {

namespace {
// Indexed by the enum's value, so the order must follow ConsentStatus.
const char* const kStatusNames[] = {"Unknown", "NotRequired", "Required", "Obtained"};
const char* const kGeographyNames[] = {"Disabled", "EEA", "NotEEA"};
}  // namespace

const char* ConsentStatusName(ConsentStatus s) {
  return kStatusNames[static_cast<int>(s)];
}
std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name) {
  return EnumFromName<ConsentStatus>(kStatusNames, name);
}
const char* DebugGeographyName(DebugGeography g) {
  return kGeographyNames[static_cast<int>(g)];
}
std::optional<DebugGeography> DebugGeographyFromName(std::string_view name) {
  return EnumFromName<DebugGeography>(kGeographyNames, name);
}

void Update(const RequestParameters& parameters, ErrorCallback onUpdated) {
  ConsentService::Current().Update(parameters, std::move(onUpdated));
}
ConsentStatus Status() {
  return ConsentService::Current().status();
}
bool IsConsentFormAvailable() {
  return ConsentService::Current().formAvailable();
}
void LoadForm(LoadCallback onLoaded) {
  ConsentService::Current().LoadForm(std::move(onLoaded));
}

}  // namespace consent
}  // namespace pf
