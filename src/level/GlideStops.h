#pragma once
// GlideStops: a target that glides through four stops on one local axis, forever: start, first
// middle, end, second middle, start again, each leg a linear move of `timevalue` seconds. Each
// leg's completion starts the next one by the operation's name. `glidemovment` glides on x and
// `glideupanddown` on y; nothing else differs.
// Owns: nothing beyond its fields; the tweens belong to the world. Callbacks: Start.
#include "platform/Component.h"

namespace pf {

class GlideStops : public Component {
 public:
  int startposition = 0;
  int endposition = 0;
  int middleposition1 = 0;
  int middleposition2 = 0;
  float timevalue = 0;

  void Start() override { Forward(); }

  void Forward() { Leg(startposition, "middle1"); }
  void middle1() { Leg(middleposition1, "Reverse"); }
  void Reverse() { Leg(endposition, "middle2"); }
  void middle2() { Leg(middleposition2, "Forward"); }

  static void Describe(TypeBuilder<GlideStops>& t) {
    t.Field("startposition", &GlideStops::startposition)
        .Field("endposition", &GlideStops::endposition)
        .Field("middleposition1", &GlideStops::middleposition1)
        .Field("middleposition2", &GlideStops::middleposition2)
        .Field("timevalue", &GlideStops::timevalue)
        .Op("Forward", &GlideStops::Forward)
        .Op("middle1", &GlideStops::middle1)
        .Op("Reverse", &GlideStops::Reverse)
        .Op("middle2", &GlideStops::middle2);
  }

 protected:
  virtual bool vertical() const = 0;

 private:
  void Leg(int stop, const char* next);
};

// Glides on the local x axis.
class glidemovment : public GlideStops {
  PF_COMPONENT(glidemovment)
 public:
  static void Describe(TypeBuilder<glidemovment>& t) { t.Inherit<GlideStops>(); }

 protected:
  bool vertical() const override { return false; }
};

// Glides on the local y axis.
class glideupanddown : public GlideStops {
  PF_COMPONENT(glideupanddown)
 public:
  static void Describe(TypeBuilder<glideupanddown>& t) { t.Inherit<GlideStops>(); }

 protected:
  bool vertical() const override { return true; }
};

}  // namespace pf
