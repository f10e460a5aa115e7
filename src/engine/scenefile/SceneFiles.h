#pragma once
// File helpers shared by the scene loader parts: reading JSON with comments allowed, and the short
// file names errors are printed with.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/scenefile/SceneModel.h"

namespace pf::scenefile {

// "assets/scenes/2-moving-targets.json" for a file under the asset folder "…/assets".
std::string DisplayName(const std::filesystem::path& assetDir, const std::filesystem::path& file);

// The parsed document, or nothing after adding one error naming the file (missing, unreadable or
// not JSON, with the parser's line and column).
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file,
                                           const std::string& displayName, ErrorList& errors);

// Problems kept for one validation or load; a file with more gets one line saying so.
inline constexpr size_t kMaxErrors = 1000;

// Appends e unless the list is full (the line saying so is the last one added).
void AddError(ErrorList& errors, SceneError e);

// Whether a template name is a plain relative name that stays inside the templates folder.
bool IsSafeTemplateName(const std::string& name);

}  // namespace pf::scenefile
