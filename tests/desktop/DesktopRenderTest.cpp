// The desktop front end renders offscreen (SDL's offscreen driver over EGL, Mesa's software
// rasteriser here): screenshots are written next to the tests and sampled where the layout puts
// the interface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "DesktopTestScene.h"
#include "engine/backends/gl/GlFunctions.h"
#include "engine/backends/sdl/DesktopFrontend.h"
#include "engine/consent/ConsentService.h"
#include "engine/sim/ConsentSim.h"
#include "engine/system/PermissionService.h"
#include "platform/Log.h"
#include "platform/QuitPlugin.h"
#include "platform/Services.h"

namespace pf {
namespace {

using render::Image;

struct Rgb {
  int r, g, b;
};

Rgb PixelAtScreen(const Image& img, float x, float yUp) {
  int px = static_cast<int>(x);
  int py = img.height - 1 - static_cast<int>(yUp);
  const uint8_t* p = img.At(px, py);
  return {p[0], p[1], p[2]};
}

// Distinct colours among a coarse sample: a blank or single-colour frame has one or two.
size_t DistinctColours(const Image& img) {
  std::vector<uint32_t> seen;
  for (int y = 0; y < img.height; y += 7)
    for (int x = 0; x < img.width; x += 7) {
      const uint8_t* p = img.At(x, y);
      uint32_t key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
      if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
    }
  return seen.size();
}

std::filesystem::path ShotPath(const std::string& name) {
  std::filesystem::path dir = std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(dir);
  return dir / name;
}

class DesktopRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No display in CI: render into an invisible surface, and keep sound off any device.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    desktop::FrontendOptions o;
    o.width = 1280;
    o.height = 720;
    o.hidden = true;
    o.vsync = false;
    o.assetDir = PF_ASSET_DIR;
    if (!front.Open(w.world(), o)) {
      std::string why = log::Captured().empty() ? "unknown" : log::Captured().back().text;
      GTEST_SKIP() << "no OpenGL 3.3 context can be created here: " << why;
    }
  }

  test::TestWorld w;
  desktop::DesktopFrontend front;
};

TEST_F(DesktopRenderTest, RangeSceneShowsWorldAndInterfaceWhereTheLayoutPutsThem) {
  test::RangeScene scene = test::BuildRangeScene(w);
  for (int i = 0; i < 3; ++i) front.RenderFrame(1.0 / 60.0);
  std::optional<Image> img = front.ReadFrame();
  ASSERT_TRUE(img);
  ASSERT_TRUE(render::WritePng(ShotPath("range.png").string(), *img));
  EXPECT_GT(front.stats().meshesDrawn, 10);
  EXPECT_GT(DistinctColours(*img), 40u) << "the frame looks blank";

  // The fire button: red at the centre of its laid-out rect, bottom right.
  UiRect fire = ui::ScreenRect(scene.fireButton);
  EXPECT_NEAR(fire.x + fire.width, 1280 - 40, 1);
  Rgb inside = PixelAtScreen(*img, fire.x + 8, fire.y + 8);
  EXPECT_GT(inside.r, 180);
  EXPECT_LT(inside.g, 60);
  EXPECT_LT(inside.b, 60);
  // Just outside it the world shows, not red.
  Rgb outside = PixelAtScreen(*img, fire.x - 6, fire.y + 8);
  EXPECT_FALSE(outside.r > 180 && outside.g < 60);

  // The top bar darkens the sky under it; the sky just below the bar is lighter.
  UiRect bar = ui::ScreenRect(scene.topBar);
  Rgb underBar = PixelAtScreen(*img, 20, bar.y + bar.height * 0.5f);
  Rgb sky = PixelAtScreen(*img, 20, bar.y - 10);
  EXPECT_LT(underBar.r + underBar.g + underBar.b, sky.r + sky.g + sky.b - 150);
  EXPECT_GT(sky.b, sky.r) << "the sky takes the camera's background colour";

  // The score label puts light pixels inside its rect, on the dark bar.
  UiRect label = ui::ScreenRect(scene.scoreLabel);
  int bright = 0;
  for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + label.width); x += 2) {
    Rgb p = PixelAtScreen(*img, static_cast<float>(x), label.y + label.height * 0.5f);
    bright += p.r > 200 && p.g > 200 && p.b > 200;
  }
  EXPECT_GT(bright, 10);
}

TEST_F(DesktopRenderTest, ScopeFieldOfViewMagnifiesTheTargetAndResizeKeepsTheButtonAnchored) {
  test::RangeScene scene = test::BuildRangeScene(w);
  front.RenderFrame(1.0 / 60.0);
  std::optional<Image> wide = front.ReadFrame();
  ASSERT_TRUE(wide);
  // The centre pixel ring: count the board's yellow bull's-eye at two fields of view.
  auto yellow = [](const Image& img) {
    int n = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
      n += img.rgba[i] > 200 && img.rgba[i + 1] > 170 && img.rgba[i + 2] < 90;
    return n;
  };
  scene.camera->GetComponent<Camera>()->fieldOfView = 10;
  front.RenderFrame(1.0 / 60.0);
  std::optional<Image> zoomed = front.ReadFrame();
  ASSERT_TRUE(zoomed);
  ASSERT_TRUE(render::WritePng(ShotPath("range-scope.png").string(), *zoomed));
  EXPECT_GT(yellow(*zoomed), yellow(*wide) * 10);

  front.Resize(800, 600);
  EXPECT_EQ(Device().screenWidth, 800);
  front.RenderFrame(1.0 / 60.0);
  std::optional<Image> small = front.ReadFrame();
  ASSERT_TRUE(small);
  ASSERT_EQ(small->width, 800);
  UiRect fire = ui::ScreenRect(scene.fireButton);
  EXPECT_LT(fire.x + fire.width, 800);
  Rgb inside = PixelAtScreen(*small, fire.x + fire.width * 0.2f, fire.y + fire.height * 0.2f);
  EXPECT_GT(inside.r, 180);
  EXPECT_LT(inside.g, 60);
}

// A rifle on its own layer behind a wall: the view camera leaves the layer out, the gun camera
// draws only it; the gun camera's clear flags decide whether the wall's depth hides it.
TEST_F(DesktopRenderTest, CamerasDrawTheirLayersAndClearAsTheirFlagsSay) {
  constexpr int kRifleLayer = 8;
  ObjectHandle eye = w.Create("View");
  auto* view = eye->AddComponent<Camera>();
  view->backgroundColor = {0.3f, 0.5f, 0.9f, 1};
  view->cullingMask = ~(1 << kRifleLayer);
  ObjectHandle gunEye = w.Create("GunCamera");
  auto* gun = gunEye->AddComponent<Camera>();
  gun->depth = 1;
  gun->backgroundColor = {1, 0, 0, 1};
  gun->cullingMask = 1 << kRifleLayer;
  w.Create("Sun")->AddComponent<Light>()->intensity = 1;
  test::MeshObject(w, "Wall", "cube", {0, 0, 3}, {1, 1, 0.1f}, {0.8f, 0.8f, 0.8f});
  ObjectHandle rifle =
      test::MeshObject(w, "Rifle", "cube", {0, 0, 5}, {0.6f, 0.6f, 0.6f}, {0.1f, 0.9f, 0.1f});
  rifle->SetLayer(kRifleLayer);

  auto centreAndCorner = [&](int flags) {
    gun->clearFlags = flags;
    front.RenderFrame(1.0 / 60.0);
    std::optional<Image> img = front.ReadFrame();
    EXPECT_TRUE(img);
    if (!img) return std::pair<Rgb, Rgb>{};
    return std::pair{PixelAtScreen(*img, 640, 360), PixelAtScreen(*img, 20, 700)};
  };
  auto green = [](Rgb p) { return p.g > p.r + 60 && p.g > p.b + 60; };
  auto grey = [](Rgb p) {
    return std::abs(p.r - p.g) < 20 && std::abs(p.g - p.b) < 20 && p.r > 80;
  };

  auto [centre, corner] = centreAndCorner(CameraClearFlags::kDepth);
  EXPECT_TRUE(green(centre)) << "depth cleared: the rifle draws over the wall";
  EXPECT_GT(corner.b, corner.r + 40) << "depth only keeps the view's sky";
  std::tie(centre, corner) = centreAndCorner(CameraClearFlags::kNothing);
  EXPECT_TRUE(grey(centre)) << "depth kept: the wall in front hides the rifle";
  std::tie(centre, corner) = centreAndCorner(CameraClearFlags::kSolidColor);
  EXPECT_TRUE(green(centre));
  EXPECT_EQ(corner.r, 255) << "a solid clear paints the gun camera's own background";
  gun->SetEnabled(false);
  std::tie(centre, corner) = centreAndCorner(CameraClearFlags::kDepth);
  EXPECT_TRUE(grey(centre)) << "the view leaves the rifle's layer out";
}

// Counts the renderer's flushes and passes them on (or drops them, to draw a frame without).
int g_flushes = 0;
bool g_passFlushes = true;
PFNGLFLUSHPROC g_realFlush = nullptr;
void CountedFlush() {
  ++g_flushes;
  if (g_passFlushes) g_realFlush();
}

// The renderer hands the first large batches to the rasteriser early, once a frame: two cameras
// that would each do so flush once between them, and the frame is the picture drawn without it.
TEST_F(DesktopRenderTest, AFrameIsHandedOffEarlyOnceAndLooksTheSameWithout) {
  constexpr int kRifleLayer = 8;
  auto* view = w.Create("View")->AddComponent<Camera>();
  view->cullingMask = ~(1 << kRifleLayer);
  auto* gun = w.Create("GunCamera")->AddComponent<Camera>();
  gun->depth = 1;
  gun->clearFlags = CameraClearFlags::kDepth;
  gun->cullingMask = 1 << kRifleLayer;
  w.Create("Sun")->AddComponent<Light>()->intensity = 1;
  // For each camera, nearest first: a box, a row of large balls across the view, a post behind
  // them (three batches; the balls' holds enough of the screen and of the triangles).
  for (int layer : {0, kRifleLayer}) {
    const float z = layer == 0 ? 0.0f : 1.0f;
    test::MeshObject(w, "Box", "cube", {-0.6f, 0.2f, 2 + z}, {0.2f, 0.2f, 0.2f}, {0.9f, 0.3f, 0.2f})
        ->SetLayer(layer);
    for (float x : {-1.5f, -0.5f, 0.5f, 1.5f})
      test::MeshObject(w, "Ball", "sphere", {x, 0, 4 + z}, {2, 2, 2},
                       {0.7f, 0.7f, 0.75f - 0.1f * x})
          ->SetLayer(layer);
    test::MeshObject(w, "Post", "cylinder", {0, 0, 8 + z}, {0.2f, 3, 0.2f}, {0.3f, 0.6f, 0.2f})
        ->SetLayer(layer);
  }
  g_realFlush = gl::Flush;
  gl::Flush = CountedFlush;
  auto frame = [&] {
    g_flushes = 0;
    front.RenderFrame(1.0 / 60.0);
    return front.ReadFrame();
  };
  std::optional<Image> handedOff = frame();
  const int flushes = g_flushes;
  g_passFlushes = false;
  std::optional<Image> whole = frame();
  g_passFlushes = true;
  gl::Flush = g_realFlush;
  EXPECT_EQ(flushes, 1);
  ASSERT_TRUE(handedOff && whole);
  EXPECT_GT(DistinctColours(*whole), 4u) << "the shapes are drawn";
  EXPECT_TRUE(handedOff->rgba == whole->rgba);
}

// The consent form and then the permission dialog are drawn over the game while they wait for
// the player: a light panel at the centre of the screen, gone once answered.
TEST_F(DesktopRenderTest, SystemDialogsCoverTheGameWhileTheyWait) {
  test::BuildRangeScene(w);
  auto isPanel = [](Rgb p) { return p.r > 240 && p.g > 240 && p.b > 240; };
  auto centre = [&] {
    std::optional<Image> img = front.ReadFrame();
    EXPECT_TRUE(img);
    return img ? PixelAtScreen(*img, 870, 325) : Rgb{0, 0, 0};  // clear of text and buttons
  };
  front.RenderFrame(1.0 / 60.0);
  EXPECT_FALSE(isPanel(centre()));

  auto server = std::make_unique<ConsentSim>();
  server->settings().inEea = true;
  w.engine().consent().Install(std::move(server));
  consent::Update({}, {});
  front.RenderFrame(1.0 / 60.0);
  consent::FormHandle form;
  consent::LoadForm([&](consent::FormHandle f, std::optional<consent::FormError>) { form = f; });
  front.RenderFrame(1.0 / 60.0);
  ASSERT_TRUE(form);
  form->Show({});
  front.RenderFrame(1.0 / 60.0);
  Rgb shown = centre();
  ASSERT_TRUE(render::WritePng(ShotPath("consent-form.png").string(), *front.ReadFrame()));
  EXPECT_TRUE(isPanel(shown)) << shown.r << "," << shown.g << "," << shown.b;
  w.engine().consent().DismissForm();
  front.RenderFrame(1.0 / 60.0);
  EXPECT_FALSE(isPanel(centre()));

  w.engine().permissions().SetDefaultAnswer(PermissionAnswer::kAsk);
  permission::RequestUserPermission("android.permission.POST_NOTIFICATIONS", {});
  front.RenderFrame(1.0 / 60.0);
  EXPECT_TRUE(isPanel(centre()));
  w.engine().permissions().Answer(PermissionAnswer::kGranted);
  front.RenderFrame(1.0 / 60.0);
  EXPECT_FALSE(isPanel(centre()));
}

// The exit panel of the game has already asked the player; the window's quit plugin closes the
// game at once instead of asking a second time.
TEST_F(DesktopRenderTest, TheQuitPluginClosesTheWindowWithoutAskingAgain) {
  test::BuildRangeScene(w);
  front.RenderFrame(1.0 / 60.0);
  ASSERT_FALSE(app::quitRequested());
  quitplugin::Exit();
  EXPECT_TRUE(app::quitRequested());
  EXPECT_EQ(quitplugin::Captured(), (std::vector<std::string>{"Instance", "AN_Exit"}));
}

}  // namespace
}  // namespace pf
