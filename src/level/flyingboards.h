#pragma once
// flyingboards: boards that fly on their template's animation (see BoardSpawner).
#include "level/BoardSpawner.h"

namespace pf {

class flyingboards : public BoardSpawner {
  PF_COMPONENT(flyingboards)
 public:
  static inline Ref<flyingboards> instance;

  static void Describe(TypeBuilder<flyingboards>& t) { t.Inherit<BoardSpawner>(); }

 protected:
  const BoardSpawnerConfig& config() const override {
    static const BoardSpawnerConfig kConfig{
        20.0f, 2.0f, " 3333333333333333333333333333 ...................................", true};
    return kConfig;
  }
  void Register() override { instance = RefTo(this); }
};

}  // namespace pf
