/*
 * Gives the video pop-up one replaceable access point to the cross-promotion manager. Calls go
 * through a current-catalogue pointer, which starts at the manager's view and which a scoped
 * object can swap and later put back.
 */
#include "level/PromoVideoCatalog.h"

namespace pf {
namespace {

// The manager of this run, read through its registration field at every call.
class ManagerCatalog final : public PromoVideoCatalog {
 public:
  bool exists() const override { return CrossPromotionAds::instance.valid(); }
  bool hasDocument() const override {
    const CrossPromotionAds* m = CrossPromotionAds::instance.get();
    return m && m->hasDocument();
  }
  bool hasVideoPromotionDetails() const override {
    const CrossPromotionAds* m = CrossPromotionAds::instance.get();
    return m && m->hasVideoPromotionDetails();
  }
  // Without a manager the list is empty, so callers need no null check of their own.
  std::vector<Entry> videoEntries() const override {
    const CrossPromotionAds* m = CrossPromotionAds::instance.get();
    return m ? m->videoEntries() : std::vector<Entry>{};
  }
  void StartDownloadingVideos() override {
    if (CrossPromotionAds* m = CrossPromotionAds::instance.get()) m->StartDownloadingVideos();
  }
  std::optional<std::string> GetPathToVideo(const std::string& name) const override {
    const CrossPromotionAds* m = CrossPromotionAds::instance.get();
    return m ? m->GetPathToVideo(name) : std::nullopt;
  }
};

ManagerCatalog gManager;
PromoVideoCatalog* gCurrent = &gManager;

}  // namespace

PromoVideoCatalog& PromoCatalog() {
  return *gCurrent;
}

// The catalogue is held by address and must outlive this object. Nested scopes must end in reverse
// order, since each restores the pointer it found.
ScopedPromoCatalog::ScopedPromoCatalog(PromoVideoCatalog& catalog) : previous_(gCurrent) {
  gCurrent = &catalog;
}

ScopedPromoCatalog::~ScopedPromoCatalog() {
  gCurrent = previous_;
}

}  // namespace pf
