/*
 * Reads and writes clipboard text through SDL, checking on each call that video is running, so the
 * device can be created before any window exists.
 */
#include "engine/backends/sdl/SdlClipboard.h"

#include <SDL.h>

namespace pf::desktop {

namespace {

class SdlClipboard : public ClipboardDevice {
 public:
  bool SetText(const std::string& text, std::string& error) override {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      error = "no window is open";
      return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
      error = SDL_GetError();
      return false;
    }
    return true;
  }
  std::string Text() override {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    // SDL allocated this text, so it is copied before being freed; null becomes an empty string.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
};

}  // namespace

std::unique_ptr<ClipboardDevice> CreateSdlClipboard() {
  return std::make_unique<SdlClipboard>();
}

}  // namespace pf::desktop
