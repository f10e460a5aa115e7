/*
 * Copies the last level's replay code to the clipboard and reports each outcome with a toast.
 */
#include "level/ReplayCodeOffer.h"

#include <string>

#include "platform/Clipboard.h"
#include "platform/LevelReplay.h"
#include "platform/Log.h"
#include "platform/Toast.h"

namespace pf {

void ReplayCodeOffer::CopyReplayCode() {
  const std::string code = replay::LastLevelCode();
  if (code.empty()) {
    toast::Show("No replay code for this level", toast::kShort);
    return;
  }
  // Success is announced only after the clipboard has accepted the text; the log records the
  // code's length, not its content.
  if (!clipboard::SetText(code)) {
    toast::Show("The replay code could not be copied", toast::kShort);
    return;
  }
  log::Info("Replay code copied (" + std::to_string(code.size()) + " characters)");
  toast::Show("Replay code copied", toast::kShort);
}

}  // namespace pf
