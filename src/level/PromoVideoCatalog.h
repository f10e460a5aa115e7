#pragma once
// PromoVideoCatalog: what the promotion video pop-up reads of the cross-promotion manager (the
// video entries of the last parsed document and the cached video files), behind one small
// interface so the pop-up's choice of video can be tested on a catalogue of any content.
//
// Owns: nothing. Invariants: PromoCatalog() is the manager's view unless a ScopedPromoCatalog is
// alive, which puts its own catalogue in place for exactly its lifetime (tests only).
#include <optional>
#include <string>
#include <vector>

#include "promo/CrossPromotionAds.h"

namespace pf {

class PromoVideoCatalog {
 public:
  using Entry = CrossPromotionAds::VideoEntry;
  virtual ~PromoVideoCatalog() = default;
  // Whether a manager exists at all.
  virtual bool exists() const = 0;
  virtual bool hasDocument() const = 0;
  virtual bool hasVideoPromotionDetails() const = 0;
  virtual std::vector<Entry> videoEntries() const = 0;
  virtual void StartDownloadingVideos() = 0;
  virtual std::optional<std::string> GetPathToVideo(const std::string& name) const = 0;
};

// The catalogue in use.
PromoVideoCatalog& PromoCatalog();

class ScopedPromoCatalog {
 public:
  explicit ScopedPromoCatalog(PromoVideoCatalog& catalog);
  ~ScopedPromoCatalog();
  ScopedPromoCatalog(const ScopedPromoCatalog&) = delete;
  ScopedPromoCatalog& operator=(const ScopedPromoCatalog&) = delete;

 private:
  PromoVideoCatalog* previous_;
};

}  // namespace pf
