#include "engine/backends/sdl/DesktopFrontend.h"

#include <malloc.h>

#include <chrono>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineStores.h"
#include "engine/World.h"
#include "engine/ads/AdsService.h"
#include "engine/backends/gl/GlFunctions.h"
#include "engine/backends/gl/SceneGather.h"
#include "engine/backends/imgui/UiGather.h"
#include "engine/backends/sdl/FrontendImpl.h"
#include "engine/backends/sdl/VideoSystem.h"
#include "engine/consent/ConsentService.h"
#include "engine/system/PermissionService.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace pf::desktop {

DesktopFrontend::DesktopFrontend() : impl_(std::make_unique<Impl>()) {}
DesktopFrontend::~DesktopFrontend() {
  Close();
}

bool DesktopFrontend::open() const {
  return impl_->window != nullptr;
}

namespace {
// A software GL driver takes and frees large buffers inside every frame's draw calls; with the C
// library's defaults each one goes back to the system and is mapped again the next frame. Kept in
// the process instead (the amounts are bounded by one frame's needs).
void KeepFrameBuffersInProcess() {
#ifdef M_MMAP_THRESHOLD
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

// The setting above also keeps what was used once, when a window or a scene was set up: the shader
// compilers' working memory, parsed files, and the fonts baked on their own thread (whose freed
// memory no other thread takes again). Handed back to the system at those points.
void HandBackFreedMemory() {
#ifdef M_MMAP_THRESHOLD
  malloc_trim(0);
#endif
}
}  // namespace

void DesktopFrontend::Prepare() {
  // The fonts' thread first: once the GL driver is loading, starting a thread waits for the load.
  if (!impl_->fontsAhead.valid()) impl_->fontsAhead = std::async(std::launch::async, BakeFonts);
  render::StartVideoAhead();
}

bool DesktopFrontend::Open(World& world, const FrontendOptions& options) {
  Close();
  KeepFrameBuffersInProcess();
  Impl& s = *impl_;
  std::string videoError;
  if (!render::StartVideo(videoError)) {
    log::Error("Video could not start: " + videoError);
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
  if (!s.window) {
    log::Error(std::string("Window could not be created: ") + SDL_GetError());
    return false;
  }
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context || !gl::LoadGlFunctions(SDL_GL_GetProcAddress)) {
    log::Error(std::string("OpenGL 3.3 context could not be created: ") + SDL_GetError());
    s.Destroy();
    return false;
  }
  s.vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  log::Info(std::string("OpenGL: ") + reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)) +
            " " + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)));
  s.resources = std::make_unique<render::GpuResources>(options.assetDir);
  s.renderer = std::make_unique<render::WorldRenderer>(*s.resources);
  s.imgui = std::make_unique<ImGuiLayer>();
  render::GpuResources* res = s.resources.get();
  res->SetLivePictures([](const std::string& name, render::LivePicture& out) {
    Engine* engine = Engine::Current();
    const VideoService::Picture* p = engine ? engine->video().PictureFor(name) : nullptr;
    if (!p) return false;
    out = {p->frame.width, p->frame.height, p->frame.rgba.data(), p->version};
    return true;
  });
  auto lookup = [res](const std::string& name) {
    uint32_t id = res->Texture(name);
    auto [w, h] = res->TextureSize(name);
    return PaintTexture{id, w, h, res->SliceBorder(name)};
  };
  std::unique_ptr<BakedFonts> fonts;
  if (s.fontsAhead.valid()) fonts = std::make_unique<BakedFonts>(s.fontsAhead.get());
  if (!s.renderer->ready() || !s.imgui->Init(s.window, s.context, lookup, std::move(fonts))) {
    s.Destroy();
    return false;
  }
  s.world = &world;
  s.overlay = options.overlay;
  s.UpdateScreenSize();
  world.SetRenderHook([&s] { s.RenderHook(); });
  // The window's quit plugin closes the game: the exit panel already asked the player.
  CurrentQuitStore().endsGame = true;
  s.handedBackAtLoad = world.sceneLoadCount();
  HandBackFreedMemory();
  return true;
}

void DesktopFrontend::Close() {
  if (impl_->world) impl_->world->SetRenderHook({});
  impl_->Destroy();
}

void DesktopFrontend::Impl::Destroy() {
  // GL objects go while the context is still current.
  if (lastFrameDone) gl::DeleteSync(lastFrameDone);
  lastFrameDone = nullptr;
  imgui.reset();
  renderer.reset();
  resources.reset();
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  context = nullptr;
  window = nullptr;
  world = nullptr;
}

void DesktopFrontend::Impl::UpdateScreenSize() {
  SDL_GL_GetDrawableSize(window, &width, &height);
  fingers.SetScreenHeight(height);
  world->device().screenWidth = width;
  world->device().screenHeight = height;
}

bool SystemDialogOnScreen() {
  return ConsentService::Current().formOnScreen() || PermissionService::Current().pending();
}

void DrawSystemDialogs(ImGuiLayer& imgui, int width, int height) {
  ConsentService& consent = ConsentService::Current();
  if (consent.formOnScreen() && imgui.ConsentForm(width, height)) consent.DismissForm();
  PermissionService& permissions = PermissionService::Current();
  if (auto name = permissions.pending()) {
    using C = ImGuiLayer::PermissionChoice;
    switch (imgui.PermissionDialog(*name, width, height)) {
      case C::kAllow:
        permissions.Answer(PermissionAnswer::kGranted);
        break;
      case C::kDeny:
        permissions.Answer(PermissionAnswer::kDenied);
        break;
      case C::kDenyForGood:
        permissions.Answer(PermissionAnswer::kNever);
        break;
      case C::kNone:
        break;
    }
  }
}

void DesktopFrontend::Impl::RenderHook() {
  render::GatherScene(*world, scene);
  stats.meshesDrawn = renderer->Draw(scene, width, height);
  stats.drawCalls = renderer->drawCalls();
  ui = GatherUi();
}

bool DesktopFrontend::PumpEvents() {
  Impl& s = *impl_;
  if (!s.window) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    s.imgui->ProcessEvent(&e);
    s.HandleEvent(e);
  }
  return !s.closeRequested;
}

void DesktopFrontend::RenderFrame(double seconds) {
  Impl& s = *impl_;
  if (!s.window) return;
  auto start = std::chrono::steady_clock::now();
  if (s.lastFrameStart.time_since_epoch().count() != 0) {
    double interval = std::chrono::duration<double, std::milli>(start - s.lastFrameStart).count();
    s.intervalSmoothedMs =
        s.intervalSmoothedMs > 0 ? s.intervalSmoothedMs * 0.9 + interval * 0.1 : interval;
  }
  s.lastFrameStart = start;
  s.imgui->BeginFrame();
  s.ui.clear();
  s.world->Frame(seconds);
  s.imgui->PaintUi(s.ui, s.height);
  s.imgui->PaintGui(s.world->guiCommands());
  AdsDevice& ads = AdsService::Current().device();
  if (auto shown = ads.onScreen()) {
    const bool rewarded = shown->format == ads::Format::kRewarded;
    const char* name = rewarded                                 ? "Rewarded video"
                       : shown->format == ads::Format::kAppOpen ? "App-open ad"
                                                                : "Interstitial";
    const std::string kind = std::string(name) + " - " + shown->unitId;
    if (s.imgui->TestAd(kind, shown->secondsLeft, rewarded, s.width, s.height)) ads.CloseOnScreen();
  }
  DrawSystemDialogs(*s.imgui, s.width, s.height);
  const ToastStore& toasts = CurrentToastStore();
  if (!toasts.onScreen.empty() && Time::realtimeSinceStartup() < toasts.onScreenUntil)
    s.imgui->Toast(toasts.onScreen, s.width, s.height);
  if (s.overlay) {
    double fps = s.intervalSmoothedMs > 0 ? 1000.0 / s.intervalSmoothedMs : 0.0;
    s.imgui->Overlay(s.stats.frameMilliseconds, fps, s.stats.meshesDrawn);
  }
  gl::Viewport(0, 0, s.width, s.height);
  s.imgui->EndFrame();
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  s.stats.frameMilliseconds = ms;
}

void DesktopFrontend::Present() {
  Impl& s = *impl_;
  if (!s.window) return;
  SDL_GL_SwapWindow(s.window);
  s.BoundFramesInFlight();
  s.HandBackAfterLoad();
}

void DesktopFrontend::Impl::HandBackAfterLoad() {
  if (world->sceneLoadCount() == handedBackAtLoad) return;
  handedBackAtLoad = world->sceneLoadCount();
  HandBackFreedMemory();
}

void DesktopFrontend::Impl::BoundFramesInFlight() {
  // A swap need not wait for anything: an offscreen surface's swap does nothing, and a threaded
  // software driver then keeps every frame's commands and buffers queued, growing by megabytes a
  // frame. Waiting for the frame before this one keeps at most one frame queued behind the one on
  // screen; where the swap already waited, the fence is signalled and the wait returns at once.
  constexpr GLuint64 kOneSecondNs = 1'000'000'000;
  if (lastFrameDone) {
    gl::ClientWaitSync(lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecondNs);
    gl::DeleteSync(lastFrameDone);
  }
  lastFrameDone = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool DesktopFrontend::vsyncActive() const {
  return impl_->vsync;
}

void DesktopFrontend::Finish() const {
  if (impl_->window) gl::Finish();
}

std::optional<render::Image> DesktopFrontend::ReadFrame() const {
  const Impl& s = *impl_;
  if (!s.window || s.width <= 0 || s.height <= 0) return std::nullopt;
  render::Image img;
  img.width = s.width;
  img.height = s.height;
  img.rgba.resize(static_cast<size_t>(s.width * s.height * 4));
  gl::Finish();
  gl::ReadBuffer(GL_BACK);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // GL rows run bottom to top; images run top to bottom. Alpha is forced opaque: what the player
  // sees has no holes even where a blended pass left the back buffer's alpha below one.
  size_t row = static_cast<size_t>(s.width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < s.height / 2; ++y) {
    uint8_t* a = &img.rgba[static_cast<size_t>(y) * row];
    uint8_t* b = &img.rgba[static_cast<size_t>(s.height - 1 - y) * row];
    std::copy(a, a + row, tmp.begin());
    std::copy(b, b + row, a);
    std::copy(tmp.begin(), tmp.end(), b);
  }
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

bool DesktopFrontend::SaveScreenshot(const std::string& path) const {
  auto img = ReadFrame();
  return img && render::WritePng(path, *img);
}

void DesktopFrontend::SetOverlay(bool shown) {
  impl_->overlay = shown;
}
bool DesktopFrontend::overlay() const {
  return impl_->overlay;
}
FrameStats DesktopFrontend::stats() const {
  return impl_->stats;
}

void DesktopFrontend::Resize(int width, int height) {
  if (!impl_->window) return;
  SDL_SetWindowSize(impl_->window, width, height);
  impl_->UpdateScreenSize();
}

}  // namespace pf::desktop
