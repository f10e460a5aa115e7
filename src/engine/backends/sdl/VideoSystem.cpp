#include "engine/backends/sdl/VideoSystem.h"

#include <SDL.h>

#include <mutex>
#include <thread>

namespace pf::render {
namespace {

struct VideoStart {
  std::mutex mutex;
  bool started = false;
  std::thread loader;  // loading the GL library, begun by StartVideoAhead
  bool loaded = false;
  std::string error;

  ~VideoStart() {
    if (loader.joinable()) loader.join();  // begun, never waited for: the program ended first
  }
};

VideoStart& State() {
  static VideoStart state;
  return state;
}

// One reference of our own, so destroying the last window does not unload the driver.
bool LoadGlLibrary(std::string& error) {
  if (SDL_GL_LoadLibrary(nullptr) == 0) return true;
  error = SDL_GetError();
  return false;
}

bool InitVideo(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
  error = SDL_GetError();
  return false;
}

}  // namespace

void StartVideoAhead() {
  VideoStart& s = State();
  std::lock_guard lock(s.mutex);
  if (s.started || s.loader.joinable()) return;
  std::string error;
  if (!InitVideo(error)) return;  // StartVideo tries again and reports
  s.loader = std::thread([&s] {
    s.loaded = LoadGlLibrary(s.error);
    SDL_TLSCleanup();  // SDL's per-thread error text; threads SDL did not start keep it otherwise
  });
}

bool StartVideo(std::string& error) {
  VideoStart& s = State();
  std::lock_guard lock(s.mutex);
  if (s.started) return true;
  bool ok = false;
  if (s.loader.joinable()) {
    s.loader.join();
    ok = s.loaded;
    error = s.error;
  } else {
    if (!InitVideo(error)) return false;
    ok = LoadGlLibrary(error);
  }
  if (!ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  s.started = ok;
  return ok;
}

}  // namespace pf::render
