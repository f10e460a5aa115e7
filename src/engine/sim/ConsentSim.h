#pragma once
// ConsentSim: the simulated consent server. The player is in the European Economic Area or not
// (a debug geography in the request overrides that on a listed test device); in the area consent
// is required until the player dismisses the form, and the form is available when the settings
// say so. Each step (update, load, show) can be scripted to fail with an error text. Scripted
// from a settings file (assets/settings/consent.json) and the `consent` verbs.
#include <optional>
#include <string>

#include "engine/consent/ConsentDevice.h"

namespace pf {

struct ConsentSettings {
  bool inEea = false;
  bool formAvailable = true;
  std::optional<std::string> updateError;
  std::optional<std::string> loadError;
  std::optional<std::string> showError;
};

// Reads the settings file's text; false with a message naming the field when it is not valid.
bool ParseConsentSettings(const std::string& text, const std::string& source, ConsentSettings& out,
                          std::string& error);

class ConsentSim final : public ConsentDevice {
 public:
  const char* name() const override { return "simulated"; }
  UpdateAnswer Update(const consent::RequestParameters& parameters, const std::string& deviceId,
                      bool obtained) override;
  std::optional<consent::FormError> LoadForm() override;
  std::optional<consent::FormError> ShowForm() override;

  ConsentSettings& settings() { return s_; }

 private:
  ConsentSettings s_;
};

}  // namespace pf
