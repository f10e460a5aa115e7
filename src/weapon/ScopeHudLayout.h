#pragma once
// ScopeHudLayout: keeps the head-up display readable while the scope is open. On a landscape
// screen the lens fills the screen's height in the middle, so the target, score, shots and
// boards boxes move into a two-by-two block in the free band left of the lens with the shot row
// under them, and the top bar's backing turns clear over the lens; when the scope closes (or the
// screen turns portrait, where the lens leaves a band above it) everything goes back to where
// the scene put it.
//
// Scene references: `stats` (the four boxes, in reading order), `shotRow`, `topBar` (its backing
// image). Callbacks: Update.
// Invariants: the layout of the scene is captured once, before the first change, and restored
// exactly.
#include <vector>

#include "platform/Component.h"
#include "platform/UI.h"

namespace pf {

class ScopeHudLayout : public Component {
  PF_COMPONENT(ScopeHudLayout)
 public:
  std::vector<Ref<RectTransform>> stats;
  Ref<RectTransform> shotRow;
  Ref<Image> topBar;

  void Update() override;
  bool besideLens() const { return beside_; }

  static void Describe(TypeBuilder<ScopeHudLayout>& t) {
    t.Field("stats", &ScopeHudLayout::stats)
        .Field("shotRow", &ScopeHudLayout::shotRow)
        .Field("topBar", &ScopeHudLayout::topBar)
        .Field("besideLens", &ScopeHudLayout::beside_);
  }

 private:
  struct Placement {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
  };
  static Placement Of(const RectTransform& r);
  static void Put(RectTransform& r, const Placement& p);
  void Capture();
  void Apply(bool beside);

  bool captured_ = false;
  bool beside_ = false;
  std::vector<Placement> statsHome_;
  Placement rowHome_{};
  float barAlpha_ = 1;
};

}  // namespace pf
