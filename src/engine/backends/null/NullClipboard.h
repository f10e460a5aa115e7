#pragma once
// The clipboard of headless runs and tests: the text stays in memory, so a check can read what
// the game copied.
#include <string>

#include "engine/clipboard/ClipboardDevice.h"

namespace pf {

class NullClipboard : public ClipboardDevice {
 public:
  bool SetText(const std::string& text, std::string&) override {
    text_ = text;
    return true;
  }
  std::string Text() override { return text_; }

 private:
  std::string text_;
};

}  // namespace pf
