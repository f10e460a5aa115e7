#include "weapon/ScopeSight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/GuiEvent.h"
#include "platform/Physics.h"
#include "weapon/AS_BulletHiter.h"

namespace pf {

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;
constexpr float kMinMarkGap = 14.0f;
constexpr const char* kSceneTag = "scene";
constexpr float kTickPixels = 26.0f;
constexpr float kLensShareOfShortSide = 0.98f;
constexpr Color kInk{0, 0, 0, 0.95f};
constexpr Color kReadout{1, 0.92f, 0.55f, 1};
constexpr Color kReadoutBack{0, 0, 0, 0.55f};

}  // namespace

void ScopeSight::Describe(TypeBuilder<ScopeSight>& t) {
  t.Field("view", &ScopeSight::view)
      .Field("lens", &ScopeSight::lens)
      .Field("dial", &ScopeSight::dial)
      .Field("markDistances", &ScopeSight::markDistances)
      .Field("muzzleVelocity", &ScopeSight::muzzleVelocity)
      .Field("unzoomedFov", &ScopeSight::unzoomedFov)
      .Field("range", &ScopeSight::range_);
}

float ScopeSight::HoldOverDegrees(float distance) const {
  if (!(distance > 0) || !(muzzleVelocity > 0)) return 0;
  const float seconds = distance / muzzleVelocity;
  const float drop = 0.5f * std::fabs(physics::gravity().y) * seconds * seconds;
  return std::atan(drop / distance) * kDegreesPerRadian;
}

float ScopeSight::OffsetPixels(float degrees, float fovDegrees, float screenHeight) {
  const float focal = screenHeight * 0.5f / std::tan(fovDegrees * 0.5f / kDegreesPerRadian);
  return focal * std::tan(degrees / kDegreesPerRadian);
}

bool ScopeSight::ScopeOpen() const {
  // The lens shows while the gun looks through the scope (it closes for a shot and the bolt).
  const RectTransform* rect = lens.get();
  return rect && rect->object().activeInHierarchy();
}

void ScopeSight::Update() {
  const float W = static_cast<float>(Device().screenWidth);
  const float H = static_cast<float>(Device().screenHeight);
  if (RectTransform* rect = lens.get()) {
    const Canvas* canvas = rect->object().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    if (scale > 0) {
      const float side = std::min(W, H) * kLensShareOfShortSide / scale;
      rect->sizeDelta = {side, side};
    }
  }
  if (GameObject* d = dial.get(); d && d->activeSelf() != ScopeOpen()) d->SetActive(ScopeOpen());
  range_ = 0;
  const Camera* eye = view.get();
  if (!eye || !ScopeOpen()) return;
  // The nearest target zone or piece of scenery; loose things (a spent shell) do not count.
  const GameObject& o = eye->object();
  physics::RaycastAll(o.position(), o.forward(), eye->farClipPlane, physics::kAllLayers, &hits_);
  for (const RaycastHit& hit : hits_) {
    const GameObject* what = hit.gameObject.get();
    if (!what || !(what->CompareTag(kSceneTag) || what->GetComponent<AS_BulletHiter>())) continue;
    if (range_ == 0 || hit.distance < range_) range_ = hit.distance;
  }
}

void ScopeSight::OnGUI(GuiEvent& e) {
  const Camera* eye = view.get();
  if (!eye || !ScopeOpen()) return;
  const float W = static_cast<float>(Device().screenWidth);
  const float H = static_cast<float>(Device().screenHeight);
  const float cx = W * 0.5f, cy = H * 0.5f, radius = std::min(W, H) * 0.5f * 0.95f;
  const float fov = eye->fieldOfView;
  float lastDrawn = 0;
  char text[48];
  for (float d : markDistances) {
    const float below = OffsetPixels(HoldOverDegrees(d), fov, H);
    if (below >= radius * 0.9f) break;
    // Marks crowding the cross or each other at low magnification are left out.
    if (below < kMinMarkGap * 1.5f || below - lastDrawn < kMinMarkGap) continue;
    lastDrawn = below;
    const float half = kTickPixels * (static_cast<int>(d) % 100 == 0 ? 0.6f : 0.35f);
    e.Box({cx - half, cy + below - 1, half * 2, 2}, kInk);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(d));
    e.Label({cx + half + 4, cy + below - 11, 60, 22}, text, kInk);
  }
  const float magnification = fov > 0 ? unzoomedFov / fov : 1;
  if (range_ > 0)
    std::snprintf(text, sizeof text, "%.1fx   %d m", static_cast<double>(magnification),
                  static_cast<int>(std::lround(range_)));
  else
    std::snprintf(text, sizeof text, "%.1fx   -- m", static_cast<double>(magnification));
  // Just inside the lens, below and right of the cross, where the scene is least busy.
  const float edge = radius * 0.70710678f;
  const GuiRect at{cx + edge - 190, cy + edge - 34, 190, 30};
  e.Box(at, kReadoutBack);
  e.Label({at.x + 8, at.y + 2, at.width - 8, at.height - 4}, text, kReadout);
}

}  // namespace pf
