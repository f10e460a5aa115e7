// The resolution table of small low-memory phones, and the cases that keep the resolution.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "menu/DeviceCheck.h"
#include "platform/Analytics.h"
#include "platform/Device.h"

namespace pf {
namespace {

struct DeviceCase {
  const char* name;
  int width, height;
  float dpi;
  int memoryMB;
  const char* platform;
  bool reports;             // "Device_Screen_Size" is logged
  int newWidth, newHeight;  // 0: unchanged
};

class DeviceCheckTest : public ::testing::TestWithParam<DeviceCase> {};

// 5.0-inch phones have 4.36 x 2.45 in at the aspect 16:9; the dpi keeps every phone near 5 in.
TEST_P(DeviceCheckTest, ResolutionTable) {
  const DeviceCase& c = GetParam();
  test::TestWorld w;
  analytics::ClearCaptured();
  DeviceFacts& d = Device();
  d.screenWidth = c.width;
  d.screenHeight = c.height;
  d.dpi = c.dpi;
  d.systemMemoryMB = c.memoryMB;
  d.platform = c.platform;
  d.fullScreen = false;
  ObjectHandle o = w.Create("deviceCheck");
  auto* check = w.Add<DeviceCheck>(o);

  EXPECT_EQ(check->deviceMemNeeded, 2048);
  EXPECT_EQ(check->deviceMem, c.memoryMB);
  EXPECT_EQ(check->instance.get(), check);
  EXPECT_EQ(o->sceneIndex(), -1) << "survives scene loads";
  const int expectW = c.newWidth ? c.newWidth : c.width;
  const int expectH = c.newHeight ? c.newHeight : c.height;
  EXPECT_EQ(d.screenWidth, expectW);
  EXPECT_EQ(d.screenHeight, expectH);
  EXPECT_EQ(d.fullScreen, c.newWidth != 0);
  if (c.reports) {
    ASSERT_EQ(analytics::Captured().size(), 1u);
    const analytics::Event& e = analytics::Captured()[0];
    EXPECT_EQ(e.name, "Device_Screen_Size");
    ASSERT_EQ(e.params.size(), 1u);
    EXPECT_EQ(e.params[0].name, "Screen");
    const double inches = std::get<double>(e.params[0].value);
    EXPECT_DOUBLE_EQ(inches, DeviceCheck::ScreenInches(c.width, c.height, c.dpi));
  } else {
    EXPECT_TRUE(analytics::Captured().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Phones, DeviceCheckTest,
    ::testing::Values(
        // 2000 x 1000 at 447 dpi: a 5.0-inch screen with aspect 2.0.
        DeviceCase{"Aspect2_0", 2000, 1000, 447.2f, 1536, "Android", true, 960, 540},
        DeviceCase{"Aspect16_9", 1920, 1080, 440.6f, 1536, "Android", true, 960, 540},
        // 1770 / 1000 in single precision is just below 1.77.
        DeviceCase{"Aspect1_77InFloat", 1770, 1000, 406.6f, 1536, "Android", true, 800, 480},
        DeviceCase{"Aspect1_7", 1700, 1000, 394.5f, 1536, "Android", true, 800, 480},
        DeviceCase{"Aspect1_666", 1666, 1000, 388.6f, 1536, "Android", true, 800, 480},
        DeviceCase{"Aspect1_6", 1600, 1000, 377.4f, 1536, "Android", true, 480, 320},
        DeviceCase{"Aspect1_5", 1500, 1000, 360.6f, 1536, "Android", true, 480, 320},
        DeviceCase{"Aspect1_33", 1330, 1000, 332.8f, 1536, "Android", true, 0, 0},
        // 2000 x 1000 at 320 dpi is 6.99 in: reported, left alone.
        DeviceCase{"Tablet7Inch", 2000, 1000, 320.0f, 1536, "Android", true, 0, 0},
        DeviceCase{"EnoughMemory", 2000, 1000, 447.2f, 2048, "Android", false, 0, 0},
        DeviceCase{"NotAndroid", 2000, 1000, 447.2f, 1536, "Linux", false, 0, 0},
        // A device that reports no dpi: no infinite size reported, resolution kept.
        DeviceCase{"UnknownDpi", 2000, 1000, 0.0f, 1536, "Android", false, 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DeviceCheckTableTest, AspectBoundaries) {
  struct Case {
    double aspect;
    std::optional<DeviceCheck::Resolution> r;
  };
  const Case cases[] = {
      {1.77, DeviceCheck::Resolution{960, 540}},  {1.7699, DeviceCheck::Resolution{800, 480}},
      {1.666, DeviceCheck::Resolution{800, 480}}, {1.6659, DeviceCheck::Resolution{480, 320}},
      {1.5, DeviceCheck::Resolution{480, 320}},   {1.4999, std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(DeviceCheck::ResolutionForAspect(c.aspect), c.r) << c.aspect;
}

}  // namespace
}  // namespace pf
