#pragma once
// The device toast: a short system message over the game. The toast plugin stands behind it on
// the phone; the window draws it near the bottom of the screen for about 2 s (long: 3.5 s);
// every run records the toasts shown, for tests and state dumps.
#include <string>
#include <string_view>
#include <vector>

namespace pf::toast {

inline constexpr int kShort = 0;
inline constexpr int kLong = 1;

struct Shown {
  std::string text;
  int length;
  bool operator==(const Shown&) const = default;
};

// False when the plugin call failed (logged by the platform); nothing is shown then.
bool Show(std::string_view text, int length);

const std::vector<Shown>& Captured();
void ClearCaptured();

}  // namespace pf::toast
