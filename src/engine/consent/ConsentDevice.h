#pragma once
// ConsentDevice: what stands behind the consent SDK (platform/Consent.h): the null backend
// (consent never required) or the simulated consent server. The engine's ConsentService owns it,
// asks it on the main thread and delivers the answers to the game at the start of the next frame.
#include <optional>
#include <string>

#include "platform/Consent.h"

namespace pf {

class ConsentDevice {
 public:
  struct UpdateAnswer {
    std::optional<consent::FormError> error;  // set: the update failed, nothing else counts
    consent::ConsentStatus status = consent::ConsentStatus::NotRequired;
    bool formAvailable = false;
  };

  virtual ~ConsentDevice() = default;
  virtual const char* name() const = 0;
  // The consent information for these parameters on the device `deviceId`; `obtained`: the
  // player already gave consent in this run.
  virtual UpdateAnswer Update(const consent::RequestParameters& parameters,
                              const std::string& deviceId, bool obtained) = 0;
  // An error when the form cannot be loaded (asked only while a form is available).
  virtual std::optional<consent::FormError> LoadForm() = 0;
  // An error when the loaded form cannot be shown; none: the form is now on screen.
  virtual std::optional<consent::FormError> ShowForm() = 0;
};

}  // namespace pf
