#pragma once
// The front end's private state, shared by its frame code and its event code.
#include <GL/glcorearb.h>
#include <SDL.h>

#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "engine/backends/gl/GpuResources.h"
#include "engine/backends/gl/RenderScene.h"
#include "engine/backends/gl/WorldRenderer.h"
#include "engine/backends/imgui/FontAtlas.h"
#include "engine/backends/imgui/ImGuiLayer.h"
#include "engine/backends/imgui/UiPaint.h"
#include "engine/backends/sdl/DesktopFrontend.h"
#include "engine/backends/sdl/PointerFingers.h"

namespace pf::desktop {

// The consent form or a permission request waits for the player (the game gets no input then).
bool SystemDialogOnScreen();
// Draws the consent form and the permission dialog that are on screen and hands their answers to
// the services.
void DrawSystemDialogs(ImGuiLayer& imgui, int width, int height);

struct DesktopFrontend::Impl {
  World* world = nullptr;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<render::GpuResources> resources;
  std::unique_ptr<render::WorldRenderer> renderer;
  std::unique_ptr<ImGuiLayer> imgui;
  std::future<BakedFonts> fontsAhead;  // baking since Prepare(), taken by Open()
  PointerFingers fingers;
  std::vector<UiPaint> ui;    // gathered in the render hook, painted after the interface pass
  render::RenderScene scene;  // the world's, gathered in the render hook; kept between frames
  bool overlay = false;
  bool vsync = false;
  bool minimised = false;
  bool closeRequested = false;
  int width = 0, height = 0;
  FrameStats stats;
  double intervalSmoothedMs = 0;  // between frame starts: what the player's frame rate is
  std::chrono::steady_clock::time_point lastFrameStart;
  GLsync lastFrameDone = nullptr;  // signalled when the last presented frame is drawn
  uint64_t handedBackAtLoad = 0;   // the scene load after which freed memory last went back

  void HandleEvent(const SDL_Event& e);
  void UpdateScreenSize();
  void RenderHook();
  void Destroy();
  // Waits until the frame before the one just presented is drawn, so frames never pile up.
  void BoundFramesInFlight();
  // After the first frame a newly loaded scene presents: what loading it and compiling its
  // shaders freed goes back to the system.
  void HandBackAfterLoad();
};

}  // namespace pf::desktop
