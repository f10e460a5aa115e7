#pragma once
// A world for the cross-promotion tests: web requests over libcurl to a PromoServer on the
// loopback address (or a scripted server), JPEG pictures, a data folder of the test's own, the
// manager, and grid hosts built like the scenes' (a content parent, an inactive button template
// tagged "prototype" with an icon image and a name text, a loading indicator).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "TestWorld.h"
#include "engine/backends/curl/CurlWeb.h"
#include "engine/backends/jpeg/JpegCodec.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/UiControls.h"
#include "platform/UiElements.h"
#include "promo/CrossPromotionAds.h"
#include "promo/PromoServer.h"

namespace pf::test {

inline const std::string kDocPath = "/games/android/newcrosspromotion/gamespromotion.JSON";
inline std::string IconPath(const std::string& name) {
  return "/games/android/newcrosspromotion/300x300/" + name + ".jpg";
}

struct Game {
  std::string package, icon, name;
};
struct Video {
  std::string package, video, name, url;
};

inline std::string Document(const std::vector<Game>& games, const std::vector<Video>& videos = {}) {
  nlohmann::json doc = nlohmann::json::object();
  doc["GameDetails"] = nlohmann::json::array();
  for (const Game& g : games)
    doc["GameDetails"].push_back({{"packagename_imagename_gamename", {g.package, g.icon, g.name}}});
  if (!videos.empty()) {
    doc["VideoPromotionDetails"] = nlohmann::json::array();
    for (const Video& v : videos)
      doc["VideoPromotionDetails"].push_back(
          {{"packagename_videoname_gamename_url", {v.package, v.video, v.name, v.url}}});
  }
  return doc.dump();
}

inline std::string JpegBytes(int side, uint8_t r) {
  images::Pixels p{side, side, std::vector<uint8_t>(static_cast<size_t>(side * side * 4), 255)};
  for (size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = r;
  std::string error;
  return *JpegCodec().EncodeJpeg(p, 90, error);
}

struct GridHost {
  ObjectHandle host, button, content, loading;
  // The game names of the live buttons, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (ObjectHandle c : content->children())
      if (!c->destroyed()) names.push_back(c->GetChild(1)->GetComponent<Text>()->text);
    return names;
  }
};

class PromoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("pf-promo-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_ / "data");
  }
  void TearDown() override {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The world and the manager, talking to `server` (or to a scripted device when given).
  void MakeWorld(const std::string& serverBase, std::unique_ptr<WebDevice> device = nullptr) {
    EngineDef def = TestWorld::Def();
    if (device) {
      auto shared = std::make_shared<std::unique_ptr<WebDevice>>(std::move(device));
      def.web = [shared] { return std::move(*shared); };
    } else {
      def.web = CreateCurlWeb;
    }
    def.images = CreateJpegCodec;
    def.webAddresses.promotionServer = serverBase;
    world_ = std::make_unique<TestWorld>(std::move(def));
    Device().persistentDataPath = data().string();
    ObjectHandle o = world_->Create("CrossPromotionAds");
    manager_ = world_->Add<CrossPromotionAds>(o);
    manager_->downloadTimeoutSeconds = 2;
  }

  GridHost MakeHost(const std::string& tag) {
    GridHost h;
    h.host = world_->Create("Host");
    h.host->SetTag(tag);
    h.content = world_->Create("Content", h.host);
    h.loading = world_->Create("Loading", h.host);
    h.button = world_->Create("PromoButton", h.host);
    h.button->SetTag("prototype");
    world_->Add<RectTransform>(h.button)->sizeDelta = {120, 140};
    world_->Add<Image>(h.button);
    world_->Add<Button>(h.button);
    world_->Add<RawImage>(world_->Create("Icon", h.button));
    world_->Add<Text>(world_->Create("Name", h.button));
    h.button->SetActive(false);
    return h;
  }
  void Show(const GridHost& h) { manager_->Show(h.host, h.button, h.content, h.loading); }

  // Runs frames (with a little wall time for the server) until `done` or a few seconds passed.
  template <class F>
  bool RunUntil(F done, double wallSeconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      world_->Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Waits for the document download to succeed (the manager then builds the waiting grids).
  bool RunUntilDownloaded() {
    return RunUntil([this] { return manager_->isJSONDownloaded; });
  }

  std::filesystem::path data() const { return dir_ / "data"; }
  std::filesystem::path resources() const { return data() / "Resources"; }
  std::string cachedIcon(const std::string& n) const {
    return (resources() / "Icons" / (n + ".jpg")).string();
  }
  void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Every file under the test's folder, relative to it.
  std::vector<std::string> AllFiles() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir_))
      if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir_).string());
    std::sort(out.begin(), out.end());
    return out;
  }

  std::filesystem::path dir_;
  PromoServer server_;
  std::unique_ptr<TestWorld> world_;
  CrossPromotionAds* manager_ = nullptr;
};

}  // namespace pf::test
