#pragma once
// The game's settings file: one JSON object whose members are texts. Main thread, at start-up.
#include <map>
#include <string>

namespace pf {

// Adds the file's settings to `out` (a key already there is replaced). False, with the problem
// logged naming the file (and the member), when the file cannot be read or is not such an
// object; then nothing is added.
bool LoadSettingsFile(const std::string& path, std::map<std::string, std::string>& out);
// The same for a text already read; `error` says what is wrong.
bool ParseSettings(const std::string& text, const std::string& path,
                   std::map<std::string, std::string>& out, std::string& error);

}  // namespace pf
