#include "ads/AppOpenAds.h"

#include "core/PrefKeys.h"
#include "platform/Scene.h"

namespace pf {

void AppOpenAds::Awake() {
  if (instance.valid() && instance.get() != this) {
    scene::Destroy(gameObject());
    return;
  }
  instance = RefTo(this);
  scene::DontDestroyOnLoad(gameObject());
  // App-open ads on resume are on until the remote configuration says otherwise.
  prefs::WriteDefault(prefs::kAppResumeAppOpenAdStatusInRemoteConfig);
}

}  // namespace pf
