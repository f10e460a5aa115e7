#include "platform/Clipboard.h"

#include "engine/Engine.h"
#include "engine/backends/null/NullClipboard.h"
#include "platform/Log.h"

namespace pf::clipboard {

namespace {
// Calls made while no engine exists (static set-up) keep their text here.
ClipboardDevice& CurrentDevice() {
  static NullClipboard noEngine;
  Engine* e = Engine::Current();
  return e ? e->clipboard() : noEngine;
}
}  // namespace

bool SetText(std::string_view text) {
  std::string error;
  if (CurrentDevice().SetText(std::string(text), error)) return true;
  log::Error("Clipboard: the text could not be copied: " + error);
  return false;
}

std::string Text() {
  return CurrentDevice().Text();
}

}  // namespace pf::clipboard
