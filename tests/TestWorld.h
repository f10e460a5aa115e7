#pragma once
// An engine on its null services with a virtual clock, for tests: frames advance only when asked.
// Every TestWorld is a fresh engine, so nothing one test leaves behind (log lines, analytics
// events, clips looked up, toasts, opened addresses) reaches the next, in any order.
#include <cmath>

#include "app/EngineSetup.h"
#include "engine/Engine.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/backends/ffmpeg/FfmpegVideo.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace pf::test {

class TestWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // The null services, the game's classes and verbs, and clips and videos read from the shipped
  // assets (videos decoded for real: headless and the same in every run). The web addresses are
  // the built-in ones, which the shipped settings file repeats.
  static EngineDef Def() {
    EngineDef def;
    app::AddGame(def);
    def.soundFolder = PF_ASSET_DIR "/sounds";
    def.video = CreateFfmpegVideo;
    def.videoFolder = PF_ASSET_DIR "/videos";
    return def;
  }
  // The same on Bullet physics.
  static EngineDef WithBullet() {
    EngineDef def = Def();
    def.physics = CreateBulletPhysics;
    return def;
  }

  explicit TestWorld(EngineDef def = Def()) : engine_(std::move(def)) {}

  Engine& engine() { return engine_; }
  World& world() { return engine_.world(); }
  World* operator->() { return &engine_.world(); }
  AudioDevice& audio() { return engine_.audio(); }
  // The physics device of a world made from WithBullet().
  BulletPhysics& bullet() { return dynamic_cast<BulletPhysics&>(*engine_.physics()); }

  void Frame(double realSeconds = kFrame) { world().Frame(realSeconds); }
  void Frames(int n, double realSeconds = kFrame) {
    for (int i = 0; i < n; ++i) world().Frame(realSeconds);
  }
  // Advances whole frames until at least `seconds` of real time have passed.
  void Seconds(double seconds, double frame = kFrame) {
    int n = static_cast<int>(std::ceil(seconds / frame - 1e-9));
    Frames(n, frame);
  }

  ObjectHandle Create(std::string name, ObjectHandle parent = {}) {
    return world().CreateObject(std::move(name), parent);
  }
  template <class T>
  T* Add(ObjectHandle o) {
    return o->AddComponent<T>();
  }

 private:
  Engine engine_;
};

}  // namespace pf::test
