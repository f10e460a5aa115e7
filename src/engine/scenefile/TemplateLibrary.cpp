/*
 * Loads template files on demand and keeps the result of each, so a name asked for again costs no
 * second read or parse. Parsing hands the library to the ObjectParser, so Get can be entered again
 * for another template while one is still being parsed; the entry states and the loading_ stack
 * keep that recursion finite. Problems go to the shared error list, whose growth decides whether a
 * template is usable.
 */
#include "engine/scenefile/TemplateLibrary.h"

#include <algorithm>

#include "engine/scenefile/ObjectParser.h"
#include "engine/scenefile/SceneFiles.h"

namespace pf::scenefile {

const TemplateLibrary::Entry* TemplateLibrary::Get(const std::string& name,
                                                   const SceneError& where) {
  if (!IsSafeTemplateName(name)) {
    SceneError e = where;
    e.message = "'" + name + "' is not a template name";
    errors_.push_back(e);
    return nullptr;
  }
  if (auto it = byName_.find(name); it != byName_.end()) {
    Entry& entry = *it->second;
    // Only an entry further up the current parse can still be loading. With loading_ holding x, a,
    // b and b asking for a, the message is "template cycle: a -> b -> a"; x is left out because
    // the search starts at a.
    if (entry.state == Entry::State::kLoading) {
      std::string chain;
      auto first = std::find(loading_.begin(), loading_.end(), name);
      for (auto c = first; c != loading_.end(); ++c) chain += *c + " -> ";
      SceneError e = where;
      e.message = "template cycle: " + chain + name;
      errors_.push_back(e);
      return nullptr;
    }
    return entry.state == Entry::State::kReady ? &entry : nullptr;
  }
  auto owned = std::make_unique<Entry>();
  Entry& entry = *owned;
  // Registered before parsing, so a nested request for the same name finds the loading entry
  // instead of recursing. The heap allocation keeps the reference valid while nested calls add
  // entries.
  byName_[name] = std::move(owned);
  entry.name = name;
  std::filesystem::path file = assetDir_ / "templates" / (name + ".json");
  entry.displayFile = DisplayName(assetDir_, file);
  if (!std::filesystem::is_regular_file(file)) {
    SceneError e = where;
    e.message = "template '" + name + "' not found (" + entry.displayFile + ")";
    errors_.push_back(e);
    entry.state = Entry::State::kFailed;
    return nullptr;
  }
  size_t errorsBefore = errors_.size();
  std::optional<nlohmann::json> doc = ReadJsonFile(file, entry.displayFile, errors_);
  if (doc) {
    loading_.push_back(name);
    auto root = std::make_unique<NodeSpec>();
    ObjectParser parser(entry.displayFile, *this, errors_);
    std::string defaultName = std::filesystem::path(name).filename().string();
    parser.Parse(*doc, *root, "", 0, false, defaultName);
    loading_.pop_back();
    entry.height = parser.height();
    entry.objects = parser.objects();
    entry.root = std::move(root);
  }
  // Errors added by templates first loaded during this parse count too, so their failure also
  // fails this one.
  bool ok = doc && errors_.size() == errorsBefore;
  entry.state = ok ? Entry::State::kReady : Entry::State::kFailed;
  // Pushed after parsing, so a template first loaded by this one stands before it in the list.
  order_.push_back(&entry);
  return ok ? &entry : nullptr;
}

// Scans from the start on each call, which also finds entries added since the last one. The caller
// has to set checked, or it gets the same entry again.
TemplateLibrary::Entry* TemplateLibrary::NextUnchecked() {
  for (Entry* e : order_)
    if (e->state == Entry::State::kReady && !e->checked) return e;
  return nullptr;
}

}  // namespace pf::scenefile
