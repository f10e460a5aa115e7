#pragma once
// NullConsent: a build without a consent SDK. Consent is never required and no form exists.
#include "engine/consent/ConsentDevice.h"

namespace pf {

class NullConsent final : public ConsentDevice {
 public:
  const char* name() const override { return "null"; }
  UpdateAnswer Update(const consent::RequestParameters&, const std::string&, bool) override {
    return UpdateAnswer{};
  }
  std::optional<consent::FormError> LoadForm() override {
    return consent::FormError{1, "No consent form is available"};
  }
  std::optional<consent::FormError> ShowForm() override {
    return consent::FormError{1, "No consent form is available"};
  }
};

}  // namespace pf
