#pragma once
// Store package ids: letters, digits and underscores in at least two dot-separated segments, each
// starting with a letter ("com.tallowgrove.pinecrestfox"). Ids that arrive from outside (a
// downloaded document) go into a store address only when they pass, so a hostile one can never
// add a query, a path or another scheme to it.
#include <string_view>

namespace pf {

inline bool IsPackageId(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  int segments = 0;
  size_t start = 0;
  while (start <= id.size()) {
    size_t dot = id.find('.', start);
    std::string_view seg = id.substr(start, dot == std::string_view::npos ? id.npos : dot - start);
    if (seg.empty()) return false;
    char first = seg[0];
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return false;
    for (char c : seg)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
        return false;
    ++segments;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return segments >= 2;
}

}  // namespace pf
