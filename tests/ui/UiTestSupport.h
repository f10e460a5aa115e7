#pragma once
// A small interface builder for the UI tests: canvases, elements with rects and images, and a
// component that records the operations the bindings call.
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Device.h"
#include "platform/UI.h"

namespace pf::test {

// Records every call of its operations, in order, across all copies.
class UiRecorder : public Component {
  PF_COMPONENT(UiRecorder)
 public:
  static inline std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void HitWith(int n) { calls.push_back("HitWith " + std::to_string(n)); }
  void Value(float v) { calls.push_back("Value " + std::to_string(v)); }
  static void Describe(TypeBuilder<UiRecorder>& t) {
    t.Op("Hit", &UiRecorder::Hit)
        .Op("HitWith", &UiRecorder::HitWith)
        .Op("Value", &UiRecorder::Value);
  }
};

inline EventBinding Bind(ObjectHandle target, std::string op, MessageArg arg = {}) {
  return EventBinding{target, "UiRecorder", std::move(op), std::move(arg)};
}

class UiBuilder {
 public:
  explicit UiBuilder(TestWorld& w, int width = 1280, int height = 720) : w_(w) {
    Device().screenWidth = width;
    Device().screenHeight = height;
    UiRecorder::calls.clear();
    recorder = w_.Create("recorder");
    recorder->AddComponent<UiRecorder>();
  }

  ObjectHandle MakeCanvas(std::string name, int sortingOrder = 0,
                          int renderMode = RenderMode::kScreenSpaceOverlay) {
    ObjectHandle c = w_.Create(std::move(name));
    Canvas* canvas = c->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->renderMode = renderMode;
    return c;
  }
  // An element centred on `center` (canvas units from the parent's bottom-left) with an image.
  ObjectHandle Panel(std::string name, ObjectHandle parent, Vec2 center, Vec2 size) {
    ObjectHandle o = w_.Create(std::move(name), parent);
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = center;
    rt->sizeDelta = size;
    o->AddComponent<Image>();
    return o;
  }
  // A panel with a Button whose click calls UiRecorder.Hit.
  ObjectHandle MakeButton(std::string name, ObjectHandle parent, Vec2 center, Vec2 size) {
    ObjectHandle o = Panel(std::move(name), parent, center, size);
    o->AddComponent<Button>()->onClick = {Bind(recorder, "Hit")};
    return o;
  }

  ObjectHandle recorder;

 private:
  TestWorld& w_;
};

}  // namespace pf::test
