// Scenario verbs of the scripted web server: what each address answers (a body, a picture or a
// fault), and checks of what the game asked for and what it keeps in its data folder. The first
// `web` line of a script puts the scripted server in place of the network for the rest of the run.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/images/ImageService.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/sim/WebSim.h"
#include "engine/web/WebService.h"
#include "platform/Device.h"
#include "platform/Time.h"

namespace pf {
namespace {

WebSim& Server() {
  WebService& service = WebService::Current();
  if (auto* sim = dynamic_cast<WebSim*>(&service.device())) return *sim;
  auto sim = std::make_unique<WebSim>();
  sim->SetRealTime([] { return Time::realtimeSinceStartup(); });
  service.Install(std::move(sim));
  return dynamic_cast<WebSim&>(service.device());
}

// A path ("/games/...") is an address on the promotion server.
std::string Address(const std::string& word) {
  if (!word.empty() && word[0] == '/')
    return WebService::Current().addresses().promotionServer + word;
  return word;
}

VerbResult Serve(ScenarioDriver& d, const ScenarioArgs& a, WebSim& sim) {
  const std::string& what = a[0];
  const std::string url = Address(a[1]);
  WebAnswer answer;
  if (what == "text") {
    if (a.size() != 3) return VerbResult::Usage("expected URL TEXT");
    answer.body = a[2];
  } else if (what == "file") {
    if (a.size() != 3) return VerbResult::Usage("expected URL FILE");
    std::filesystem::path file(a[2]);
    if (file.is_relative() && !d.scriptFolder().empty()) file = d.scriptFolder() / file;
    std::ifstream in(file, std::ios::binary);
    if (!in) return VerbResult::Failed("web file: cannot read '" + a[2] + "'");
    std::stringstream bytes;
    bytes << in.rdbuf();
    answer.body = bytes.str();
  } else if (what == "picture") {
    int64_t w = 0, h = 0, rgb[3] = {};
    if (a.size() != 7 || !ParseScenarioInt(a[2], w) || !ParseScenarioInt(a[3], h) || w < 1 ||
        h < 1 || w > 1024 || h > 1024)
      return VerbResult::Usage("expected URL WIDTH HEIGHT R G B (1..1024 pixels, 0..255)");
    for (int i = 0; i < 3; ++i)
      if (!ParseScenarioInt(a[4 + static_cast<size_t>(i)], rgb[i]) || rgb[i] < 0 || rgb[i] > 255)
        return VerbResult::Usage("colour values are 0..255");
    images::Pixels p{static_cast<int>(w), static_cast<int>(h), {}};
    p.rgba.resize(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
      // A light diagonal band, so a drawn icon shows its orientation.
      const size_t x = (i / 4) % static_cast<size_t>(w), y = (i / 4) / static_cast<size_t>(w);
      const bool band = (x + y) % static_cast<size_t>(w) < static_cast<size_t>(w) / 6;
      for (int c = 0; c < 3; ++c)
        p.rgba[i + static_cast<size_t>(c)] =
            static_cast<uint8_t>(band ? 255 - (255 - rgb[c]) / 3 : rgb[c]);
      p.rgba[i + 3] = 255;
    }
    std::string error;
    auto bytes = ImageService::Current().EncodeJpeg(p, 90, error);
    if (!bytes) return VerbResult::Failed("web picture: " + error);
    answer.body = std::move(*bytes);
  } else if (what == "fault") {
    if (a.size() < 3) return VerbResult::Usage("expected URL refused|truncated|status N|slow S");
    const std::string& kind = a[2];
    if (kind == "refused" && a.size() == 3) {
      answer.fault = WebAnswer::Fault::kRefused;
    } else if (kind == "truncated" && a.size() == 3) {
      answer.fault = WebAnswer::Fault::kTruncated;
    } else if (kind == "status" && a.size() == 4) {
      int64_t s = 0;
      if (!ParseScenarioInt(a[3], s) || s < 100 || s > 599)
        return VerbResult::Usage("expected a status 100..599");
      answer.status = static_cast<long>(s);
      answer.body = "status " + a[3];
    } else if (kind == "slow" && a.size() == 4) {
      // A slow answer keeps the body served before, if any.
      if (const WebAnswer* before = sim.Find(url)) answer = *before;
      if (!ParseScenarioDouble(a[3], answer.delaySeconds) || answer.delaySeconds < 0)
        return VerbResult::Usage("expected seconds, 0 or more");
    } else {
      return VerbResult::Usage("expected refused, truncated, status N or slow S");
    }
  } else {
    return VerbResult::Usage("unknown web action '" + what + "'");
  }
  sim.Serve(url, std::move(answer));
  return VerbResult::Ok();
}

VerbResult Web(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() == 0) return VerbResult::Usage("expected a web action");
  WebSim& sim = Server();
  if (a[0] == "clear") {
    if (a.size() != 1) return VerbResult::Usage("clear takes no words");
    sim.Clear();
    return VerbResult::Ok();
  }
  if (a.size() < 2) return VerbResult::Usage("expected an address");
  return Serve(d, a, sim);
}

}  // namespace

void AddWebVerbs(ScenarioVerbs& v) {
  v.Add("web",
        "web text URL TEXT | web file URL FILE | web picture URL W H R G B | web fault URL "
        "refused|truncated|status N|slow SECONDS | web clear",
        Web);
  // How often the game asked for an address (a path: on the promotion server).
  v.AddExpectSubject({"web", 3, [](ScenarioDriver&, const ScenarioArgs& a, std::string& out) {
                        if (a[1] != "requests")
                          return VerbResult::Usage("expected web requests URL");
                        const std::string url = Address(a[2]);
                        const auto& all = WebService::Current().requested();
                        out = std::to_string(std::count(all.begin(), all.end(), url));
                        return VerbResult::Ok();
                      }});
  // Whether a file exists in the data folder (a path relative to it, without "..").
  v.AddExpectSubject({"data-file", 2, [](ScenarioDriver&, const ScenarioArgs& a, std::string& out) {
                        const std::filesystem::path rel(a[1]);
                        for (const auto& part : rel)
                          if (part == "..")
                            return VerbResult::Usage("the path must stay in the data folder");
                        if (rel.is_absolute())
                          return VerbResult::Usage("expected a path inside the data folder");
                        std::error_code ec;
                        out = std::filesystem::is_regular_file(
                                  std::filesystem::path(Device().persistentDataPath) / rel, ec)
                                  ? "true"
                                  : "false";
                        return VerbResult::Ok();
                      }});
}

}  // namespace pf
