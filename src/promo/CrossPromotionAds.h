#pragma once
// CrossPromotionAds: the cross-promotion manager, one for the whole run (created in the main menu
// scene, kept across scene loads). It downloads the promotion document and caches it with the
// icons and videos it names under the data folder, and builds the icon grids of the grid hosts.
// What the promotion video pop-up reads of it: the video entries of the last parsed document and
// the cached video files.
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"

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

  static inline Ref<CrossPromotionAds> instance;

  // True once a promotion document has been parsed in this run (from the cache or a download).
  bool hasDocument() const { return hasDocument_; }
  // True when the last parsed document has "VideoPromotionDetails".
  bool hasVideoPromotionDetails() const { return hasVideos_; }
  const std::vector<VideoEntry>& videoEntries() const { return videos_; }

  // Starts the downloads of the videos of the last parsed document that are not cached yet.
  void StartDownloadingVideos() {}
  // The cached file of video `name`, when it exists.
  std::optional<std::string> GetPathToVideo(const std::string& name) const {
    (void)name;
    return std::nullopt;
  }

  static void Describe(TypeBuilder<CrossPromotionAds>&) {}

 private:
  bool hasDocument_ = false;
  bool hasVideos_ = false;
  std::vector<VideoEntry> videos_;
};

}  // namespace pf
