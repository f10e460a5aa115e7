#pragma once
// levelloader: a fixed three-entry level configurator for a simple level scene.
// Owns: nothing; `levels` are scene references (at least 3 level-content objects).
// Callbacks: none; `loadlevels` is called from the scene.
// Invariant: a chosen level outside 1..3 changes nothing.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {

class levelloader : public Component {
  PF_COMPONENT(levelloader)
 public:
  int levelindex = 0;
  int target = 0;
  int shoots = 0;
  std::vector<ObjectHandle> levels;

  void loadlevels();

  static void Describe(TypeBuilder<levelloader>& t) {
    t.Field("levelindex", &levelloader::levelindex)
        .Field("target", &levelloader::target)
        .Field("shoots", &levelloader::shoots)
        .Field("levels", &levelloader::levels)
        .Op("loadlevels", &levelloader::loadlevels);
  }
};

}  // namespace pf
