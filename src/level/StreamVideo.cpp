#include "level/StreamVideo.h"

#include "platform/Log.h"

namespace pf {
namespace {
void SetImageEnabled(const Ref<Image>& image, bool on) {
  if (Image* i = image.get()) i->SetEnabled(on);
}
}  // namespace

void StreamVideo::Start() {
  if (!instance.valid()) instance = RefTo(this);
}

bool StreamVideo::PopupShown() const {
  const Image* popup = WatchVideoPopupImage.get();
  return popup && popup->enabled();
}

void StreamVideo::PlayCrossPromotionVideo() {
  HideCrossPromotionVideoPopupUI(false);
  ShowCrossPromotionVideoPopupUI();
}

void StreamVideo::ShowCrossPromotionVideoPopupUI() {
  SetImageEnabled(WatchVideoPanelImage, true);
  SetImageEnabled(WatchVideoPopupImage, true);
}

void StreamVideo::HideCrossPromotionVideoPopupUI(bool /*isGameOverHappened*/) {
  log::Info("HideCrossPromotionVideoPopupUI ++++++++");
  SetImageEnabled(WatchVideoPanelImage, false);
  SetImageEnabled(WatchVideoPopupImage, false);
}

}  // namespace pf
