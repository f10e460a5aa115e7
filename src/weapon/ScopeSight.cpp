#include "weapon/ScopeSight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/GuiEvent.h"
#include "platform/Physics.h"
#include "weapon/AS_Bullet.h"

namespace pf {

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;
// Marks nearer than this to the one above are drawn as fine ticks; labels (whole hundreds only)
// keep kLabelGap apart and kLabelClear off the cross.
constexpr float kFineMarkGap = 6.0f;
constexpr float kLabelGap = 17.0f;
constexpr float kLabelClear = 12.0f;

bool WholeHundred(float distance) {
  return static_cast<int>(distance) % 100 == 0;
}
constexpr const char* kPlayerTag = "Player";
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

std::vector<RangeMark> ScopeSight::LayOutMarks(float fovDegrees, float screenHeight,
                                               float lensRadius) const {
  std::vector<RangeMark> marks;
  float above = 0;
  for (float d : markDistances) {
    const float below = OffsetPixels(HoldOverDegrees(d), fovDegrees, screenHeight);
    if (!(below < lensRadius * 0.9f)) continue;
    marks.push_back({d, below, below - above < kFineMarkGap, false});
    above = below;
  }
  // Labels from the farthest mark up: at low magnification the lowest is the one set apart.
  float lastLabel = 1e9f;
  for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
    if (!WholeHundred(m->distance) || m->below < kLabelClear || lastLabel - m->below < kLabelGap)
      continue;
    m->labelled = true;
    lastLabel = m->below;
  }
  return marks;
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
  // The nearest thing a bullet would meet: the layers its hit sweep sees, without the player's
  // own colliders.
  const GameObject& o = eye->object();
  const ObjectHandle self = object().root();
  physics::RaycastAll(o.position(), o.forward(), eye->farClipPlane, AS_Bullet::kSweepMask, &hits_);
  for (const RaycastHit& hit : hits_) {
    const GameObject* what = hit.gameObject.get();
    if (!what || what->CompareTag(kPlayerTag) || what->root() == self) continue;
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
  // The marks and their labels change only with what they are laid out from.
  const MarkInputs inputs{fov, H, radius, physics::gravity().y, muzzleVelocity};
  if (!layout_ || std::memcmp(&layout_->inputs, &inputs, sizeof inputs) != 0 ||
      layout_->distances != markDistances) {
    MarkLayout l{inputs, markDistances, LayOutMarks(fov, H, radius), {}};
    for (const RangeMark& m : l.marks)
      l.labels.push_back(m.labelled ? std::to_string(static_cast<int>(m.distance)) : "");
    layout_ = std::move(l);
  }
  for (size_t i = 0; i < layout_->marks.size(); ++i) {
    const RangeMark& m = layout_->marks[i];
    const float round = WholeHundred(m.distance) ? 0.6f : 0.35f;
    const float half = kTickPixels * (m.fine ? round * 0.5f : round);
    const float thick = m.fine ? 1.0f : 2.0f;
    // Solid ink: a box is drawn as a see-through panel with a light rim, which smears a fine tick.
    e.DrawTexture({cx - half, cy + m.below - thick * 0.5f, half * 2, thick}, "white", kInk);
    if (!m.labelled) continue;
    e.Label({cx + kTickPixels * 0.6f + 4, cy + m.below - 11, 60, 22}, layout_->labels[i], kInk);
  }
  const float magnification = fov > 0 ? unzoomedFov / fov : 1;
  const int metres = range_ > 0 ? static_cast<int>(std::lround(range_)) : -1;
  if (!readout_ || std::memcmp(&readout_->magnification, &magnification, sizeof magnification) ||
      readout_->metres != metres) {
    char text[48];
    if (metres >= 0)
      std::snprintf(text, sizeof text, "%.1fx   %d m", static_cast<double>(magnification), metres);
    else
      std::snprintf(text, sizeof text, "%.1fx   -- m", static_cast<double>(magnification));
    readout_ = Readout{magnification, metres, text};
  }
  const std::string& text = readout_->text;
  // Just inside the lens, below and right of the cross, where the scene is least busy.
  const float edge = radius * 0.70710678f;
  const GuiRect at{cx + edge - 190, cy + edge - 34, 190, 30};
  e.Box(at, kReadoutBack);
  e.Label({at.x + 8, at.y + 2, at.width - 8, at.height - 4}, text, kReadout);
}

}  // namespace pf
