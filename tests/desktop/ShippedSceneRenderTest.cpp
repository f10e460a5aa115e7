// The shipped scenes drawn offscreen: the main menu and a level. Each screenshot goes next to the
// tests; the frame must not be blank and the topmost plain panel of the scene's interface must
// show its colour where its layout puts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "autoplay/PlayReport.h"
#include "engine/backends/null/MemoryPreferences.h"
#include "engine/backends/sdl/DesktopFrontend.h"
#include "engine/scenefile/SceneLoader.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "weapon/Gun.h"

namespace pf {
namespace {

// A hidden window over the shipped assets: an invisible surface where there is no display, and
// sound kept off any device.
desktop::FrontendOptions HiddenWindow() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  desktop::FrontendOptions o;
  o.hidden = true;
  o.vsync = false;
  o.assetDir = PF_ASSET_DIR;
  return o;
}

struct SceneCase {
  const char* name;
  int buildIndex;
};

class ShippedSceneRenderTest : public ::testing::TestWithParam<SceneCase> {};

// The colour an image shows at its centre: its tint times its sprite there (a sprite that is
// neither drawn in code nor a file draws white). None when the centre is see-through or the
// picture comes from a file.
std::optional<Color> CentreColour(const ui::DrawItem& d) {
  if (!d.texture.empty()) return std::nullopt;
  Color c = d.color;
  if (d.sprite.empty()) return c;
  std::error_code ec;
  if (std::filesystem::exists(std::string(PF_ASSET_DIR) + "/textures/" + d.sprite + ".png", ec))
    return std::nullopt;
  std::optional<render::Image> sprite = render::GenerateTexture(d.sprite);
  if (!sprite) return c;
  const uint8_t* p = sprite->At(sprite->width / 2, sprite->height / 2);
  if (p[3] < 250) return std::nullopt;
  return Color{c.r * p[0] / 255.0f, c.g * p[1] / 255.0f, c.b * p[2] / 255.0f, 1};
}

// The topmost image the test can check: nearly opaque, unfilled, on screen, with a known colour
// at its centre, and a point inside it (its centre, else one of a grid well clear of its rounded
// corners) not covered by anything drawn after it.
struct Checkable {
  ui::DrawItem item;
  Color colour;
  Vec2 at;
};
std::optional<Checkable> CheckablePanel(const std::vector<ui::DrawItem>& items) {
  for (size_t i = items.size(); i-- > 0;) {
    const ui::DrawItem& d = items[i];
    // Nearly opaque is enough: what shows through 5 % moves a channel by at most 13 of 255.
    if (d.kind != ui::DrawItem::Kind::kImage || d.color.a < 0.95f || d.fillAmount < 1) continue;
    if (d.renderMode == RenderMode::kWorldSpace || d.rect.width < 8 || d.rect.height < 8) continue;
    std::optional<Color> colour = CentreColour(d);
    if (!colour) continue;
    std::vector<Vec2> points{d.rect.center()};
    for (float fy : {0.25f, 0.5f, 0.75f})
      for (float fx : {0.25f, 0.5f, 0.75f})
        points.push_back({d.rect.x + d.rect.width * fx, d.rect.y + d.rect.height * fy});
    for (Vec2 c : points) {
      if (c.x < 0 || c.y < 0 || c.x >= 1280 || c.y >= 720) continue;
      bool covered = false;
      for (size_t j = i + 1; j < items.size(); ++j) covered = covered || items[j].rect.Contains(c);
      if (!covered) return Checkable{d, *colour, c};
    }
  }
  return std::nullopt;
}

TEST_P(ShippedSceneRenderTest, RendersWithItsInterfaceInPlace) {
  test::TestWorld w;
  ASSERT_GT(RegisterSceneFiles(w.world(), PF_ASSET_DIR), 0);
  desktop::DesktopFrontend front;
  if (!front.Open(w.world(), HiddenWindow()))
    GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
  ASSERT_TRUE(w->LoadNow(GetParam().buildIndex));
  for (int i = 0; i < 10; ++i) front.RenderFrame(1.0 / 60.0);
  std::optional<render::Image> img = front.ReadFrame();
  ASSERT_TRUE(img);
  std::filesystem::create_directories("screenshots");
  ASSERT_TRUE(render::WritePng("screenshots/" + std::string(GetParam().name) + ".png", *img));

  std::vector<ui::DrawItem> items = ui::CollectDrawItems();
  if (items.empty() && front.stats().meshesDrawn == 0)
    GTEST_SKIP() << GetParam().name << " holds nothing to draw yet (no interface, no meshes)";
  // Not blank: the top-left and the middle of the frame differ, or the scene drew meshes.
  const uint8_t* a = img->At(2, 2);
  const uint8_t* b = img->At(img->width / 2, img->height / 2);
  bool differs = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
  EXPECT_TRUE(differs || front.stats().meshesDrawn > 0) << "the frame looks blank";

  std::optional<Checkable> panel = CheckablePanel(items);
  if (!panel) GTEST_SKIP() << GetParam().name << " has no plain opaque panel to sample yet";
  const Vec2 c = panel->at;
  const uint8_t* p = img->At(static_cast<int>(c.x), img->height - 1 - static_cast<int>(c.y));
  auto near = [](uint8_t got, float want) { return std::abs(got - want * 255.0f) < 40.0f; };
  SCOPED_TRACE(panel->item.object->Path());
  EXPECT_TRUE(near(p[0], panel->colour.r) && near(p[1], panel->colour.g) &&
              near(p[2], panel->colour.b))
      << panel->item.object->Path() << " at (" << c.x << ", " << c.y << ") shows " << int(p[0])
      << "," << int(p[1]) << "," << int(p[2]) << " instead of its colour";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedSceneRenderTest,
                         ::testing::Values(SceneCase{"main-menu", 0},
                                           SceneCase{"level-open-ground", 2},
                                           SceneCase{"level-city-night", 5}),
                         [](const auto& row) {
                           return std::string(row.param.name == std::string("main-menu")
                                                  ? "MainMenu"
                                              : row.param.buildIndex == 2 ? "OpenGroundLevel"
                                                                          : "CityNightLevel");
                         });

}  // namespace
}  // namespace pf

namespace pf {
namespace {

// The level's scope: black past a round lens on a wide screen, the world inside it, the reticle's
// thick post across the middle, and no crosshair while it is open.
TEST(ShippedScopeRenderTest, TheOpenScopeIsARoundLensWithItsReticle) {
  test::TestWorld w;
  w->SetPreferences(std::make_unique<MemoryPreferences>());
  ASSERT_GT(RegisterSceneFiles(w.world(), PF_ASSET_DIR), 0);
  desktop::DesktopFrontend front;
  if (!front.Open(w.world(), HiddenWindow()))
    GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
  ASSERT_TRUE(w->LoadNow(2));
  for (int i = 0; i < 3; ++i) front.RenderFrame(1.0 / 60.0);
  auto crosshairs = [&] {
    int n = 0;
    for (const GuiDrawCommand& c : w->guiCommands()) n += c.texture == "crosshair";
    return n;
  };
  ObjectHandle popup = scene::FindIncludingInactive("Canvas/LevelPopup");
  if (popup.valid()) popup->SetActive(false);
  front.RenderFrame(1.0 / 60.0);
  EXPECT_EQ(crosshairs(), 1) << "the crosshair shows while the scope is closed";

  ObjectHandle gun = scene::FindIncludingInactive("Player/FPSCamera/Gun");
  ASSERT_TRUE(gun.valid());
  gun->GetComponent<Gun>()->Zooming = true;
  for (int i = 0; i < 3; ++i) front.RenderFrame(1.0 / 60.0);
  EXPECT_EQ(crosshairs(), 0);
  std::optional<render::Image> img = front.ReadFrame();
  ASSERT_TRUE(img);
  auto sum = [&](int x, int y) {
    const uint8_t* p = img->At(x, y);
    return p[0] + p[1] + p[2];
  };
  const int cx = img->width / 2, cy = img->height / 2;
  EXPECT_LT(sum(cx - img->height * 3 / 4, cy), 10) << "black beside the lens";
  EXPECT_LT(sum(cx - img->height / 3, cy), 60) << "the reticle's post";
  EXPECT_GT(sum(cx - img->height / 6, cy + img->height / 6), 150) << "the world in the lens";
}

}  // namespace
}  // namespace pf

namespace pf {
namespace {

// An offscreen surface's swap returns at once: the frames a threaded software driver has not drawn
// yet must not collect behind it (the main menu once grew the process by about 10 MB a frame).
// Sanitizer builds keep freed memory for a while, hence the wide margin.
TEST(ShippedScenePresentTest, FramesDoNotPileUpWhenTheSwapDoesNotWait) {
  test::TestWorld w;
  ASSERT_GT(RegisterSceneFiles(w.world(), PF_ASSET_DIR), 0);
  desktop::DesktopFrontend front;
  if (!front.Open(w.world(), HiddenWindow()))
    GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
  ASSERT_TRUE(w->LoadNow(0));
  auto frames = [&front](int n) {
    for (int i = 0; i < n; ++i) {
      front.RenderFrame(1.0 / 60.0);
      front.Present();
    }
  };
  frames(20);
  const long before = autoplay::ResidentKB();
  ASSERT_GT(before, 0);
  frames(300);
  EXPECT_LT(autoplay::ResidentKB() - before, 300 * 1024) << "frames collect behind the swap";
}

// The window keeps freed memory in the process for its frames' sake; what a scene's loading used
// once goes back to the system after the scene's first frame. (The sanitizers' allocators hold
// freed memory their own way.)
TEST(ShippedScenePresentTest, WhatALoadFreedGoesBackAfterTheScenesFirstFrame) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's allocator keeps freed memory";
#endif
  test::TestWorld w;
  ASSERT_GT(RegisterSceneFiles(w.world(), PF_ASSET_DIR), 0);
  desktop::DesktopFrontend front;
  if (!front.Open(w.world(), HiddenWindow()))
    GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
  auto frames = [&front](int n) {
    for (int i = 0; i < n; ++i) {
      front.RenderFrame(1.0 / 60.0);
      front.Present();
    }
  };
  ASSERT_TRUE(w->LoadNow(0));
  frames(5);
  const long base = autoplay::ResidentKB();
  // What a load might use once: 24 MB in blocks the C library takes from its own heap.
  constexpr size_t kBlock = 64 * 1024, kBlocks = 384;
  {
    std::vector<std::unique_ptr<char[]>> used;
    for (size_t i = 0; i < kBlocks; ++i) {
      used.emplace_back(new char[kBlock]);
      std::memset(used.back().get(), 1, kBlock);
    }
  }
  const long freed = autoplay::ResidentKB();
  if (freed - base < 16 * 1024) GTEST_SKIP() << "the C library handed the memory back at once";
  frames(3);
  EXPECT_GT(autoplay::ResidentKB() - base, 16 * 1024) << "handed back without a load";
  ASSERT_TRUE(w->LoadNow(0));
  frames(1);
  EXPECT_LT(autoplay::ResidentKB() - base, 8 * 1024) << "still held after the load's first frame";
}

}  // namespace
}  // namespace pf
