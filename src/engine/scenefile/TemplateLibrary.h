#pragma once
// TemplateLibrary: the template files one scene load (or one validation run) uses, each read,
// parsed and expanded once, in the order they were first asked for.
//
// Owns: the expanded root node of every template (stable addresses: the build step keys on them).
// Invariants: a template being parsed is marked, so a template that starts from itself (directly
// or through others) is reported as a cycle instead of recursing; a template that failed stays
// failed and is reported once.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scenefile/SceneModel.h"

namespace pf::scenefile {

class TemplateLibrary {
 public:
  struct Entry {
    enum class State { kLoading, kReady, kFailed };
    std::string name;
    std::string displayFile;
    State state = State::kLoading;
    std::unique_ptr<NodeSpec> root;
    bool checked = false;  // its field values have been validated
    int height = 0;        // levels below its root, the templates it starts from included
    size_t objects = 0;    // in its tree, the templates it starts from included
  };

  TemplateLibrary(std::filesystem::path assetDir, ErrorList& errors)
      : assetDir_(std::move(assetDir)), errors_(errors) {}

  // The expanded template, or nullptr after reporting at `where` (missing file, cycle) or in the
  // template's own file (its content).
  const Entry* Get(const std::string& name, const SceneError& where);
  // Every template asked for so far, in first-use order (the list grows while validating).
  const std::vector<Entry*>& entries() const { return order_; }
  // A ready template whose values are not validated yet, or nullptr.
  Entry* NextUnchecked();

  const std::filesystem::path& assetDir() const { return assetDir_; }

 private:
  std::filesystem::path assetDir_;
  ErrorList& errors_;
  std::map<std::string, std::unique_ptr<Entry>> byName_;
  std::vector<Entry*> order_;
  std::vector<std::string> loading_;  // the chain being parsed, for the cycle message
};

}  // namespace pf::scenefile
