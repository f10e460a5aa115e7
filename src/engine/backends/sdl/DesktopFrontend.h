#pragma once
// The desktop front end: an SDL2 window with an OpenGL 3.3 core context that draws the world and
// its interface each frame and turns window input into the phone's touches, keys and application
// events.
//
// Owns: the window, the GL context, the GL resources, the ImGui layer. Uses the world's render
// hook (step 5 of the frame: gather and draw the world, gather the UI) and posts input to the
// world's input queue; the hook is removed on Close. Invariants: one front end at a time; the GL
// context is current for the front end's whole life; Device() screen size follows the window's
// drawable size.
//
// Headless: with SDL_VIDEODRIVER=offscreen SDL renders through EGL into an invisible surface
// (Mesa's llvmpipe when there is no GPU), so tests and CI take screenshots without a display.
#include <memory>
#include <optional>
#include <string>

#include "engine/backends/gl/Image.h"

namespace pf {
class World;
}

namespace pf::desktop {

struct FrontendOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Pinecrest Fox";
  std::string assetDir = ".";
  bool vsync = true;     // else a 60 frames-per-second cap in RunFrame's caller
  bool hidden = false;   // no visible window (tests)
  bool overlay = false;  // frame-time overlay shown at start (F3 toggles)
};

struct FrameStats {
  double frameMilliseconds = 0;  // wall time of the last RenderFrame
  int meshesDrawn = 0;
  int drawCalls = 0;  // the world's: meshes of one kind share an instanced call
};

class DesktopFrontend {
 public:
  DesktopFrontend();
  ~DesktopFrontend();
  DesktopFrontend(const DesktopFrontend&) = delete;
  DesktopFrontend& operator=(const DesktopFrontend&) = delete;

  // Begins, on worker threads, the start-up work that needs neither the world nor a window: the
  // GL driver loads and the interface fonts are baked while the caller builds its engine and
  // loads the first scene. Open() waits for both; without Prepare() it does the same work in
  // turn. No other SDL call may be made between the two.
  void Prepare();
  // Opens the window; false (logged with SDL's reason) when no window or GL 3.3 context can be
  // made. The world must outlive the front end or Close().
  bool Open(World& world, const FrontendOptions& options);
  void Close();
  bool open() const;

  // Delivers pending window events to the world; false once the window was asked to close.
  bool PumpEvents();
  // Advances the world one frame of `seconds` and draws it with its interface, without showing it.
  void RenderFrame(double seconds);
  // Shows the frame just drawn (waits for vertical sync when it is on).
  void Present();
  bool vsyncActive() const;
  // Waits until the GL has finished the frame (benchmarks: a software rasteriser works behind
  // the calls, and an offscreen swap does not wait for it).
  void Finish() const;

  // The frame just drawn, rows top to bottom (call before Present).
  std::optional<render::Image> ReadFrame() const;
  bool SaveScreenshot(const std::string& path) const;

  void SetOverlay(bool shown);
  bool overlay() const;
  FrameStats stats() const;
  // Resizes the window (as a user drag would), updating Device() at once.
  void Resize(int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pf::desktop
