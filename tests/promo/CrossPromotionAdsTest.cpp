// The cross-promotion manager against a promotion server on the loopback address: grids from the
// cache at once and again as icons arrive, the own game and untagged hosts, the stale files of the
// cache, the video cache and the store addresses.
#include <fstream>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Url.h"
#include "promo/PromoFixture.h"
#include "promo/ShowCrossPromoGames.h"

namespace pf::test {
namespace {

const std::vector<Game> kGames = {
    {"com.tallowgrove.lanterntide", "lanterntide", "Lantern Tide"},
    {"com.tallowgrove.pinecrestfox", "pinecrestfox", "Pinecrest Fox"},
    {"com.tallowgrove.harborhop", "harborhop", "Harbor Hop"},
};

class CrossPromotionAdsTest : public PromoTest {
 protected:
  void ServeAll() {
    server_.Set(kDocPath, {200, Document(kGames)});
    server_.Set(IconPath("lanterntide"), {200, JpegBytes(64, 10)});
    server_.Set(IconPath("pinecrestfox"), {200, JpegBytes(64, 20)});
    server_.Set(IconPath("harborhop"), {200, JpegBytes(64, 30)});
  }
};

TEST_F(CrossPromotionAdsTest, GridFromTheCacheAtOnceThenButtonsAsIconsArriveWithoutDuplicates) {
  ServeAll();
  WriteFile(resources() / "gamespromotion.json", Document(kGames));
  WriteFile(cachedIcon("lanterntide"), JpegBytes(32, 200));
  MakeWorld(server_.base());
  GridHost h = MakeHost("gameover");
  Show(h);
  // Built from the cache before any frame: the cached icon's game only.
  EXPECT_EQ(h.Names(), std::vector<std::string>{"Lantern Tide"});
  EXPECT_FALSE(h.loading->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return h.Names().size() == 2; }));
  ASSERT_TRUE(RunUntilDownloaded());
  world_->Frames(5);
  // The grid was built twice (cache, download) and the icon arrived once: still one button each,
  // and never the running game's own.
  EXPECT_EQ(h.Names(), (std::vector<std::string>{"Lantern Tide", "Harbor Hop"}));
  EXPECT_EQ(server_.Count(IconPath("lanterntide")), 0);
  EXPECT_EQ(server_.Count(IconPath("harborhop")), 1);
  EXPECT_EQ(server_.Count(kDocPath), 1);
  // Icons are written again as JPEG and drawn from the file's texture.
  std::string error;
  EXPECT_TRUE(images::Decode(ReadFile(cachedIcon("harborhop")), &error)) << error;
  ObjectHandle second = h.content->GetChild(1);
  EXPECT_EQ(second->GetChild(0)->GetComponent<Image>()->texture,
            images::LoadTexture(cachedIcon("harborhop")));
  EXPECT_EQ(second->tag(), "prototype");
  EXPECT_TRUE(second->activeSelf());
  second->GetComponent<Button>()->InvokeClick();
  EXPECT_EQ(url::Requests().back(), "market://details?id=com.tallowgrove.harborhop");
}

TEST_F(CrossPromotionAdsTest, OnlyGameOverAndQuitHostsGetButtons) {
  ServeAll();
  MakeWorld(server_.base());
  GridHost gameover = MakeHost("gameover");
  GridHost quit = MakeHost("gamequit");
  GridHost other = MakeHost("Untagged");
  Show(gameover);
  Show(quit);
  Show(other);
  ASSERT_TRUE(RunUntil([&] { return gameover.Names().size() == 2 && quit.Names().size() == 2; }));
  world_->Frames(3);
  EXPECT_TRUE(other.Names().empty());
  // One download served the three hosts; every icon is cached, the own game's too.
  EXPECT_EQ(server_.Count(kDocPath), 1);
  EXPECT_TRUE(std::filesystem::exists(cachedIcon("pinecrestfox")));
  EXPECT_EQ(server_.Count(IconPath("harborhop")), 1);
}

TEST_F(CrossPromotionAdsTest, ReenablingAHostReplacesItsButtons) {
  ServeAll();
  WriteFile(resources() / "gamespromotion.json", Document(kGames));
  WriteFile(cachedIcon("lanterntide"), JpegBytes(32, 200));
  WriteFile(cachedIcon("harborhop"), JpegBytes(32, 100));
  MakeWorld(server_.base());
  GridHost h = MakeHost("gamequit");
  h.host->SetActive(false);
  auto* grid = world_->Add<ShowCrossPromoGames>(h.host);
  grid->PrototypeButton = h.button;
  grid->PrototypeContent = h.content;
  grid->PrototypeLoading = h.loading;
  for (int shown = 0; shown < 2; ++shown) {
    h.host->SetActive(true);
    world_->Frame();  // the host builds at the end of the frame it was shown in
    EXPECT_EQ(h.Names(), (std::vector<std::string>{"Lantern Tide", "Harbor Hop"}));
    h.host->SetActive(false);
    world_->Frame();
  }
  world_->Frame();
  size_t live = 0;
  for (ObjectHandle c : h.content->children()) live += c.valid() ? 1 : 0;
  EXPECT_EQ(live, 2u);
}

TEST_F(CrossPromotionAdsTest, StaleIconsAndVideosGoOnlyAfterAFreshDownload) {
  const std::vector<Video> videos = {{"com.tallowgrove.harborhop", "harborhop", "Harbor Hop",
                                      server_.base() + "/v/harborhop.mp4"}};
  server_.Set(kDocPath, {200, Document(kGames, videos)});
  server_.Set("/v/harborhop.mp4", {200, "video bytes"});
  WriteFile(resources() / "gamespromotion.json", Document(kGames, videos));
  WriteFile(cachedIcon("retired"), JpegBytes(8, 1));
  WriteFile(resources() / "Icons" / "notes.txt", "kept");
  WriteFile(resources() / "Videos" / "retired.mp4", "old video");
  WriteFile(data() / "elsewhere.jpg", "kept");
  MakeWorld(server_.base());
  GridHost h = MakeHost("gameover");

  // Offline: the grid and the video list come from the cache, nothing is deleted.
  Device().reachability = NetworkReachability::kNotReachable;
  Show(h);
  manager_->StartDownloadingVideos();
  world_->Frames(3);
  EXPECT_TRUE(std::filesystem::exists(cachedIcon("retired")));
  EXPECT_TRUE(std::filesystem::exists(resources() / "Videos" / "retired.mp4"));
  EXPECT_EQ(server_.Count(kDocPath), 0);

  Device().reachability = NetworkReachability::kViaLocalArea;
  Show(h);
  ASSERT_TRUE(RunUntilDownloaded());
  world_->Frame();
  EXPECT_FALSE(std::filesystem::exists(cachedIcon("retired")));
  manager_->StartDownloadingVideos();
  ASSERT_TRUE(RunUntil([&] { return manager_->GetPathToVideo("harborhop").has_value(); }));
  EXPECT_FALSE(std::filesystem::exists(resources() / "Videos" / "retired.mp4"));
  EXPECT_EQ(ReadFile(*manager_->GetPathToVideo("harborhop")), "video bytes");
  EXPECT_EQ(ReadFile(resources() / "Icons" / "notes.txt"), "kept");
  EXPECT_EQ(ReadFile(data() / "elsewhere.jpg"), "kept");
  ASSERT_EQ(manager_->videoEntries().size(), 1u);
  EXPECT_EQ(manager_->videoEntries()[0].gameName, "Harbor Hop");
  EXPECT_FALSE(manager_->GetPathToVideo("../elsewhere").has_value());
}

TEST_F(CrossPromotionAdsTest, StoreAddressesOnlyForValidPackageIds) {
  MakeWorld(server_.base());
  struct Case {
    const char* id;
    bool opened;
  };
  const Case cases[] = {
      {"com.tallowgrove.harborhop", true},
      {"a.b", true},
      {"com_x.game2.v3", true},
      {"single", false},
      {"", false},
      {"com..double", false},
      {".com.lead", false},
      {"com.trail.", false},
      {"com.x&referrer=evil", false},
      {"com.x/../y", false},
      {"com.tallow grove", false},
      {"com.x\nnext", false},
  };
  for (const Case& c : cases) {
    url::ClearRequests();
    manager_->OnClick(c.id);
    EXPECT_EQ(url::Requests().size(), c.opened ? 1u : 0u) << c.id;
    if (c.opened) {
      EXPECT_EQ(url::Requests()[0], std::string("market://details?id=") + c.id);
    }
  }
}

}  // namespace
}  // namespace pf::test
