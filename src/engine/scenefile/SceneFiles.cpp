#include "engine/scenefile/SceneFiles.h"

#include <fstream>
#include <iterator>

namespace pf::scenefile {

std::string SceneError::ToString() const {
  std::string out = file;
  if (!objectPath.empty()) out += ": " + objectPath;
  if (!field.empty()) out += ": " + field;
  out += ": " + message;
  return out;
}

std::string DisplayName(const std::filesystem::path& assetDir, const std::filesystem::path& file) {
  std::filesystem::path base = assetDir.lexically_normal();
  if (!base.has_filename()) base = base.parent_path();
  std::filesystem::path rel = file.lexically_normal().lexically_relative(base);
  if (rel.empty() || *rel.begin() == "..") return file.generic_string();
  return (base.filename() / rel).generic_string();
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file,
                                           const std::string& displayName, ErrorList& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back({displayName, "", "", "cannot be read"});
    return std::nullopt;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The parser reports syntax errors by exception; it stays inside this function.
  try {
    return nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    errors.push_back({displayName, "", "", std::string("is not valid JSON: ") + e.what()});
  }
  return std::nullopt;
}

bool IsSafeTemplateName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  std::filesystem::path p(name);
  for (const auto& part : p)
    if (part == ".." || part == ".") return false;
  return true;
}

}  // namespace pf::scenefile
