#include "weapon/ShotFeedback.h"

#include <algorithm>

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/GuiEvent.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace pf {

namespace {

constexpr float kMarkerPixels = 44.0f;
constexpr float kPopupRisePixels = 60.0f;
constexpr float kHoleSize = 0.05f;
// A mark and puff on the scenery are sized from how far away they are, so they read at range.
constexpr float kMarkShareOfDistance = 0.015f;
constexpr float kPuffShareOfDistance = 0.04f;
constexpr float kMinMarkSize = 0.08f;
constexpr float kMinPuffSize = 0.3f;
constexpr Color kHoleColor{0.05f, 0.04f, 0.03f, 1};
constexpr Color kScarColor{0.16f, 0.12f, 0.08f, 1};
constexpr Color kDustColor{0.88f, 0.8f, 0.64f, 0.8f};
constexpr Color kMarkerColor{1, 1, 1, 1};
constexpr Color kPointsColor{1, 0.84f, 0.2f, 1};

// The camera the player is looking through: the view, or the bullet-time camera while it has
// taken over (the view is switched off then).
const Camera* ViewingCamera() {
  const Camera* main = Camera::main();
  if (main && main->enabled() && main->object().activeInHierarchy()) return main;
  const Camera* best = nullptr;
  for (const Camera* c : Camera::allCameras())
    if (c && c->enabled() && c->object().activeInHierarchy() && (c->cullingMask & 1) &&
        (!best || c->depth > best->depth))
      best = c;
  return best ? best : main;
}

float ViewDistance(Vec3 point) {
  const Camera* view = ViewingCamera();
  return view ? Vec3::Distance(view->object().position(), point) : 100.0f;
}

}  // namespace

void ShotFeedback::Describe(TypeBuilder<ShotFeedback>& t) {
  t.Field("popupSeconds", &ShotFeedback::popupSeconds)
      .Field("puffSeconds", &ShotFeedback::puffSeconds)
      .Field("markSeconds", &ShotFeedback::markSeconds)
      .Field("hitSound", &ShotFeedback::hitSound)
      .Field("missSound", &ShotFeedback::missSound);
}

void ShotFeedback::Awake() {
  instance = RefTo(this);
}

void ShotFeedback::Update() {
  // Real time: the pop-up of a hit seen in bullet time must not hang for ten times as long.
  const float dt = Time::unscaledDeltaTime();
  for (Popup& p : popups_) p.ageSeconds += dt;
  std::erase_if(popups_, [&](const Popup& p) { return p.ageSeconds >= popupSeconds; });
  for (Puff& p : puffs_) {
    p.ageSeconds += dt;
    GameObject* o = p.object.get();
    if (!o) continue;
    const float t = std::min(p.ageSeconds / puffSeconds, 1.0f);
    const float grow = p.size * (1.0f + 1.0f * t);
    o->SetLocalScale({grow, grow, grow});
    o->SetPosition(o->position() + Vec3{0, p.size * 0.6f * dt, 0});
    if (MeshRenderer* r = o->GetComponent<MeshRenderer>()) r->color.a = kDustColor.a * (1.0f - t);
  }
  for (Puff& p : puffs_)
    if (p.ageSeconds >= puffSeconds && p.object.valid()) scene::Destroy(p.object);
  std::erase_if(puffs_, [&](const Puff& p) { return p.ageSeconds >= puffSeconds; });
}

void ShotFeedback::OnGUI(GuiEvent& e) {
  if (popups_.empty()) return;  // most frames: no camera search for nothing to draw
  const Camera* view = ViewingCamera();
  if (!view) return;
  const float H = static_cast<float>(Device().screenHeight);
  for (const Popup& p : popups_) {
    const Vec3 s = view->WorldToScreenPoint(p.point);
    if (s.z <= 0) continue;  // behind the camera
    const float x = s.x, y = H - s.y;
    const float t = p.ageSeconds / popupSeconds;
    Color marker = kMarkerColor;
    marker.a = 1.0f - t;
    const float side = kMarkerPixels * (1.0f + 0.3f * t);
    e.DrawTexture({x - side / 2, y - side / 2, side, side}, "hit_marker", marker);
    Color points = kPointsColor;
    points.a = std::min(1.0f, 2.0f * (1.0f - t));
    const float rise = kPopupRisePixels * t;
    e.Label({x + side * 0.5f, y - side - rise, 120, 40}, p.text, points);
  }
}

void ShotFeedback::PlaySound(const std::string& clip) {
  if (clip.empty()) return;
  if (AudioSource* source = object().GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

ObjectHandle ShotFeedback::Mark(Vec3 point, Vec3 normal, ObjectHandle parent, float size,
                                Color color) {
  ObjectHandle mark = scene::CreateObject("ShotMark");
  GameObject* o = mark.get();
  if (!o) return {};
  // A flat disc lying on the surface, a hair in front of it so it does not flicker.
  const Vec3 n = normal.SqrMagnitude() > kEpsilon ? normal.Normalized() : Vec3::Up();
  o->SetPosition(point + n * 0.01f);
  o->SetRotation(Quat::FromToRotation(Vec3::Up(), n));
  o->SetLocalScale({size, 0.002f, size});
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = "cylinder";
  r->color = color;
  if (parent.valid()) o->SetParent(parent, true);
  return mark;
}

void ShotFeedback::Scored(Vec3 point, Vec3 normal, ObjectHandle zone, int points) {
  Mark(point, normal, zone, kHoleSize, kHoleColor);
  popups_.push_back({point, "+" + std::to_string(points), 0});
  PlaySound(hitSound);
}

void ShotFeedback::StruckScene(Vec3 point, Vec3 normal, ObjectHandle what) {
  const float distance = ViewDistance(point);
  (void)what;  // the scenery stands still: the mark needs no parent
  ObjectHandle scar =
      Mark(point, normal, {}, std::max(kMinMarkSize, distance * kMarkShareOfDistance), kScarColor);
  if (scar.valid()) scene::Destroy(scar, markSeconds);
  ObjectHandle puff = scene::CreateObject("ShotPuff");
  if (GameObject* o = puff.get()) {
    o->SetPosition(point);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = "sphere";
    r->color = kDustColor;
    puffs_.push_back({puff, 0, std::max(kMinPuffSize, distance * kPuffShareOfDistance)});
  }
  PlaySound(missSound);
}

}  // namespace pf
