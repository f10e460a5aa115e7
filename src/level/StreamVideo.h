#pragma once
// StreamVideo: the cross-promotion video pop-up of the level scenes, inside the failure screen's
// continue offer. It shows a promotion clip of one of the studio's games (a cached video named by
// the promotion document, in turn across runs by "NextGameIndex", or the clip shipped with the
// game), its title, a button to the game's store page, and the offer's two buttons.
//
// Owns: scene references, the prepare routine and the toast timer. Callbacks: Start (registers
// `instance` if none is alive; takes the VideoPlayer of its own object).
// Invariants: the pop-up counts as shown while `WatchVideoPopupImage` is enabled; the promo
// button has exactly one click binding (each choice of video replaces it); "NextGameIndex" is
// never negative; a video that cannot be decoded never stops the pop-up (a damaged cached file
// gives way to the shipped clip).
#include <string>

#include "platform/Component.h"
#include "platform/UI.h"
#include "platform/Video.h"

namespace pf {

class StreamVideo : public Component {
  PF_COMPONENT(StreamVideo)
 public:
  static inline Ref<StreamVideo> instance;

  Ref<VideoPlayer> videoPlayer;
  Ref<RawImage> rawImage;
  std::string DefaultVideoToPlay = "promo-default";
  Ref<Button> VideoPromoButton;
  ObjectHandle NoThanks;
  ObjectHandle WatchNow;
  Ref<Text> GameTitle;
  std::string DefaultTitle = "Lantern Tide";
  std::string DefaultPackage = "6402917358";
  Ref<Image> WatchVideoPanelImage;
  Ref<Image> WatchVideoPopupImage;
  Ref<Image> MaskImage;
  Ref<Image> LoadingIndicatorImage;
  ObjectHandle iOSToastMsg;

  void Start() override;

  bool PopupShown() const;
  void PlayCrossPromotionVideo();
  void ShowCrossPromotionVideoPopupUI();
  void HideCrossPromotionVideoPopupUI(bool isGameOverHappened);
  void RequestCrossPromotionVideo();
  void VideoAdWatchClosedWithoutReward();
  void OnClick(const std::string& pckgName);
  void ShowIOSToastMessage(const std::string& msg);

  static void Describe(TypeBuilder<StreamVideo>& t) {
    t.Field("videoPlayer", &StreamVideo::videoPlayer)
        .Field("rawImage", &StreamVideo::rawImage)
        .Field("DefaultVideoToPlay", &StreamVideo::DefaultVideoToPlay)
        .AssetName()
        .Field("VideoPromoButton", &StreamVideo::VideoPromoButton)
        .Field("NoThanks", &StreamVideo::NoThanks)
        .Field("WatchNow", &StreamVideo::WatchNow)
        .Field("GameTitle", &StreamVideo::GameTitle)
        .Field("DefaultTitle", &StreamVideo::DefaultTitle)
        .Field("DefaultPackage", &StreamVideo::DefaultPackage)
        .Field("WatchVideoPanelImage", &StreamVideo::WatchVideoPanelImage)
        .Field("WatchVideoPopupImage", &StreamVideo::WatchVideoPopupImage)
        .Field("MaskImage", &StreamVideo::MaskImage)
        .Field("LoadingIndicatorImage", &StreamVideo::LoadingIndicatorImage)
        .Field("iOSToastMsg", &StreamVideo::iOSToastMsg)
        .Op("PlayCrossPromotionVideo", &StreamVideo::PlayCrossPromotionVideo)
        .Op("OnClick", &StreamVideo::OnClick)
        .Op("HideCrossPromotionVideoPopupUI", &StreamVideo::HideFromBinding);
  }

 private:
  // For bindings and scripts: 1 hides after a game over, 0 hides and prepares the next video.
  void HideFromBinding(int isGameOverHappened) {
    HideCrossPromotionVideoPopupUI(isGameOverHappened != 0);
  }
  void ShowDefault();
  void BindPromoButton(const std::string& packageName);
  // Prepares a cached file (its path) or, with an empty path, the shipped clip.
  void PrepareVideo(const std::string& cachedPath);
  Routine PrepareRoutine(std::string cachedPath);
  Routine AutoHideIOSToastMsg();
  void SetSpinner(bool on);

  RoutineId prepare_ = 0;
  RoutineId toastTimer_ = 0;
};

}  // namespace pf
