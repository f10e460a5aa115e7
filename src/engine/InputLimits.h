#pragma once
// Bounds for input that comes from outside (scene files, scripts). Copying, comparing and printing
// a JSON value recurse once per level of nesting, so a value nested a hundred thousand arrays deep
// would exhaust the stack; such a value is measured here without recursion and refused before
// anything walks it.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace pf {

// Whether `j` holds arrays or objects nested more than `limit` levels deep (a scalar is level 0,
// [1] is level 1). Stops as soon as the answer is known.
bool JsonNestedDeeperThan(const nlohmann::json& j, size_t limit);

// `text` made fit for a log line or error message: control bytes (NUL, line breaks) written as
// "\xNN", and cut to about `maxBytes` bytes with "..." appended, so a message quoting outside input
// stays short and on one line.
std::string ShortenForMessage(const std::string& text, size_t maxBytes = 120);

}  // namespace pf
