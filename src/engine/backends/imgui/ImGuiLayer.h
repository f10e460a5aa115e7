#pragma once
// Dear ImGui for the desktop front end: the interface elements and the immediate-mode commands
// drawn into ImGui's background list (under any ImGui window), and the frame-time overlay.
//
// Owns: the ImGui context and its SDL and OpenGL 3 backends, and the fonts (DejaVu Sans from the
// system when present, else ImGui's own font, logged once). Callbacks: none; the front end calls
// BeginFrame, the Paint functions, then EndFrame each frame. Invariant: at most one layer exists,
// created and destroyed with its GL context current.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/imgui/UiPaint.h"
#include "platform/GuiEvent.h"

namespace pf::desktop {

struct BakedFonts;

class ImGuiLayer {
 public:
  using TextureLookup = std::function<PaintTexture(const std::string&)>;

  // window: an SDL_Window*, context: its SDL_GLContext (kept opaque so this header stays free of
  // SDL). `fonts`: baked ahead (BakeFonts), else baked here. False (logged) when a backend cannot
  // start.
  bool Init(void* window, void* context, TextureLookup textures,
            std::unique_ptr<BakedFonts> fonts = nullptr);
  ~ImGuiLayer();

  // Feeds one SDL_Event* to ImGui (the overlay window takes mouse input only over itself).
  void ProcessEvent(const void* sdlEvent);
  void BeginFrame();
  void PaintUi(const std::vector<UiPaint>& items, int screenHeight);
  void PaintGui(const std::vector<GuiDrawCommand>& commands);
  void Overlay(double frameMilliseconds, double framesPerSecond, int meshesDrawn);
  // The full-screen test ad of the simulated ad network over everything; true in the frame its
  // close button was pressed. `rewarded`: the countdown leads to the reward (the close button
  // is there from the start, closing early gives none); otherwise the close button appears when
  // the countdown ends.
  bool TestAd(const std::string& kind, double secondsLeft, bool rewarded, int width, int height);
  // The consent form over a dimmed game; true in the frame its consent button was pressed.
  bool ConsentForm(int width, int height);
  enum class PermissionChoice { kNone, kAllow, kDeny, kDenyForGood };
  // The platform's permission dialog for `permission` (a name such as
  // "android.permission.POST_NOTIFICATIONS"): Allow, Don't allow, and a "Don't ask again" box that
  // makes a refusal permanent. The choice in the frame a button was pressed, else kNone.
  PermissionChoice PermissionDialog(const std::string& permission, int width, int height);
  // A toast: a short message in a rounded box near the bottom of the screen.
  void Toast(const std::string& text, int width, int height);
  void EndFrame();

 private:
  bool ready_ = false;
  bool dontAskAgain_ = false;  // the permission dialog's box, cleared with each answer
  TextureLookup textures_;
  std::unique_ptr<BakedFonts> fonts_;  // outlives the ImGui context, which draws from it
};

}  // namespace pf::desktop
