// Window and input events: the mouse and touchscreen become touches (PointerFingers), a few keys
// become the phone's keys, focus and minimise become the application's focus and pause (and
// minimising is a Home press for the launcher's listener).
#include <imgui.h>

#include "engine/World.h"
#include "engine/ads/AdsService.h"
#include "engine/backends/sdl/FrontendImpl.h"
#include "platform/Launcher.h"

namespace pf::desktop {
namespace {

std::optional<Key> MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::kEscape;
    case SDLK_SPACE:
      return Key::kSpace;
    case SDLK_z:
      return Key::kZ;
    case SDLK_F3:
      return Key::kF3;
    case SDLK_RETURN:
      return Key::kReturn;
    default:
      return std::nullopt;
  }
}

std::optional<PointerFingers::Button> MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return PointerFingers::Button::kLeft;
    case SDL_BUTTON_RIGHT:
      return PointerFingers::Button::kRight;
    case SDL_BUTTON_MIDDLE:
      return PointerFingers::Button::kMiddle;
    default:
      return std::nullopt;
  }
}

}  // namespace

void DesktopFrontend::Impl::HandleEvent(const SDL_Event& e) {
  std::vector<InputEvent> out;
  // The overlay window never takes input (it is drawn with no-inputs), so ImGui wanting the mouse
  // only happens over a future interactive window; the game keeps everything else.
  bool imguiMouse = ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  switch (e.type) {
    case SDL_QUIT:
      closeRequested = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateScreenSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          fingers.CancelAll(out);
          world->PostApplicationFocus(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          world->PostApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // Minimising the window is the phone's Home key.
          if (!minimised) launcher::PressHome();
          if (!minimised) world->PostApplicationPause(true);
          minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (minimised) world->PostApplicationPause(false);
          minimised = false;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A touchscreen also produces mouse events; its fingers arrive on their own.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      auto b = MapButton(e.button.button);
      if (!b) break;
      auto x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN && !imguiMouse)
        fingers.MouseDown(*b, x, y, out);
      else if (e.type == SDL_MOUSEBUTTONUP)
        fingers.MouseUp(*b, x, y, out);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      fingers.MouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), out);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      InputEvent s;
      s.type = InputEvent::Type::kScroll;
      s.amount = static_cast<float>(e.wheel.y);
      out.push_back(s);
      break;
    }
    case SDL_FINGERDOWN:
      fingers.FingerDown(e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h, out);
      break;
    case SDL_FINGERMOTION:
      fingers.FingerMove(e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h, out);
      break;
    case SDL_FINGERUP:
      fingers.FingerUp(e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h, out);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      auto k = MapKey(e.key.keysym.sym);
      if (!k) break;
      bool down = e.type == SDL_KEYDOWN;
      if (down && *k == Key::kF3) overlay = !overlay;
      InputEvent s;
      s.type = down ? InputEvent::Type::kKeyDown : InputEvent::Type::kKeyUp;
      s.id = static_cast<int>(*k);
      out.push_back(s);
      break;
    }
    default:
      break;
  }
  // A full-screen ad or a system dialog takes the screen's input, as on a phone; the game gets
  // none of it.
  if (AdsService::Current().device().onScreen() || SystemDialogOnScreen()) {
    fingers.CancelAll(out);
    using T = InputEvent::Type;
    std::erase_if(out, [](const InputEvent& ev) {  // releases still arrive, so nothing sticks
      return ev.type != T::kTouchUp && ev.type != T::kTouchCancel && ev.type != T::kPointerUp &&
             ev.type != T::kKeyUp;
    });
  }
  for (const InputEvent& ev : out) world->input().Post(ev);
}

}  // namespace pf::desktop
