#pragma once
// Opening an address outside the game: the terms and privacy pages, the store page, the feedback
// mail. Only the schemes http, https, mailto and market are handed on; any other address is
// refused and logged, so a bad setting or remote value can never start an arbitrary program.
//
// Headless runs and tests record the accepted addresses instead of opening them (the default);
// the desktop front end switches the system opener on.
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// True when the address was accepted (and, with the system opener on, the opener was started).
bool OpenUrl(std::string_view url);

namespace url {
// Whether OpenUrl accepts an address: scheme http, https, mailto or market (any letter case),
// followed by at least one character, and no control characters.
bool SchemeAllowed(std::string_view url);
// Why OpenUrl refuses an address whose scheme is allowed ("" when it does not): bytes outside
// ASCII, or a mailto address asking for an attachment.
std::string AddressProblem(std::string_view url);
// Addresses accepted since start-up or the last ClearRequests, in order.
const std::vector<std::string>& Requests();
void ClearRequests();
// On: accepted addresses are also handed to the system's opener (desktop only).
void SetSystemOpener(bool on);
}  // namespace url

}  // namespace pf
