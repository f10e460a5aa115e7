#pragma once
// The analytics SDK of the desktop and headless builds: every event the game logs is appended as
// one JSON line ({"name": ..., "params": [{"name": ..., "value": ...}, ...]}, parameters in
// order) to a file in the data folder, besides the in-memory capture of platform/Analytics.h.
#include <string>

#include "platform/Analytics.h"

namespace pf::analytics {

// The JSON line of an event (no newline).
std::string EventJson(const Event& e);

// Installs the file as the analytics backend; false (logged) when it cannot be opened for
// appending, and events are then only captured.
bool AppendEventsToFile(const std::string& path);

}  // namespace pf::analytics
