/*
 * Fills panels with buttons for other games, using a JSON document, icons and videos fetched from
 * a promotion server and cached under the persistent data path. Show queues a panel for the next
 * document and also builds from the cached file when there is one. The routines then write to
 * disk, and the display code reads from there, so a grid grows as icons arrive. jsonData and
 * videos_ hold the last parsed document. isJSONDownloaded gates deletion of stale files, and each
 * panel's shared list of placed icon paths keeps repeated builds from adding a button twice.
 */
#include "promo/CrossPromotionAds.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/ImageFile.h"
#include "platform/Log.h"
#include "platform/QuitPlugin.h"
#include "platform/Scene.h"
#include "platform/Singleton.h"
#include "platform/UiControls.h"
#include "platform/UiElements.h"
#include "platform/Url.h"
#include "platform/Web.h"
#include "promo/PromoCache.h"

namespace pf {

namespace {

constexpr double kFirstRetrySeconds = 1;
constexpr double kLastRetrySeconds = 60;
constexpr double kIconPollSeconds = 0.033;
constexpr double kVideoTimeoutSeconds = 300;

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Field i of an entry's one array member (`member`), read as text.
std::string EntryField(const json::Value& entry, const char* member, size_t i) {
  // The member's name spells out the order of its array: in "packagename_imagename_gamename",
  // index 0 is the package, 1 the image name and 2 the title.
  return entry[member][i].AsText();
}

// Names come from the downloaded document and become part of a file path, so they are checked
// before use; a refused entry is logged and the rest of the list goes on.
bool NameUsable(const std::string& name, const char* extension, const char* what) {
  const std::string problem = promo::FileNameProblem(name, extension);
  if (problem.empty()) return true;
  log::Error(std::string("Cross promotion: ") + what + " name \"" + promo::Printable(name) +
             "\" skipped: " + problem);
  return false;
}

}  // namespace

void CrossPromotionAds::Awake() {
  // Any instance but the kept one returns here with its paths and addresses not set by this
  // method.
  if (!KeepFirstInstance(instance, this)) return;
  const std::string p = Device().persistentDataPath;
  jsonPath = p + "/Resources/gamespromotion.json";
  // Folder paths keep their trailing '/' because file names are appended to them directly.
  appIconPath = p + "/Resources/Icons/";
  videoPromotionPath = p + "/Resources/Videos/";
  const std::string server = web::Settings().promotionServer;
  jsonUrl = server + std::string(promo::kDocumentPath);
  imageUrl = server + std::string(promo::kIconFolderPath);
}

void CrossPromotionAds::Show(ObjectHandle RefObj, ObjectHandle RefButton, ObjectHandle RefContent,
                             ObjectHandle RefLoading) {
  GameObject* hostObject = RefObj.get();
  Host host{nullptr, RefObj, RefButton, RefContent, RefLoading};
  // Only hosts with these two tags get a list here; DisplayAppIcon adds nothing when the list is
  // null.
  if (hostObject && (hostObject->CompareTag("gameover") || hostObject->CompareTag("gamequit")))
    host.placed = std::make_shared<std::vector<std::string>>();
  const std::string resources = Device().persistentDataPath + "/Resources/";
  for (const std::string& folder : {resources, appIconPath, videoPromotionPath})
    if (!promo::MakeFolder(folder)) log::Error("Cross promotion: cannot create " + folder);
  if (Device().reachability != NetworkReachability::kNotReachable) {
    // The queued copy shares its placed list with the host built from the cache below, so the
    // second build adds only icons the first one did not place.
    waitingForDocument_.push_back(host);
    if (!downloading_) StartRoutine(DownloadDocument());
  }
  if (promo::FileExists(jsonPath)) BuildGrid(host);
}

// Repeats without a limit until the server returns a JSON object, then stores it and builds the
// grids of the hosts that gathered meanwhile. If the write fails, the hosts are still built but
// isJSONDownloaded stays false, so no cached icon or video is deleted as stale.
Routine CrossPromotionAds::DownloadDocument() {
  downloading_ = true;
  isJSONDownloaded = false;
  retrySeconds_ = kFirstRetrySeconds;
  std::string body;
  for (;;) {
    {
      // The inner block drops this routine's request handle and parsed document before the wait
      // below, so neither is held through the delay. That is also why the body is copied out
      // before the break.
      auto request = web::Get(jsonUrl, {downloadTimeoutSeconds, promo::kDocumentMaxBytes});
      while (!request->isDone()) co_await wait::NextFrame();
      std::string failure;
      std::string parseError;
      if (!request->succeeded()) {
        failure = request->error();
      } else if (auto doc = json::Parse(request->body(), &parseError); !doc || !doc->isObject()) {
        // The cached document stays: a broken answer must not replace the last good one.
        failure = "Cross promotion: the downloaded document is not a JSON object" +
                  (parseError.empty() ? std::string() : ": " + parseError);
      } else {
        body = request->body();
        break;
      }
      log::Error(failure);
    }
    co_await wait::Seconds(retrySeconds_);
    // Doubles up to the cap: waits of 1, 2, 4, 8, 16, 32, then 60 seconds from there on.
    retrySeconds_ = std::min(retrySeconds_ * 2, kLastRetrySeconds);
  }
  downloading_ = false;
  retrySeconds_ = kFirstRetrySeconds;
  if (const std::string e = promo::WriteFileWhole(jsonPath, body); !e.empty()) {
    log::Error("IOException while Json Write: " + e);
  } else {
    isJSONDownloaded = true;
  }
  std::vector<Host> hosts;
  // The list is emptied before building, so a Show made during a build queues for a later download
  // and cannot disturb this loop.
  hosts.swap(waitingForDocument_);
  for (const Host& h : hosts) BuildGrid(h);
}

bool CrossPromotionAds::ReadDocument() {
  bool ok = false;
  const std::string text = promo::ReadFile(jsonPath, ok);
  if (!ok) {
    log::Error("Cross promotion: cannot read " + jsonPath);
    return false;
  }
  std::string error;
  auto doc = json::Parse(text, &error);
  if (!doc) {
    // The last parsed document stays in use.
    log::Error("Cross promotion: " + jsonPath + " is not JSON: " + error);
    return false;
  }
  // Replaced only after a successful parse; videos_ is derived from jsonData and must be rebuilt
  // with it.
  jsonData = std::move(*doc);
  hasDocument_ = true;
  ParseVideoEntries();
  return true;
}

void CrossPromotionAds::ParseVideoEntries() {
  videos_.clear();
  for (const json::Value& e : jsonData["VideoPromotionDetails"].items()) {
    const char* m = "packagename_videoname_gamename_url";
    VideoEntry v{EntryField(e, m, 0), EntryField(e, m, 1), EntryField(e, m, 2),
                 EntryField(e, m, 3)};
    videos_.push_back(std::move(v));
  }
}

void CrossPromotionAds::ShowCrossPromoGames(PlacedIcons imageNameList, ObjectHandle RefObj,
                                            ObjectHandle RefButton, ObjectHandle RefContent,
                                            ObjectHandle RefLoading) {
  GameObject* host = RefObj.get();
  // A document can arrive long after Show, when the panel may be gone or hidden.
  if (!host || !host->activeInHierarchy() || !promo::FileExists(jsonPath)) return;
  if (!ReadDocument() || !jsonData.Has("GameDetails")) return;
  // Collects the path of each usable icon named in the document, on disk or not; this is the keep
  // list for the stale deletion below.
  imageNameListFromJSON.clear();
  for (const json::Value& e : jsonData["GameDetails"].items()) {
    const std::string name = EntryField(e, "packagename_imagename_gamename", 1);
    if (!NameUsable(name, ".jpg", "icon")) continue;
    const std::string path = appIconPath + name + ".jpg";
    if (!Contains(imageNameListFromJSON, path)) imageNameListFromJSON.push_back(path);
    if (promo::FileExists(path)) continue;
    Host waiting{imageNameList, RefObj, RefButton, RefContent, RefLoading};
    // One download per icon name: the first host to miss it starts the routine, later ones only
    // join its waiting list. A name repeated in the document may add the same host twice, which
    // the placed list absorbs.
    auto [it, fresh] = iconDownloads_.try_emplace(name);
    it->second.push_back(waiting);
    if (fresh) StartRoutine(DownloadIcon(name, path));
  }
  // Shows what is on disk now; icons still downloading are added by DownloadIcon when they finish.
  DisplayAppIcon(imageNameList, RefObj, RefButton, RefContent, RefLoading);
  // Files are deleted only against a document that was fetched and stored by this instance, not
  // against an old cached one.
  if (!isJSONDownloaded) return;
  for (const std::string& gone : promo::DeleteStale(appIconPath, ".jpg", imageNameListFromJSON))
    log::Info("Cross promotion: stale icon deleted: " + gone);
}

// May run many times for one host: each call adds the icons that are on disk and not yet in the
// host's list. Unusable names are passed over silently because ShowCrossPromoGames logs them.
void CrossPromotionAds::DisplayAppIcon(const PlacedIcons& imageNameList, ObjectHandle RefObj,
                                       ObjectHandle RefButton, ObjectHandle RefContent,
                                       ObjectHandle RefLoading) {
  GameObject* content = RefContent.get();
  if (!imageNameList || !RefObj.valid() || !RefButton.valid() || !content) return;
  float spacing = buttonSpacing;
  // Without a configured spacing, the template's width plus 20 is used: a sizeDelta.x of 160 gives
  // 180, and a template without a RectTransform gives 120.
  if (spacing <= 0) {
    const auto* rect = RefButton->GetComponent<RectTransform>();
    spacing = (rect ? rect->sizeDelta.x : 100) + 20;
  }
  for (const json::Value& e : jsonData["GameDetails"].items()) {
    const char* m = "packagename_imagename_gamename";
    const std::string package = EntryField(e, m, 0);
    const std::string name = EntryField(e, m, 1);
    const std::string title = EntryField(e, m, 2);
    if (!promo::FileNameProblem(name, ".jpg").empty()) continue;
    const std::string path = appIconPath + name + ".jpg";
    // Leaves out icons not downloaded yet, icons this host already shows, and the running game
    // itself.
    if (!promo::FileExists(path) || Contains(*imageNameList, path) ||
        package == Application().identifier)
      continue;
    std::string error;
    // Loaded before the button is made, so a bad image leaves no blank button and no list entry,
    // and a later call tries it again.
    const std::string texture = images::LoadTexture(path, &error);
    if (texture.empty()) {
      log::Error("Cross promotion: icon not shown: " + error);
      continue;
    }
    imageNameList->push_back(path);
    ObjectHandle copy = scene::Instantiate(RefButton);
    GameObject& button = *copy;
    button.SetParent(RefContent, false);
    button.SetLocalScale({1, 1, 1});
    button.SetActive(true);
    // The path was just added, so size() - 1 is this button's zero-based place: at spacing 180 the
    // third button sits at x = 360. Late icons therefore go at the end, whatever their order in
    // the document.
    if (auto* rect = button.GetComponent<RectTransform>())
      rect->anchoredPosition.x = spacing * static_cast<float>(imageNameList->size() - 1);
    // The template must have its icon as child 0 and its label as child 1. A RawImage is found
    // here too, since it derives from Image.
    if (GameObject* icon = button.GetChild(0).get())
      if (auto* image = icon->GetComponent<Image>()) image->texture = texture;
    if (GameObject* label = button.GetChild(1).get())
      if (auto* text = label->GetComponent<Text>()) text->text = title;
    // Assigning the whole list discards bindings copied from the template. The component and
    // operation are named by strings, which must keep matching the OnClick below.
    if (auto* b = button.GetComponent<Button>())
      b->onClick = {EventBinding{gameObject(), "CrossPromotionAds", "OnClick", package}};
    if (GameObject* loading = RefLoading.get()) loading->SetActive(false);
  }
}

// Parameters are taken by value because the routine outlives the caller's local strings.
Routine CrossPromotionAds::DownloadIcon(std::string name, std::string path) {
  const std::string url = imageUrl + name + ".jpg";
  auto request = web::Get(url, {downloadTimeoutSeconds, promo::kIconMaxBytes});
  while (!request->isDone()) co_await wait::RealSeconds(kIconPollSeconds);
  // The entry is removed before the result is examined, so after a failure the next
  // ShowCrossPromoGames can start this icon again; nothing retries here.
  std::vector<Host> hosts = std::move(iconDownloads_[name]);
  iconDownloads_.erase(name);
  if (!request->succeeded()) {
    log::Error(request->error() + ", URL:" + url);
    co_return;
  }
  std::string error;
  // The body is decoded and written anew as JPEG, so an answer that is not an image never becomes
  // a cached icon.
  auto pixels = images::Decode(request->body(), &error);
  if (!pixels || !images::WriteJpeg(path, *pixels, 90, &error)) {
    log::Error("Cross promotion: icon " + promo::Printable(name) + ": " + error + ", URL:" + url);
    co_return;
  }
  for (const Host& h : hosts) DisplayAppIcon(h.placed, h.obj, h.button, h.content, h.loading);
}

// Works from the entries of the last ReadDocument, so one must have succeeded first. When two
// entries share a video name, the first one's address is used, as the path is then already in
// flight.
void CrossPromotionAds::StartDownloadingVideos() {
  if (!jsonData.Has("VideoPromotionDetails")) return;
  videoNameListFromJSON.clear();
  for (const VideoEntry& v : videos_) {
    if (!NameUsable(v.videoName, ".mp4", "video")) continue;
    const std::string path = videoPromotionPath + v.videoName + ".mp4";
    if (!Contains(videoNameListFromJSON, path)) videoNameListFromJSON.push_back(path);
    if (promo::FileExists(path) || Contains(videoDownloads_, path)) continue;
    videoDownloads_.push_back(path);
    StartRoutine(DownloadVideo(v.url, path));
  }
  if (!isJSONDownloaded) return;
  for (const std::string& gone :
       promo::DeleteStale(videoPromotionPath, ".mp4", videoNameListFromJSON))
    log::Info("Cross promotion: stale video deleted: " + gone);
}

Routine CrossPromotionAds::DownloadVideo(std::string url, std::string path) {
  auto request = web::Get(url, {kVideoTimeoutSeconds, promo::kVideoMaxBytes});
  while (!request->isDone()) co_await wait::NextFrame();
  // Cleared on success and failure alike, so a failed video can be requested again. No wait
  // separates this from the write, so no second download can slip in between.
  videoDownloads_.erase(std::remove(videoDownloads_.begin(), videoDownloads_.end(), path),
                        videoDownloads_.end());
  if (!request->succeeded()) {
    log::Error(request->error());
    co_return;
  }
  if (const std::string e = promo::WriteFileWhole(path, request->body()); !e.empty())
    log::Error("IOException while Json Write: " + e);
}

// Empty when the name is unusable or the video is not on disk, which includes one still
// downloading.
std::optional<std::string> CrossPromotionAds::GetPathToVideo(const std::string& name) const {
  if (!promo::FileNameProblem(name, ".mp4").empty()) return std::nullopt;
  std::string path = videoPromotionPath + name + ".mp4";
  if (!promo::FileExists(path)) return std::nullopt;
  return path;
}

void CrossPromotionAds::DestroyAll() {
  // An object turns up once for each of its components; the destroyed() test avoids destroying it
  // again.
  for (Component* c : scene::FindObjectsOfType<Component>()) {
    GameObject& o = c->object();
    if (o.CompareTag("prototype") && !o.destroyed()) scene::Destroy(o.handle());
  }
}

void CrossPromotionAds::OnClick(const std::string& packageName) {
  // The id comes from the downloaded document and is appended to the address as it stands, so
  // anything that is not a package id is refused here.
  if (!promo::IsPackageId(packageName)) {
    log::Error("Cross promotion: package id \"" + promo::Printable(packageName) +
               "\" refused, no store page opened");
    return;
  }
  OpenUrl("market://details?id=" + packageName);
}

void CrossPromotionAds::QuitApplication() {
  quitplugin::Exit();
}

}  // namespace pf
