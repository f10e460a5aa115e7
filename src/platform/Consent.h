#pragma once
// The consent SDK as the game sees it: ask for an update of the player's consent information
// with request parameters, read the consent status and whether a consent form is available,
// load a form and show it. Dismissing a shown form obtains consent.
//
// Threads: every completion runs on the main thread at the start of a later frame, never inside
// the call that asked for it.
//
// Without a consent backend installed (the default) consent is not required and no form exists.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::consent {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
// "Unknown", "NotRequired", "Required", "Obtained"
const char* ConsentStatusName(ConsentStatus s);
std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name);

// Where the SDK treats the player as being, for testing on a test device.
enum class DebugGeography { kDisabled = 0, kEea = 1, kNotEea = 2 };
const char* DebugGeographyName(DebugGeography g);  // "Disabled", "EEA", "NotEEA"
std::optional<DebugGeography> DebugGeographyFromName(std::string_view name);

struct DebugSettings {
  DebugGeography geography = DebugGeography::kDisabled;
  // Device identifiers the debug geography applies to; other devices see their real one.
  std::vector<std::string> testDeviceIds;
};

struct RequestParameters {
  bool tagForUnderAgeOfConsent = false;
  std::optional<DebugSettings> debugSettings;
};

struct FormError {
  int code = 0;
  std::string message;
};

using ErrorCallback = std::function<void(std::optional<FormError> error)>;

// A loaded consent form. A form is shown at most once; the completion runs when the player
// dismisses it (no error) or when it cannot be shown (an error).
class Form {
 public:
  virtual ~Form() = default;
  virtual void Show(ErrorCallback onDismissed) = 0;
};
using FormHandle = std::shared_ptr<Form>;
using LoadCallback = std::function<void(FormHandle form, std::optional<FormError> error)>;

// Asks for the player's consent information; on success Status() and IsConsentFormAvailable()
// read the new answer. On an error both keep their previous values.
void Update(const RequestParameters& parameters, ErrorCallback onUpdated);
ConsentStatus Status();
bool IsConsentFormAvailable();
// Loads the consent form: a form, or an error (none is available, or the load failed).
void LoadForm(LoadCallback onLoaded);

}  // namespace pf::consent
