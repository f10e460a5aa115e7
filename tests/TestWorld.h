#pragma once
// A world on null backends with a virtual clock, for tests: frames advance only when asked.
#include <cmath>

#include "engine/World.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace pf::test {

class TestWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  TestWorld() { log::ClearCaptured(); }

  World& world() { return world_; }
  World* operator->() { return &world_; }

  void Frame(double realSeconds = kFrame) { world_.Frame(realSeconds); }
  void Frames(int n, double realSeconds = kFrame) {
    for (int i = 0; i < n; ++i) world_.Frame(realSeconds);
  }
  // Advances whole frames until at least `seconds` of real time have passed.
  void Seconds(double seconds, double frame = kFrame) {
    int n = static_cast<int>(std::ceil(seconds / frame - 1e-9));
    Frames(n, frame);
  }

  ObjectHandle Create(std::string name, ObjectHandle parent = {}) {
    return world_.CreateObject(std::move(name), parent);
  }
  template <class T>
  T* Add(ObjectHandle o) {
    return o->AddComponent<T>();
  }

 private:
  World world_;
};

}  // namespace pf::test
