/*
 * Switches the boxes, shot row and bar backing between the scene's placement and a block left of
 * the lens. Update compares the wanted state with beside_ and calls Apply only when they differ,
 * so nothing is written between switches. Apply captures the scene's placement before its first
 * change.
 */
#include "weapon/ScopeHudLayout.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "weapon/FPSInputControllerMobile.h"

namespace pf {

namespace {

// Canvas units: the boxes are 200 x 120, the lens leaves about 430 units either side at 16:9.
constexpr float kMargin = 24;
constexpr float kColumnStep = 210;
constexpr float kRowStep = 130;
constexpr float kTop = -140;

// A missing controller or panel counts as closed, which sends the layout home.
bool ScopeOpen() {
  const FPSInputControllerMobile* c = FPSInputControllerMobile::instance.get();
  const GameObject* panel = c ? c->zoomUIBackImage.get() : nullptr;
  return panel && panel->activeInHierarchy();
}

}  // namespace

ScopeHudLayout::Placement ScopeHudLayout::Of(const RectTransform& r) {
  return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition};
}

void ScopeHudLayout::Put(RectTransform& r, const Placement& p) {
  r.anchorMin = p.anchorMin;
  r.anchorMax = p.anchorMax;
  r.pivot = p.pivot;
  r.anchoredPosition = p.anchoredPosition;
}

void ScopeHudLayout::Capture() {
  captured_ = true;
  // A missing box still gets an entry, so that statsHome_ and stats share indices when Apply
  // restores them.
  for (const Ref<RectTransform>& s : stats)
    statsHome_.push_back(s.get() ? Of(*s.get()) : Placement{});
  if (const RectTransform* row = shotRow.get()) rowHome_ = Of(*row);
  if (const Image* bar = topBar.get()) barAlpha_ = bar->color.a;
}

void ScopeHudLayout::Update() {
  const bool landscape = Device().screenWidth > Device().screenHeight;
  const bool beside = landscape && ScopeOpen();
  if (beside != beside_) Apply(beside);
}

void ScopeHudLayout::Apply(bool beside) {
  if (!captured_) Capture();
  beside_ = beside;
  for (size_t i = 0; i < stats.size(); ++i) {
    RectTransform* r = stats[i].get();
    if (!r) continue;
    if (!beside) {
      Put(*r, statsHome_[i]);
      continue;
    }
    const float column = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
    // Anchors and pivot are all top left, so y runs negative downwards: box 3 is column 1, row 1,
    // at x 24 + 210 = 234 and y -140 - 130 = -270.
    Put(*r, {{0, 1}, {0, 1}, {0, 1}, {kMargin + column * kColumnStep, kTop - row * kRowStep}});
  }
  if (RectTransform* row = shotRow.get()) {
    if (beside)
      Put(*row, {{0, 1}, {0, 1}, {0.5f, 1}, {kMargin + kColumnStep, kTop - 2 * kRowStep - 10}});
    else
      Put(*row, rowHome_);
  }
  if (Image* bar = topBar.get()) bar->color.a = beside ? 0.0f : barAlpha_;
}

}  // namespace pf
