#pragma once
// The interactive elements: buttons, scrollbars, and the event system that turns fingers and the
// mouse into presses, clicks and drags on them.
//
// Button: owns its bindings and tint colours. A click calls every onClick binding in order
// (pf::Invoke); a binding without a target is skipped. Its pressed state is set by the event
// system while a finger holds it.
// Scrollbar: owns `value`, always in [0, 1] once read or set through SetValue. Every change
// (SetValue, a drag, or a direct write to the field seen at its next Update) calls the
// onValueChanged bindings, then the code listeners, with the new value. A binding whose `arg` is
// empty receives the value; one with its own arg keeps it. Callbacks: OnEnable and Update (keep
// the handle placed and catch direct writes).
// EventSystem: one per scene; only the first active one reads input. Callbacks: Update, OnDisable
// (drops held presses). Press: the topmost image with raycastTarget under the point (see
// ui::ElementAt) picks the nearest Button or Scrollbar at or above it. Click: released over the
// same element while it is still interactable. Touches win over the mouse: while any finger is
// on the screen the mouse is ignored, because a phone also reports its first finger as the mouse.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/UiElements.h"

namespace pf {

class Button final : public Component {
  PF_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<EventBinding> onClick;
  // The image tinted by the colours below; none means the Image on the button's own object.
  Ref<Image> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

  // Calls the onClick bindings (a copy, so a handler may change or destroy this button).
  void InvokeClick();
  bool pressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  // The image the tint applies to, or nullptr.
  Image* TintedImage() const;

  static void Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
  }

 private:
  bool pressed_ = false;
};

struct ScrollbarDirection {
  enum Value : int { kLeftToRight = 0, kRightToLeft = 1, kBottomToTop = 2, kTopToBottom = 3 };
};

class Scrollbar final : public Component {
  PF_COMPONENT(Scrollbar)
 public:
  float size = 0.2f;  // handle length as a fraction of the track
  int direction = ScrollbarDirection::kLeftToRight;
  bool interactable = true;
  // The handle object; its RectTransform anchors are placed from value and size.
  ObjectHandle handleRect;
  std::vector<EventBinding> onValueChanged;

  float value() const { return std::isfinite(value_) ? mathf::Clamp01(value_) : 0.0f; }
  // Clamps to [0, 1]; notifies when the clamped value differs from the current one.
  void SetValue(float v);
  using Listener = std::function<void(float)>;
  // Code subscribers, called after the bindings. Capture handles, not pointers: a listener may
  // outlive what it captured.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }

  // Moves the value by a drag of `deltaPixels` over a track of `trackRect` (the scrollbar's rect).
  void DragBy(Vec2 deltaPixels, const UiRect& trackRect);
  // Places the handle's anchors along the track.
  void UpdateHandle();

  void OnEnable() override;
  void Update() override;

  static void Describe(TypeBuilder<Scrollbar>& t) {
    t.Field("value", &Scrollbar::value_)
        .Field("size", &Scrollbar::size)
        .Field("direction", &Scrollbar::direction)
        .Field("interactable", &Scrollbar::interactable)
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Op("SetValue", &Scrollbar::SetValue);
  }

 private:
  void Notify(float v);

  float value_ = 0;
  float seen_ = 0;  // the value last notified (or loaded), to catch direct writes
  bool seenSet_ = false;
  int nextListenerId_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
};

class EventSystem : public Component {
  PF_COMPONENT(EventSystem)
 public:
  // Whether any finger or the mouse press that is still held began over a UI element.
  bool AnyPressOverUi() const;

  void Update() override;
  void OnDisable() override;

 private:
  struct Press {
    int pointerId = 0;     // finger id; kMousePointer for the mouse
    ObjectHandle handler;  // the Button or Scrollbar object pressed, or null
    ObjectHandle graphic;  // the image hit, or null when the press began off the UI
    Vec2 last;
  };
  static constexpr int kMousePointer = -1;

  void PointerDown(int id, Vec2 at);
  void PointerMove(int id, Vec2 at);
  void PointerUp(int id, Vec2 at, bool canceled);
  Press* FindPress(int id);
  void ReleaseAll();
  bool IsFirstEventSystem() const;

  std::vector<Press> presses_;
};

}  // namespace pf
