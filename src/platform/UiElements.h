#pragma once
// The layout and graphic elements of the interface: canvases, rect transforms, alpha groups,
// images and text labels. They are plain data; the UI functions in platform/UI.h lay them out, hit
// test them and turn them into a draw list, so they work the same with or without a window.
//
// Owns: field values only. Callbacks: none (layout is computed on demand, never cached, so a
// resized screen or a moved element is seen at once).
// Invariants: an element belongs to the nearest Canvas at or above it; an element without a
// RectTransform takes its parent's rect; a disabled component has no effect (a disabled Canvas
// hides its subtree, a disabled CanvasGroup changes nothing, a disabled Image is not drawn or hit).
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace pf {

// A rectangle in screen pixels: origin bottom-left, y up. Edges count as inside.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 min() const { return {x, y}; }
  Vec2 size() const { return {width, height}; }
  bool operator==(const UiRect&) const = default;
};

// The enumerations below are int fields in the type table (scene files give the number); the
// names give the numbers meaning in code: `canvas->renderMode = RenderMode::kScreenSpaceOverlay`.
struct RenderMode {
  enum Value : int { kScreenSpaceOverlay = 0, kScreenSpaceCamera = 1, kWorldSpace = 2 };
};
struct ImageType {
  enum Value : int { kSimple = 0, kFilled = 1 };
};
struct FillMethod {
  enum Value : int { kHorizontal = 0, kVertical = 1, kRadial = 2 };
};
// Nine anchor points, rows from the top.
struct TextAnchor {
  enum Value : int {
    kUpperLeft = 0,
    kUpperCenter,
    kUpperRight,
    kMiddleLeft,
    kMiddleCenter,
    kMiddleRight,
    kLowerLeft,
    kLowerCenter,
    kLowerRight
  };
};

// The root of a UI tree. A screen-space canvas covers the whole screen (Device() facts); with a
// reference size it scales its elements with the screen: the scale factor blends the width ratio
// (matchWidthOrHeight 0) and the height ratio (1) logarithmically. Without a reference size one
// canvas unit is one pixel. World-space canvases are laid out in their own units (their
// RectTransform's sizeDelta) and are drawn by the world renderer, never hit by screen points.
// Screen-space camera canvases are laid out and hit like overlays but drawn under them.
class Canvas final : public Component {
  PF_COMPONENT(Canvas)
 public:
  int renderMode = RenderMode::kScreenSpaceOverlay;
  int sortingOrder = 0;  // higher draws on top
  float referenceWidth = 0;
  float referenceHeight = 0;
  float matchWidthOrHeight = 0;

  // Pixels per canvas unit on the current screen.
  float ScaleFactor() const;

  static void Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceWidth", &Canvas::referenceWidth)
        .Field("referenceHeight", &Canvas::referenceHeight)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  }
};

// Where an element sits inside its parent's rect. Anchors are fractions of the parent rect; the
// pivot is a fraction of the element's own rect; anchoredPosition (pivot relative to the anchor
// point) and sizeDelta (size beyond the anchors' span) are in canvas units.
class RectTransform final : public Component {
  PF_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // This element's rect inside a parent rect, both in pixels, at `scale` pixels per canvas unit.
  UiRect Place(const UiRect& parent, float scale) const;

  static void Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
  }
};

// Fades and locks a whole subtree: alphas multiply down the tree, interactable=false makes every
// button and scrollbar below refuse presses, blocksRaycasts=false lets points pass through every
// image below (the usual fully transparent overlay uses alpha 0 and blocksRaycasts false).
class CanvasGroup final : public Component {
  PF_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  static void Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }
};

// A panel or picture. The renderer draws `sprite` (or `texture`, for pictures loaded at run time),
// tinted by `color`; with imageType kFilled only `fillAmount` of it shows, per `fillMethod`
// (fillOrigin 0 starts at the left / bottom / top for radial, 1 at the other end). Only images
// with raycastTarget stop screen points.
class Image : public Component {
  PF_COMPONENT(Image)
 public:
  std::string sprite;
  std::string texture;
  Color color;
  int imageType = ImageType::kSimple;
  float fillAmount = 1;
  int fillMethod = FillMethod::kHorizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool raycastTarget = true;

  static void Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .AssetName()
        .Field("texture", &Image::texture)
        .AssetName()
        .Field("color", &Image::color)
        .Field("imageType", &Image::imageType)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("raycastTarget", &Image::raycastTarget);
  }
};

// An image that shows a texture (a video surface, a downloaded icon); the same fields as Image,
// so code that asks for an Image finds it too.
class RawImage : public Image {
  PF_COMPONENT(RawImage)
 public:
  static void Describe(TypeBuilder<RawImage>& t) { t.Inherit<Image>(); }
};

// A text label. fontSize is in canvas units (the draw list also gives it in pixels). Labels never
// stop screen points, so a score over the play area does not block aiming.
class Text : public Component {
  PF_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 14;
  Color color{0.196f, 0.196f, 0.196f, 1};
  int alignment = TextAnchor::kUpperLeft;

  static void Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment);
  }
};

}  // namespace pf
