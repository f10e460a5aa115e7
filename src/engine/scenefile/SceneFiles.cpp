/*
 * Reads JSON files for the scene loader and keeps its error list. ReadJsonFile turns a read or
 * parse failure into one SceneError and an empty result, so callers see no exception from the
 * parser.
 */
#include "engine/scenefile/SceneFiles.h"

#include "engine/AssetFiles.h"
#include "engine/InputLimits.h"

namespace pf::scenefile {

// Empty parts are left out: a file-level problem prints as "a.json: scene: a scene needs a name".
std::string SceneError::ToString() const {
  std::string out = file;
  if (!objectPath.empty()) out += ": " + objectPath;
  if (!field.empty()) out += ": " + field;
  out += ": " + message;
  return out;
}

std::string DisplayName(const std::filesystem::path& assetDir, const std::filesystem::path& file) {
  std::filesystem::path base = assetDir.lexically_normal();
  // "assets/" ends in an empty file name; without this step the folder's name would be missing
  // from the result.
  if (!base.has_filename()) base = base.parent_path();
  std::filesystem::path rel = file.lexically_normal().lexically_relative(base);
  // Files outside the asset folder keep the path they came with.
  if (rel.empty() || *rel.begin() == "..") return file.generic_string();
  return (base.filename() / rel).generic_string();
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file,
                                           const std::string& displayName, ErrorList& errors) {
  std::string text;
  if (std::string problem = ReadSmallFile(file, kMaxSceneFileBytes, text); !problem.empty()) {
    errors.push_back({displayName, "", "", problem});
    return std::nullopt;
  }
  // The parser reports syntax errors, and numbers beyond a double's range, by exception; they stay
  // inside this function.
  try {
    return nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::out_of_range& e) {
    errors.push_back(
        {displayName, "", "", "holds a number too large to read: " + ShortenForMessage(e.what())});
  } catch (const nlohmann::json::exception& e) {
    errors.push_back({displayName, "", "", "is not valid JSON: " + ShortenForMessage(e.what())});
  }
  return std::nullopt;
}

void AddError(ErrorList& errors, SceneError e) {
  if (errors.size() > kMaxErrors) return;
  // The 1001st error becomes the closing note, and later ones are dropped.
  if (errors.size() == kMaxErrors) {
    e.objectPath.clear();
    e.field.clear();
    e.message = "more than " + std::to_string(kMaxErrors) + " problems; the rest are not shown";
  }
  errors.push_back(std::move(e));
}

bool IsSafeTemplateName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  std::filesystem::path p(name);
  // Compares whole path parts: "a/../b" is refused, "a..b" is not.
  for (const auto& part : p)
    if (part == ".." || part == ".") return false;
  return true;
}

}  // namespace pf::scenefile
