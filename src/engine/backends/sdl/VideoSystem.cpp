#include "engine/backends/sdl/VideoSystem.h"

#include <SDL.h>

namespace pf::render {

bool StartVideo(std::string& error) {
  static bool started = false;
  if (started) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  // One reference of our own, so destroying the last window does not unload the driver.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  started = true;
  return true;
}

}  // namespace pf::render
