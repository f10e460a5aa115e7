/*
 * Builds a fixed scene whose positions, sizes and colours the desktop tests rely on when they
 * sample pixels. BuildRangeScene creates everything in the caller's TestWorld through two helpers,
 * one for coloured meshes and one for anchored interface rectangles, and returns handles to the
 * few objects that tests look up or change. Nothing is drawn here: the caller renders frames
 * afterwards, and the crosshair is issued in the interface pass of those frames.
 */
#pragma once
// A small shooting-range scene built in code for the desktop tests: a camera, sun and a lamp,
// ground, two buildings, a target board with coloured zone rings, bottles and a balloon, and a
// HUD canvas (top bar, score label, a red fire button at the bottom right) plus an
// immediate-mode crosshair.
#include "TestWorld.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace pf::test {

// Draws the crosshair texture centred on the screen in the interface pass.
class TestCrosshair : public Component {
  PF_COMPONENT(TestCrosshair)
 public:
  void OnGUI(GuiEvent& e) override {
    // Read on every call, so the crosshair stays centred after a resize. Half of its 64 pixels is
    // taken off each way: at 1280x720 the corner is at 608, 328.
    float w = static_cast<float>(Device().screenWidth),
          h = static_cast<float>(Device().screenHeight);
    e.DrawTexture({w * 0.5f - 32, h * 0.5f - 32, 64, 64}, "crosshair", {1, 1, 1, 0.8f});
  }
};

struct RangeScene {
  ObjectHandle camera, fireButton, scoreLabel, topBar;
};

// Leaves the rotation alone, so callers turn the returned object themselves; without a parent the
// position is in world space.
inline ObjectHandle MeshObject(TestWorld& w, const char* name, const char* mesh, Vec3 pos,
                               Vec3 scale, Color color, ObjectHandle parent = {}) {
  ObjectHandle o = w.Create(name, parent);
  o->SetLocalPosition(pos);
  o->SetLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->color = color;
  return o;
}

inline ObjectHandle UiElement(TestWorld& w, const char* name, ObjectHandle parent, Vec2 anchor,
                              Vec2 pos, Vec2 size) {
  ObjectHandle o = w.Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  // Equal anchors give the element a fixed size, and the matching pivot lays its own corner or
  // centre on the parent's. Anchor {1, 0} with position {-40, 40} puts its bottom right corner 40
  // in from the right and 40 up.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

inline RangeScene BuildRangeScene(TestWorld& w) {
  RangeScene s;
  s.camera = w.Create("Main Camera");
  s.camera->SetTag("MainCamera");
  s.camera->SetLocalPosition({0, 1.7f, -6});
  s.camera->SetLocalEulerAngles({4, 0, 0});
  auto* cam = s.camera->AddComponent<Camera>();
  cam->backgroundColor = {0.62f, 0.78f, 0.93f, 1};
  // The scope test narrows this to 10. The picture grows by tan 25° / tan 5°, about 5.3 times each
  // way or 28 times in area, well over the tenfold yellow count it asks for.
  cam->fieldOfView = 50;

  ObjectHandle sun = w.Create("Sun");
  sun->SetLocalEulerAngles({50, -30, 0});
  sun->AddComponent<Light>()->intensity = 1.0f;

  auto* ground = MeshObject(w, "Ground", "plane", {0, 0, 20}, {8, 1, 8}, {0.45f, 0.62f, 0.3f})
                     ->GetComponent<MeshRenderer>();
  ground->texture = "grass";
  auto* house = MeshObject(w, "House", "cube", {-9, 4, 30}, {6, 8, 6}, {0.85f, 0.8f, 0.72f})
                    ->GetComponent<MeshRenderer>();
  house->texture = "facade";
  MeshObject(w, "Tower", "cube", {10, 7, 38}, {6, 14, 6}, {0.7f, 0.74f, 0.8f});

  // The target: a board on a post with rings, the zone colours are the scene's.
  ObjectHandle board =
      MeshObject(w, "Board", "cylinder", {0, 1.6f, 12}, {2.2f, 0.05f, 2.2f}, {0.95f, 0.95f, 0.92f});
  board->SetLocalEulerAngles({90, 0, 0});
  const Color rings[] = {
      {0.1f, 0.1f, 0.1f}, {0.15f, 0.35f, 0.85f}, {0.9f, 0.15f, 0.12f}, {0.98f, 0.85f, 0.15f}};
  float size = 1.8f, offset = -0.06f;
  // Each ring is smaller and nearer the camera at z -6 than the one before, so it shows in front
  // instead of being buried: sizes 1.8, 1.26, 0.88 and 0.62 at z 11.94, 11.92, 11.90 and 11.88.
  // Yellow must stay last to be the bull's-eye.
  for (const Color& c : rings) {
    ObjectHandle ring =
        MeshObject(w, "Zone", "cylinder", {0, 1.6f, 12 + offset}, {size, 0.05f, size}, c);
    ring->SetLocalEulerAngles({90, 0, 0});
    size *= 0.7f;
    offset -= 0.02f;
  }
  MeshObject(w, "Post", "cube", {0, 0.4f, 12.1f}, {0.15f, 0.8f, 0.15f}, {0.45f, 0.3f, 0.18f});
  MeshObject(w, "Table", "cube", {3.5f, 0.5f, 9}, {2.5f, 0.1f, 1}, {0.55f, 0.38f, 0.22f});
  // The bottles stand at x 2.8, 3.5 and 4.2, over the table.
  for (int i = 0; i < 3; ++i)
    MeshObject(w, "Bottle", "cylinder", {2.8f + 0.7f * static_cast<float>(i), 0.8f, 9},
               {0.15f, 0.2f, 0.15f}, {0.2f, 0.6f, 0.3f, 0.85f});
  MeshObject(w, "Balloon", "sphere", {-3, 3, 14}, {0.8f, 1, 0.8f}, {0.95f, 0.2f, 0.4f});

  ObjectHandle canvas = w.Create("Canvas");
  auto* c = canvas->AddComponent<Canvas>();
  c->referenceWidth = 1280;
  c->referenceHeight = 720;
  c->matchWidthOrHeight = 1;
  s.topBar = UiElement(w, "TopBar", canvas, {0, 1}, {0, 0}, {0, 60});
  auto* bar = s.topBar->GetComponent<RectTransform>();
  // Moving only the right anchor stretches the bar over the canvas width; its size of {0, 60} then
  // adds nothing across and makes it 60 high.
  bar->anchorMax = {1, 1};
  s.topBar->AddComponent<Image>()->color = {0.05f, 0.08f, 0.12f, 0.6f};
  s.scoreLabel = UiElement(w, "Score", s.topBar, {0.5f, 0.5f}, {0, 0}, {400, 50});
  auto* t = s.scoreLabel->AddComponent<Text>();
  t->text = "SCORE 120 / 300";
  t->fontSize = 32;
  t->color = {1, 1, 1, 1};
  t->alignment = TextAnchor::kMiddleCenter;
  // On a 1280x720 screen, where a canvas unit is one pixel, the button spans x 1080 to 1240 and y
  // 40 to 200, counted from the bottom.
  s.fireButton = UiElement(w, "Fire", canvas, {1, 0}, {-40, 40}, {160, 160});
  s.fireButton->AddComponent<Image>()->color = {0.85f, 0.1f, 0.1f, 1};
  s.fireButton->AddComponent<Button>();
  ObjectHandle fireText = UiElement(w, "Label", s.fireButton, {0.5f, 0.5f}, {0, 0}, {160, 160});
  auto* ft = fireText->AddComponent<Text>();
  ft->text = "FIRE";
  ft->fontSize = 36;
  ft->color = {1, 1, 1, 1};
  ft->alignment = TextAnchor::kMiddleCenter;
  canvas->AddComponent<TestCrosshair>();
  return s;
}

}  // namespace pf::test
