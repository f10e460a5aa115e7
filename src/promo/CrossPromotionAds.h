#pragma once
// CrossPromotionAds: the cross-promotion manager, one for the whole run (created in the main menu
// scene, kept across scene loads). It downloads the promotion document and caches it with the
// icons and videos it names under the data folder (promo/PromoCache.h), and builds the icon grids
// of the grid hosts (ShowCrossPromoGames).
//
// Owns: the parsed document, the cache paths, the download routines (they run on this component,
// so they outlive the scenes of the hosts they serve; a host that is gone is skipped) and the list
// of hosts waiting for the document download in flight. Callbacks: Awake (registration and the
// cache paths).
// Invariants: one document download at a time, retried after 1 s, doubling up to 60 s of game
// time, until it succeeds; a download replaces the cached document only with a JSON object; a
// name from the document that is not a plain file name is skipped with a log line; icons and
// videos are deleted as stale only after a download of the document in this run; a host gets at
// most one button per icon (its list of placed icons).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Json.h"

namespace pf {

class CrossPromotionAds : public Component {
  PF_COMPONENT(CrossPromotionAds)
 public:
  // One entry of "VideoPromotionDetails", in document order.
  struct VideoEntry {
    std::string packageName;
    std::string videoName;
    std::string gameName;
    std::string url;
  };
  // A host's list of the icon paths it shows (none: a host that gets no buttons).
  using PlacedIcons = std::shared_ptr<std::vector<std::string>>;

  static inline Ref<CrossPromotionAds> instance;

  bool isJSONDownloaded = false;
  json::Value jsonData;
  std::string jsonUrl;
  std::string imageUrl;
  std::string appIconPath;
  std::string jsonPath;
  std::string videoPromotionPath;
  std::vector<std::string> imageNameListFromJSON;
  std::vector<std::string> videoNameListFromJSON;
  // Pixels between the left edges of neighbouring buttons of a grid (0: the template's width
  // plus 20).
  float buttonSpacing = 0;
  // Real seconds a document or icon download may take before it counts as failed.
  float downloadTimeoutSeconds = 20;

  void Awake() override;

  void Show(ObjectHandle RefObj, ObjectHandle RefButton, ObjectHandle RefContent,
            ObjectHandle RefLoading);
  void ShowCrossPromoGames(PlacedIcons imageNameList, ObjectHandle RefObj, ObjectHandle RefButton,
                           ObjectHandle RefContent, ObjectHandle RefLoading);
  void DisplayAppIcon(const PlacedIcons& imageNameList, ObjectHandle RefObj, ObjectHandle RefButton,
                      ObjectHandle RefContent, ObjectHandle RefLoading);
  void DestroyAll();
  void OnClick(const std::string& packageName);
  void QuitApplication();

  // True once a promotion document has been parsed in this run (from the cache or a download).
  bool hasDocument() const { return hasDocument_; }
  // True when the last parsed document has "VideoPromotionDetails".
  bool hasVideoPromotionDetails() const { return jsonData.Has("VideoPromotionDetails"); }
  // Its entries with a usable video name, in document order.
  const std::vector<VideoEntry>& videoEntries() const { return videos_; }

  // Starts the downloads of the videos of the last parsed document that are not cached yet.
  void StartDownloadingVideos();
  // The cached file of video `name`, when it exists.
  std::optional<std::string> GetPathToVideo(const std::string& name) const;

  // Seconds of game time before the next try of a failed document download (1, 2, 4 ... 60).
  double nextRetrySeconds() const { return retrySeconds_; }
  bool documentDownloadRunning() const { return downloading_; }

  static void Describe(TypeBuilder<CrossPromotionAds>& t) {
    t.Field("buttonSpacing", &CrossPromotionAds::buttonSpacing)
        .Field("downloadTimeoutSeconds", &CrossPromotionAds::downloadTimeoutSeconds)
        .Op("OnClick", &CrossPromotionAds::OnClick)
        .Op("DestroyAll", &CrossPromotionAds::DestroyAll)
        .Op("QuitApplication", &CrossPromotionAds::QuitApplication);
  }

 private:
  struct Host {
    PlacedIcons placed;
    ObjectHandle obj, button, content, loading;
  };
  Routine DownloadDocument();
  Routine DownloadIcon(std::string name, std::string path);
  Routine DownloadVideo(std::string url, std::string path);
  void BuildGrid(const Host& host) {
    ShowCrossPromoGames(host.placed, host.obj, host.button, host.content, host.loading);
  }
  bool ReadDocument();
  void ParseVideoEntries();

  bool hasDocument_ = false;
  bool downloading_ = false;
  double retrySeconds_ = 1;
  std::vector<Host> waitingForDocument_;
  // Icon downloads in flight by icon name, with the hosts that want the icon.
  std::map<std::string, std::vector<Host>> iconDownloads_;
  std::vector<std::string> videoDownloads_;
  std::vector<VideoEntry> videos_;
};

}  // namespace pf
