/*
 * Writes analytics events to a file as one JSON object per line, by installing a backend that
 * formats each event and appends it. If opening or writing fails, the backend is removed.
 */
#include "engine/sim/AnalyticsFile.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace pf::analytics {

std::string EventJson(const Event& e) {
  nlohmann::json params = nlohmann::json::array();
  // An array of name and value pairs keeps the order of the parameters and any repeated names,
  // which a JSON object would not.
  for (const Param& p : e.params) {
    nlohmann::json value;
    if (const double* d = std::get_if<double>(&p.value)) {
      value = *d;
    } else {
      value = std::get<std::string>(p.value);
    }
    params.push_back({{"name", p.name}, {"value", value}});
  }
  nlohmann::json line = {{"name", e.name}, {"params", params}};
  // Texts come from the game and remote values; invalid UTF-8 is replaced, never thrown.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AppendEventsToFile(const std::string& path) {
  // Shared because std::function needs a copyable callable and a stream cannot be copied.
  auto out = std::make_shared<std::ofstream>(path, std::ios::app);
  if (!*out) {
    log::Error("Analytics: cannot append to " + path + "; events are kept in memory only");
    SetBackend(nullptr);
    return false;
  }
  SetBackend([out, path](const Event& e) {
    *out << EventJson(e) << '\n';
    out->flush();
    if (!*out) {
      log::Error("Analytics: writing to " + path + " failed; events are kept in memory only");
      SetBackend(nullptr);
    }
  });
  return true;
}

}  // namespace pf::analytics
