/*
 * Chooses, prepares and shows a muted, looping promotion clip, together with the title and store
 * button that belong to it. A request walks the catalog from the stored index to the first entry
 * with a cached file, or falls back to the defaults, then hands the path to a routine that sets up
 * the player. Showing and preparing can finish in either order, so both put the player's texture
 * on the surface and turn the loading indicator off. Hiding pauses the player and, unless the game
 * is over, requests the next clip.
 */
#include "level/StreamVideo.h"

#include <algorithm>

#include "core/PackageId.h"
#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "level/PromoVideoCatalog.h"
#include "menu/LoadingCircle.h"
#include "menu/LoadingRotate.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Url.h"

namespace pf {
namespace {

constexpr float kLoadingAlpha = 0.35f;
constexpr double kToastSeconds = 4.0;
// The surface's picture is made at most this wide (its own aspect kept), whatever the screen.
constexpr float kMaxPictureWidth = 1280.0f;
const std::string kStorePage = "market://details?id=";

void SetImageEnabled(const Ref<Image>& image, bool on) {
  if (Image* i = image.get()) i->SetEnabled(on);
}

template <class T>
void SetShownOf(const Ref<T>& element, bool shown) {
  if (const T* c = element.get()) objects::SetShown(c->gameObject(), shown);
}

void SetColor(Image* image, Color c) {
  if (image) image->color = c;
}

bool NetworkReachable() {
  return Device().reachability != NetworkReachability::kNotReachable;
}

}  // namespace

void StreamVideo::Start() {
  if (!instance.valid()) instance = RefTo(this);
  // A player on this object replaces the one bound in the scene; without one, the bound reference
  // stays.
  if (VideoPlayer* own = object().GetComponent<VideoPlayer>()) videoPlayer = RefTo(own);
}

bool StreamVideo::PopupShown() const {
  const Image* popup = WatchVideoPopupImage.get();
  return popup && popup->enabled();
}

// Hiding comes first because, with false, it also requests the next video; showing then plays
// whatever the player has been given.
void StreamVideo::PlayCrossPromotionVideo() {
  HideCrossPromotionVideoPopupUI(false);
  ShowCrossPromotionVideoPopupUI();
}

// Switches the spinning component on or off, whichever of the two kinds the indicator carries. The
// indicator's object stays active, so callers also set its alpha to make it vanish.
void StreamVideo::SetSpinner(bool on) {
  const Image* indicator = LoadingIndicatorImage.get();
  if (!indicator) return;
  GameObject& o = indicator->object();
  if (auto* spin = o.GetComponent<LoadingRotate>()) spin->SetEnabled(on);
  if (auto* spin = o.GetComponent<LoadingCircle>()) spin->SetEnabled(on);
}

void StreamVideo::ShowCrossPromotionVideoPopupUI() {
  SetImageEnabled(WatchVideoPanelImage, true);
  SetImageEnabled(WatchVideoPopupImage, true);
  SetShownOf(MaskImage, true);
  SetShownOf(rawImage, true);
  SetShownOf(GameTitle, true);
  SetShownOf(VideoPromoButton, true);
  objects::SetShown(NoThanks, true);
  objects::SetShown(WatchNow, true);
  VideoPlayer* player = videoPlayer.get();
  // Until a picture is ready the surface stays transparent, so no stale or blank texture shows
  // behind the indicator.
  if (player && player->isPrepared()) {
    SetColor(LoadingIndicatorImage.get(), {1, 1, 1, 0});
    SetColor(rawImage.get(), {1, 1, 1, 1});
  } else {
    SetColor(rawImage.get(), {1, 1, 1, 0});
    SetColor(LoadingIndicatorImage.get(), {1, 1, 1, kLoadingAlpha});
    SetSpinner(true);
  }
  if (!player) return;
  // The surface shows the player's own picture, as a target texture bound in the scene would: a
  // player that could only prepare now (its scene clip, before any video was chosen) shows at once.
  if (!player->SourcePath().empty()) player->Play();
  // Asked again because Play may have prepared the player since the check above.
  if (player->isPrepared()) {
    if (RawImage* picture = rawImage.get()) picture->texture = player->texture();
    SetColor(rawImage.get(), {1, 1, 1, 1});
    SetColor(LoadingIndicatorImage.get(), {1, 1, 1, 0});
    SetSpinner(false);
  }
}

void StreamVideo::HideCrossPromotionVideoPopupUI(bool isGameOverHappened) {
  log::Info("HideCrossPromotionVideoPopupUI ++++++++");
  SetImageEnabled(WatchVideoPanelImage, false);
  SetImageEnabled(WatchVideoPopupImage, false);
  SetShownOf(MaskImage, false);
  SetShownOf(rawImage, false);
  SetShownOf(GameTitle, false);
  SetShownOf(VideoPromoButton, false);
  objects::SetShown(NoThanks, false);
  objects::SetShown(WatchNow, false);
  SetColor(LoadingIndicatorImage.get(), {1, 1, 1, 0});
  SetSpinner(false);
  // A hidden picture is not decoded; showing the pop-up again plays on.
  if (VideoPlayer* player = videoPlayer.get()) player->Pause();
  // After a game over no new clip is chosen, and the paused one stays in the player.
  if (!isGameOverHappened) RequestCrossPromotionVideo();
}

// Takes the next cached entry in turn. With three entries and a stored index of 1, where entry 1
// is not cached and entry 2 is, the index moves to 2, then 3, and entry 2 plays; the next request
// finds 3 outside the list and starts again at 0.
void StreamVideo::RequestCrossPromotionVideo() {
  if (!NetworkReachable()) {
    ShowDefault();
    return;
  }
  PromoVideoCatalog& catalog = PromoCatalog();
  // Unlike the other early exits, this one leaves the title, button and video as they are.
  if (!catalog.exists()) return;
  if (!catalog.hasDocument()) {
    ShowDefault();
    return;
  }
  catalog.StartDownloadingVideos();
  if (!catalog.hasVideoPromotionDetails()) {
    ShowDefault();
    return;
  }
  const std::vector<PromoVideoCatalog::Entry> entries = catalog.videoEntries();
  const int count = static_cast<int>(entries.size());
  int next = prefs::GetInt(prefs::kNextGameIndex);
  // The document can have become shorter since the index was stored, so a value past its end
  // restarts at the first entry.
  if (next >= count || next < 0) {
    next = 0;
    prefs::SetInt(prefs::kNextGameIndex, 0);
  }
  for (int i = next; i < count; ++i) {
    // Advanced before the cache lookup, so an entry without a file is passed over and not tried
    // first again next time.
    prefs::SetInt(prefs::kNextGameIndex, prefs::GetInt(prefs::kNextGameIndex) + 1);
    const PromoVideoCatalog::Entry& e = entries[static_cast<size_t>(i)];
    if (std::optional<std::string> path = catalog.GetPathToVideo(e.videoName)) {
      objects::SetLabel(GameTitle, e.gameName);
      BindPromoButton(e.packageName);
      PrepareVideo(*path);
      return;
    }
  }
  // Entries before the starting index are not tried in this pass. The index now equals the count,
  // so the next request begins at 0.
  ShowDefault();
}

void StreamVideo::ShowDefault() {
  objects::SetLabel(GameTitle, DefaultTitle);
  BindPromoButton(DefaultPackage);
  PrepareVideo({});
}

// The package travels as the binding's argument and arrives in OnClick. The target is given by
// name, so both strings must match the class and the operation registered in Describe.
void StreamVideo::BindPromoButton(const std::string& packageName) {
  Button* button = VideoPromoButton.get();
  if (!button) return;
  button->onClick = {EventBinding{gameObject(), "StreamVideo", "OnClick", packageName}};
}

void StreamVideo::PrepareVideo(const std::string& cachedPath) {
  // An earlier preparation may still be waiting; stopping it keeps two routines from setting up
  // the same player.
  if (prepare_) StopRoutine(prepare_);
  prepare_ = StartRoutine(PrepareRoutine(cachedPath));
}

// The path is taken by value because a coroutine can outlive the caller's string.
Routine StreamVideo::PrepareRoutine(std::string cachedPath) {
  VideoPlayer* player = videoPlayer.get();
  if (!player) co_return;
  player->Stop();
  player->playOnAwake = false;
  player->isLooping = true;
  player->aspectRatio = VideoAspectRatio::kFitInside;
  player->SetDirectAudioMute(0, true);
  player->audioOutputMode = VideoAudioOutputMode::kNone;
  if (const RawImage* surface = rawImage.get()) {
    UiRect rect = ui::ScreenRect(surface->gameObject());
    // A surface 2560 by 1440 gets scale 0.5 and a picture of 1280 by 720; one at most 1280 wide
    // keeps its own size.
    float scale = rect.width > kMaxPictureWidth ? kMaxPictureWidth / rect.width : 1.0f;
    player->renderWidth = static_cast<int>(rect.width * scale);
    player->renderHeight = static_cast<int>(rect.height * scale);
  }
  if (cachedPath.empty()) {
    player->source = VideoSource::kVideoClip;
    player->clip = DefaultVideoToPlay;
  } else {
    player->source = VideoSource::kUrl;
    player->url = "file://" + cachedPath;
  }
  bool ok = player->Prepare();
  if (!ok && !cachedPath.empty()) {
    // A damaged or cut-off download: the shipped clip stands in (the title and button keep the
    // chosen game).
    player->source = VideoSource::kVideoClip;
    player->clip = DefaultVideoToPlay;
    ok = player->Prepare();
  }
  // Neither source could be prepared, so the indicator is turned off rather than left spinning for
  // a clip that will not come.
  if (!ok) {
    SetSpinner(false);
    SetColor(LoadingIndicatorImage.get(), {1, 1, 1, 0});
    co_return;
  }
  // Our player prepares before Prepare returns; a player that ever takes longer is waited for.
  if (!player->isPrepared()) {
    // The player is looked up at each check, and its disappearance ends the wait too.
    co_await wait::Until([this] {
      const VideoPlayer* p = videoPlayer.get();
      return !p || p->isPrepared();
    });
    // The pointer from before the wait may be stale by now, so it is fetched again.
    player = videoPlayer.get();
    if (!player) co_return;
  }
  log::Info("Done Preparing Video");
  SetColor(rawImage.get(), {1, 1, 1, 1});
  SetColor(LoadingIndicatorImage.get(), {1, 1, 1, 0});
  SetSpinner(false);
  if (RawImage* surface = rawImage.get()) surface->texture = player->texture();
}

// Steps the rotation back so the same entry is offered again: choosing entry 1 left the index at
// 2, and this returns it to 1.
void StreamVideo::VideoAdWatchClosedWithoutReward() {
  // Never below the first entry, so the next request starts inside the list.
  int next = prefs::GetInt(prefs::kNextGameIndex);
  prefs::SetInt(prefs::kNextGameIndex, std::max(0, next - 1));
}

// The first catalog entry whose game name equals the title on screen decides the package. Without
// a match, or without a document, the package from the binding is used.
void StreamVideo::OnClick(const std::string& pckgName) {
  std::string package = pckgName;
  PromoVideoCatalog& catalog = PromoCatalog();
  if (catalog.exists() && catalog.hasDocument()) {
    const std::string title = GameTitle.get() ? GameTitle.get()->text : std::string{};
    for (const PromoVideoCatalog::Entry& e : catalog.videoEntries()) {
      if (e.gameName != title) continue;
      if (!IsPackageId(e.packageName)) {
        log::Error("Promotion video entry \"" + e.gameName +
                   "\" has no valid package id; its store page is not opened");
        return;
      }
      package = e.packageName;
      break;
    }
  }
  OpenUrl(kStorePage + package);
}

void StreamVideo::ShowIOSToastMessage(const std::string& msg) {
  GameObject* toast = iOSToastMsg.get();
  if (!toast) return;
  // Without this the previous toast's timer would cut the new message short: a second message 3 s
  // after the first would vanish after 1 s instead of 4.
  if (toastTimer_) StopRoutine(toastTimer_);
  toastTimer_ = 0;
  toast->SetActive(false);
  if (toast->childCount() > 0) {
    if (GameObject* child = toast->GetChild(0).get())
      if (Text* label = child->GetComponent<Text>()) label->text = msg;
  }
  toast->SetActive(true);
  toastTimer_ = StartRoutine(AutoHideIOSToastMsg());
}

Routine StreamVideo::AutoHideIOSToastMsg() {
  co_await wait::Seconds(kToastSeconds);
  objects::SetShown(iOSToastMsg, false);
  // Cleared so that the next toast does not try to stop a routine that has ended.
  toastTimer_ = 0;
}

}  // namespace pf
