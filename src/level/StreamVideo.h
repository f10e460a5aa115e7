#pragma once
// StreamVideo: the cross-promotion video pop-up of the level scenes. The pop-up counts as shown
// while `WatchVideoPopupImage` is enabled.
// For now it carries what the level screens use: registration, the two pop-up images and showing
// and hiding them. The video player, promotion document, buttons and titles come with the
// cross-promotion work.
// Owns: nothing beyond scene references. Callbacks: Start (registers `instance` if none is alive).
#include "platform/Component.h"
#include "platform/UI.h"

namespace pf {

class StreamVideo : public Component {
  PF_COMPONENT(StreamVideo)
 public:
  static inline Ref<StreamVideo> instance;

  Ref<Image> WatchVideoPanelImage;
  Ref<Image> WatchVideoPopupImage;

  void Start() override;

  bool PopupShown() const;
  void PlayCrossPromotionVideo();
  void HideCrossPromotionVideoPopupUI(bool isGameOverHappened);

  static void Describe(TypeBuilder<StreamVideo>& t) {
    t.Field("WatchVideoPanelImage", &StreamVideo::WatchVideoPanelImage)
        .Field("WatchVideoPopupImage", &StreamVideo::WatchVideoPopupImage)
        .Op("PlayCrossPromotionVideo", &StreamVideo::PlayCrossPromotionVideo);
  }

 private:
  void ShowCrossPromotionVideoPopupUI();
};

}  // namespace pf
