// The promotion video pop-up: which game it offers ("NextGameIndex" rotation over the cached
// videos, the same game again after a continue video closed without reward, the shipped clip
// offline or when nothing is cached), the pictures it prepares headless, a damaged cached file,
// the store link of its button and its toast.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "TestWorld.h"
#include "core/PrefKeys.h"
#include "engine/TempDir.h"
#include "level/PromoVideoCatalog.h"
#include "level/StreamVideo.h"
#include "menu/LoadingRotate.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UiControls.h"
#include "platform/Url.h"

namespace pf {
namespace {

// A real video file, joined to the asset directory when the test is compiled. Cached entries point
// to it so that the player can prepare them.
const std::string kClip = PF_ASSET_DIR "/videos/promo-default.mp4";

// A promotion manager's view with the test's entries and cached files.
class FakeCatalog final : public PromoVideoCatalog {
 public:
  // A missing manager and a missing document are separate cases: without a manager nothing is
  // chosen, without a document the shipped clip plays.
  bool exists() const override { return present; }
  bool hasDocument() const override { return document; }
  // Follows from the entries, so clearing them is enough to simulate a document without promotion
  // videos.
  bool hasVideoPromotionDetails() const override { return !entries.empty(); }
  std::vector<Entry> videoEntries() const override { return entries; }
  // Counts the request without loading anything, which lets a test tell whether a download was
  // asked for.
  void StartDownloadingVideos() override { ++downloadsStarted; }
  // Looks up the entry's short name, such as "beta", not its package or title. No value means that
  // the video is not cached.
  std::optional<std::string> GetPathToVideo(const std::string& name) const override {
    auto it = cached.find(name);
    if (it == cached.end()) return std::nullopt;
    return it->second;
  }

  // The defaults describe a manager that has a document but no entries, a state in which the
  // shipped clip is offered.
  bool present = true;
  bool document = true;
  std::vector<Entry> entries;
  std::map<std::string, std::string> cached;
  int downloadsStarted = 0;
};

// Builds the pop-up's object tree by hand and keeps raw pointers to the parts the tests read. The
// world owns these parts, so the pointers hold as long as the objects do.
class StreamVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ObjectHandle canvas = w.Create("Canvas");
    w.Add<Canvas>(canvas);
    w.Add<RectTransform>(canvas);
    ObjectHandle root = w.Create("PromoVideo", canvas);
    w.Add<RectTransform>(root);
    // Put on the same object as the pop-up, because the pop-up looks for its player there when it
    // starts.
    player = w.Add<VideoPlayer>(root);
    popup = w.Add<StreamVideo>(root);
    popup->WatchVideoPanelImage = RefTo(Element<Image>("Panel", root));
    popup->WatchVideoPopupImage = RefTo(Element<Image>("Popup", root));
    // The panel and the pop-up image start disabled, so a later PopupShown means that the code
    // under test enabled them.
    popup->WatchVideoPanelImage.get()->SetEnabled(false);
    popup->WatchVideoPopupImage.get()->SetEnabled(false);
    popup->MaskImage = RefTo(Element<Image>("Mask", root));
    surface = Element<RawImage>("Surface", root);
    // The surface size decides the size of the prepared picture, which the playback test compares
    // with 800 by 450.
    surface->object().GetComponent<RectTransform>()->sizeDelta = {800, 450};
    popup->rawImage = RefTo(surface);
    title = w.Add<Text>(w.Create("Title", root));
    popup->GameTitle = RefTo(title);
    Image* buttonImage = Element<Image>("PromoButton", root);
    button = w.Add<Button>(buttonImage->gameObject());
    popup->VideoPromoButton = RefTo(button);
    loading = Element<Image>("Loading", root);
    spinner = w.Add<LoadingRotate>(loading->gameObject());
    // Starts switched off, so an enabled spinner later on is the pop-up's doing.
    spinner->SetEnabled(false);
    popup->LoadingIndicatorImage = RefTo(loading);
    popup->NoThanks = w.Create("NoThanks", root);
    popup->WatchNow = w.Create("WatchNow", root);
    ObjectHandle toast = w.Create("Toast", root);
    w.Add<Text>(w.Create("Text", toast));
    toast->SetActive(false);
    popup->iOSToastMsg = toast;
    w.Frame();  // Start: registration and the player of its own object
  }

  template <class T>
  T* Element(const std::string& name, ObjectHandle parent) {
    ObjectHandle o = w.Create(name, parent);
    w.Add<RectTransform>(o);
    return w.Add<T>(o);
  }

  // The positions count from 0: alpha 0, beta 1, gamma 2. With beta alone in the cache, one list
  // covers skipping an entry, finding one and running off the end.
  void ThreeEntriesSecondCached() {
    catalog.entries = {{"com.tallowgrove.alpha", "alpha", "Alpha Run", "https://x/alpha.mp4"},
                       {"com.tallowgrove.beta", "beta", "Beta Bay", "https://x/beta.mp4"},
                       {"com.tallowgrove.gamma", "gamma", "Gamma Gate", "https://x/gamma.mp4"}};
    catalog.cached = {{"beta", kClip}};
  }
  int NextIndex() { return prefs::GetInt(prefs::kNextGameIndex); }
  std::string BoundPackage() {
    // Repeated offers must replace the button's binding, not add to it. Two bindings would give
    // "<2>", which equals no package id and shows the count in the failure message.
    if (button->onClick.size() != 1) return "<" + std::to_string(button->onClick.size()) + ">";
    const auto* s = std::get_if<std::string>(&button->onClick[0].arg);
    return s ? *s : "<none>";
  }
  // Title, button binding, source and clip must agree, so an offer that is switched only in part
  // does not pass as the default.
  bool ShowsDefault() {
    return title->text == "Lantern Tide" && BoundPackage() == "6402917358" &&
           player->source == VideoSource::kVideoClip && player->clip == "promo-default";
  }

  test::TestWorld w;
  FakeCatalog catalog;
  // Declared after the catalog it refers to. Members are destroyed in reverse order, so the
  // registration ends before the catalog does, and the world goes last.
  ScopedPromoCatalog scoped{catalog};
  VideoPlayer* player = nullptr;
  StreamVideo* popup = nullptr;
  RawImage* surface = nullptr;
  Text* title = nullptr;
  Button* button = nullptr;
  Image* loading = nullptr;
  LoadingRotate* spinner = nullptr;
};

// Each request searches from the stored index and stores the position after its find. From 0 it
// skips alpha, takes beta and stores 2; from 2 it finds nothing cached, falls back and stores 3; 3
// is past the end, so the search restarts at 0 and reaches beta again.
TEST_F(StreamVideoTest, RotationOverThreeEntriesOfWhichOnlyTheSecondIsCached) {
  ThreeEntriesSecondCached();
  popup->RequestCrossPromotionVideo();
  EXPECT_EQ(title->text, "Beta Bay");
  EXPECT_EQ(BoundPackage(), "com.tallowgrove.beta");
  EXPECT_EQ(player->url, "file://" + kClip);
  EXPECT_EQ(NextIndex(), 2);
  EXPECT_EQ(catalog.downloadsStarted, 1);

  popup->RequestCrossPromotionVideo();  // the third is not cached: the shipped clip
  EXPECT_TRUE(ShowsDefault());
  EXPECT_EQ(NextIndex(), 3);

  popup->RequestCrossPromotionVideo();  // past the end: from the first entry again
  EXPECT_EQ(title->text, "Beta Bay");
  EXPECT_EQ(NextIndex(), 2);
}

// Beta leaves the index at 2. Closing without reward steps back to 1, which is beta's own
// position, so the next search finds beta first and stores 2 again.
TEST_F(StreamVideoTest, ContinueVideoClosedWithoutRewardOffersTheSameGameAgain) {
  ThreeEntriesSecondCached();
  popup->RequestCrossPromotionVideo();
  ASSERT_EQ(title->text, "Beta Bay");
  popup->VideoAdWatchClosedWithoutReward();
  EXPECT_EQ(NextIndex(), 1);
  // Hiding with false makes the next offer by itself; no separate request is needed.
  popup->HideCrossPromotionVideoPopupUI(false);  // the next offer
  EXPECT_EQ(title->text, "Beta Bay");
  EXPECT_EQ(NextIndex(), 2);
}

TEST_F(StreamVideoTest, NextGameIndexNeverGoesBelowTheFirstEntry) {
  ThreeEntriesSecondCached();
  // Nothing was offered yet, so the index is 0 and the step back must stop there instead of
  // storing -1.
  popup->VideoAdWatchClosedWithoutReward();
  EXPECT_EQ(NextIndex(), 0);
  // A negative index counts as the start of the list: the search goes past alpha to beta, as it
  // does from 0.
  prefs::SetInt(prefs::kNextGameIndex, -5);  // a damaged store
  popup->RequestCrossPromotionVideo();
  EXPECT_EQ(title->text, "Beta Bay");
  EXPECT_EQ(NextIndex(), 2);
}

// Takes away one condition after another: the network, the document, the entries and finally the
// manager.
TEST_F(StreamVideoTest, OfflineOrWithoutDocumentOrVideosTheShippedClipPlays) {
  ThreeEntriesSecondCached();
  Device().reachability = NetworkReachability::kNotReachable;
  popup->RequestCrossPromotionVideo();
  EXPECT_TRUE(ShowsDefault());
  EXPECT_EQ(catalog.downloadsStarted, 0);
  // Offline the rotation stands still, so no game loses its turn.
  EXPECT_EQ(NextIndex(), 0);

  Device().reachability = NetworkReachability::kViaLocalArea;
  catalog.document = false;
  // The title is emptied so that ShowsDefault can pass only if this request writes it again.
  title->text.clear();
  popup->RequestCrossPromotionVideo();
  EXPECT_TRUE(ShowsDefault());

  catalog.document = true;
  catalog.entries.clear();
  title->text.clear();
  popup->RequestCrossPromotionVideo();
  EXPECT_TRUE(ShowsDefault());
  // One download start in total for the offline request, the one without a document and the one
  // without entries.
  EXPECT_EQ(catalog.downloadsStarted, 1);

  catalog.present = false;  // no manager at all: nothing is chosen
  // A marker text: it survives only if the request leaves the title alone.
  title->text = "kept";
  popup->RequestCrossPromotionVideo();
  EXPECT_EQ(title->text, "kept");
}

// Follows one showing from start to hiding: the clip is prepared within the call, its picture
// replaces the loading indicator, the sound stays off and the clip loops.
TEST_F(StreamVideoTest, PlayingThePopupShowsTheFirstPictureAtOnceHeadless) {
  popup->PlayCrossPromotionVideo();  // offline-free default: nothing cached, no document
  EXPECT_TRUE(popup->PopupShown());
  EXPECT_TRUE(log::Contains("Done Preparing Video"));
  ASSERT_TRUE(player->isPrepared()) << player->error();
  EXPECT_TRUE(player->isPlaying());
  // The surface has to show the player's own texture; the two alpha checks after it confirm that
  // picture and indicator have changed places.
  EXPECT_EQ(surface->texture, player->texture());
  EXPECT_EQ(surface->color.a, 1.0f);
  EXPECT_EQ(loading->color.a, 0.0f);
  EXPECT_FALSE(spinner->enabled());
  const VideoService::Picture* pic = w.engine().video().PictureFor(surface->texture);
  ASSERT_NE(pic, nullptr);
  // Fitted to the 800x450 surface: the clip's 16:9 fills it.
  EXPECT_EQ(pic->frame.width, 800);
  EXPECT_EQ(pic->frame.height, 450);
  EXPECT_TRUE(player->directAudioMuted(0));
  EXPECT_EQ(player->audioOutputMode, VideoAudioOutputMode::kNone);
  EXPECT_TRUE(player->isLooping);
  // The number is copied because the picture keeps changing. A higher version after 30 frames
  // proves that playback goes on beyond the first picture.
  const uint64_t first = pic->version;
  w.Frames(30);
  EXPECT_GT(w.engine().video().PictureFor(surface->texture)->version, first);

  popup->HideCrossPromotionVideoPopupUI(true);
  EXPECT_FALSE(popup->PopupShown());
  EXPECT_FALSE(surface->object().activeSelf());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(log::Contains("HideCrossPromotionVideoPopupUI ++++++++"));
}

// The state before preparation: the surface is fully transparent and the indicator is drawn at
// 0.35 while its spinner runs.
TEST_F(StreamVideoTest, ShownBeforeAnyVideoIsPreparedTheSpinnerTurns) {
  player->clip.clear();  // nothing to play yet
  popup->ShowCrossPromotionVideoPopupUI();
  EXPECT_EQ(surface->color.a, 0.0f);
  EXPECT_FLOAT_EQ(loading->color.a, 0.35f);
  EXPECT_TRUE(spinner->enabled());
}

// Choosing a video and playing one are separate steps. With no manager the choice is skipped, and
// the clip already set on the player is used.
TEST_F(StreamVideoTest, WithoutAManagerThePlayersSceneClipShowsAtOnce) {
  catalog.present = false;
  player->clip = "promo-default";
  popup->PlayCrossPromotionVideo();
  EXPECT_FALSE(log::Contains("Done Preparing Video"));  // nothing was chosen
  ASSERT_TRUE(player->isPlaying());
  EXPECT_EQ(surface->texture, player->texture());
  EXPECT_EQ(surface->color.a, 1.0f);
  EXPECT_FALSE(spinner->enabled());
}

// Only the moving picture is swapped when the cached file cannot be prepared. Title and button
// keep the chosen game, so the store page still fits the text on screen.
TEST_F(StreamVideoTest, DamagedCachedVideoGivesWayToTheShippedClip) {
  test::TempDir dir;
  const std::string bad = dir.File("beta.mp4");
  // The file exists and is found in the cache, so the failure comes from preparing it and not from
  // the lookup.
  std::ofstream(bad, std::ios::binary) << "not a video";
  ThreeEntriesSecondCached();
  catalog.cached = {{"beta", bad}};
  popup->RequestCrossPromotionVideo();
  EXPECT_TRUE(log::Contains("Done Preparing Video"));
  EXPECT_EQ(title->text, "Beta Bay");  // still the chosen game and its store page
  EXPECT_EQ(BoundPackage(), "com.tallowgrove.beta");
  EXPECT_EQ(player->clip, "promo-default");
  EXPECT_TRUE(player->isPrepared());
  bool reported = false;
  // Searches the captured lines for one of error level that names the damaged path; a plain
  // message would not count.
  for (const LogLine& l : log::Captured())
    reported |= l.level == LogLevel::kError &&
                l.text.find("Video could not be prepared: " + bad) != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(StreamVideoTest, PromoButtonOpensTheStorePageOfTheGameOnScreen) {
  ThreeEntriesSecondCached();
  popup->RequestCrossPromotionVideo();
  // Runs the stored binding the way a press does, so the binding and its handler are tested
  // together.
  ASSERT_TRUE(Invoke(button->onClick.at(0)));
  EXPECT_EQ(url::Requests().back(), "market://details?id=com.tallowgrove.beta");
  // The title decides, whatever the binding says.
  popup->OnClick("com.other.game");
  EXPECT_EQ(url::Requests().back(), "market://details?id=com.tallowgrove.beta");
  // The default game of the scene when the title names no entry.
  title->text = "Lantern Tide";
  // With no entry of this title the argument is used, which is how the default offer's id reaches
  // the link.
  popup->OnClick("6402917358");
  EXPECT_EQ(url::Requests().back(), "market://details?id=6402917358");
  EXPECT_EQ(url::Requests().size(), 3u);
}

// The id becomes part of the store link, where & and = would alter the query. An id of the wrong
// form opens nothing and leaves a log line naming the entry.
TEST_F(StreamVideoTest, PackageIdFromTheDocumentThatIsNoPackageIdIsNotOpened) {
  catalog.entries = {{"x&id=evil/../", "v", "Bad Game", "u"}};
  title->text = "Bad Game";
  popup->OnClick("ignored");
  EXPECT_TRUE(url::Requests().empty());
  EXPECT_TRUE(log::Contains(
      "Promotion video entry \"Bad Game\" has no valid package id; its store page is not opened"));
}

// The second message comes at 3 s and starts the four seconds anew. At 6 s the toast still shows,
// which the first timer would have ended at 4 s; at 7.1 s it is gone.
TEST_F(StreamVideoTest, ToastShowsTheMessageAndHidesAfterFourSecondsOfGameTime) {
  GameObject& toast = *popup->iOSToastMsg.get();
  popup->ShowIOSToastMessage("first");
  EXPECT_TRUE(toast.activeSelf());
  w.Seconds(3);
  popup->ShowIOSToastMessage("second");  // restarts the timer
  EXPECT_EQ(toast.GetChild(0)->GetComponent<Text>()->text, "second");
  w.Seconds(3);
  EXPECT_TRUE(toast.activeSelf());
  w.Seconds(1.1);
  EXPECT_FALSE(toast.activeSelf());
}

// Uses the real manager instead of the fake one, so it builds its own small world; the fixture
// would register its catalog. The parts left out here, such as the button and the images, must not
// be needed for the offer.
TEST(StreamVideoManagerTest, ManagerWithoutDocumentOffersTheShippedClip) {
  test::TestWorld w;
  ObjectHandle m = w.Create("CrossPromotion");
  CrossPromotionAds::instance = RefTo(w.Add<CrossPromotionAds>(m));
  ObjectHandle o = w.Create("PromoVideo");
  w.Add<VideoPlayer>(o);
  StreamVideo* popup = w.Add<StreamVideo>(o);
  Text* title = w.Add<Text>(w.Create("Title", o));
  popup->GameTitle = RefTo(title);
  w.Frame();
  popup->RequestCrossPromotionVideo();
  EXPECT_EQ(title->text, "Lantern Tide");
  // The static outlives this test's world, so it is cleared before the manager it refers to is
  // destroyed.
  CrossPromotionAds::instance = {};
}

}  // namespace
}  // namespace pf
