/*
 * Reads a JSON object of text settings into a map: LoadSettingsFile fetches the bytes and logs any
 * failure, while ParseSettings checks them and reports through its error text.
 */
#include "engine/SettingsFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"

namespace pf {

bool ParseSettings(const std::string& text, const std::string& path,
                   std::map<std::string, std::string>& out, std::string& error) {
  // With exceptions turned off, malformed text yields a discarded value to test.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = path + ": not JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = path + ": expected an object of settings";
    return false;
  }
  // Members are gathered here first, so {"a": "1", "b": 2} fails at "b" without having put "a"
  // into out.
  std::map<std::string, std::string> read;
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      error = path + ": setting \"" + key + "\" must be a text";
      return false;
    }
    read[key] = value.get<std::string>();
  }
  for (auto& [key, value] : read) out[key] = std::move(value);
  return true;
}

bool LoadSettingsFile(const std::string& path, std::map<std::string, std::string>& out) {
  std::ifstream in(path, std::ios::binary);
  std::string error;
  if (!in) {
    error = path + ": cannot be read";
  } else {
    std::stringstream text;
    text << in.rdbuf();
    if (ParseSettings(text.str(), path, out, error)) return true;
  }
  log::Error("Settings file " + error + "; its settings are not set");
  return false;
}

}  // namespace pf
