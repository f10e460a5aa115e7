#pragma once
// boardspawn: boards that stand at their spawn points (see BoardSpawner).
#include "level/BoardSpawner.h"

namespace pf {

class boardspawn : public BoardSpawner {
  PF_COMPONENT(boardspawn)
 public:
  static inline Ref<boardspawn> instance;

  static void Describe(TypeBuilder<boardspawn>& t) { t.Inherit<BoardSpawner>(); }

 protected:
  const BoardSpawnerConfig& config() const override {
    static const BoardSpawnerConfig kConfig{
        10.0f, 0.0f, " 222222222222222222 ...................................", false};
    return kConfig;
  }
  void Register() override { instance = RefTo(this); }
};

}  // namespace pf
