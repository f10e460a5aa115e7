#include "ads/AppOpenAds.h"

#include "platform/Scene.h"

namespace pf {

void AppOpenAds::Awake() {
  if (instance.valid() && instance.get() != this) {
    scene::Destroy(gameObject());
    return;
  }
  instance = RefTo(this);
  scene::DontDestroyOnLoad(gameObject());
}

}  // namespace pf
