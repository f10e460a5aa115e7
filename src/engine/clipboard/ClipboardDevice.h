#pragma once
// What carries the platform's clipboard (platform/Clipboard.h): the desktop's clipboard in the
// window, NullClipboard (the text kept in memory) everywhere else.
#include <string>

namespace pf {

class ClipboardDevice {
 public:
  virtual ~ClipboardDevice() = default;
  // False with `error` set when the text could not be placed.
  virtual bool SetText(const std::string& text, std::string& error) = 0;
  virtual std::string Text() = 0;
};

}  // namespace pf
