// Real frames of the driving scenes under a virtual X server: the night town is dark but its
// street lamps throw bright pools, and once a ride is under way the HUD's minimap shows the
// town from above with the GPS route on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "WindowShot.h"

namespace busline {
namespace {

using testsupport::Picture;

float Luminance(const unsigned char* p) {
  return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
}

// One run per scene, shared by the tests below and by their processes: each run takes some
// seconds under llvmpipe.
class NightAndMinimapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::OnPath("xvfb-run")) {
      GTEST_SKIP() << "xvfb-run is not on PATH (Debian package xvfb; scripts/install-deps.sh "
                      "installs it): the window cannot be tested";
    }
  }

  static Picture ShotOf(const std::string& scene) {
    std::filesystem::path log;
    Picture picture =
        testsupport::SharedShot(scene, "--scene " + scene + " --autoplay --frames 520", log);
    EXPECT_TRUE(picture.rgba) << "no picture from " << scene << ", see " << log;
    return picture;
  }

  static float MeanLuminance(const Picture& picture) {
    double sum = 0.0;
    int samples = 0;
    for (int y = 0; y < picture.height; y += 4) {
      for (int x = 0; x < picture.width; x += 4) {
        sum += Luminance(picture.At(x, y));
        ++samples;
      }
    }
    return static_cast<float>(sum / samples);
  }
};

TEST_F(NightAndMinimapTest, TheNightTownIsDarkButItsLampsThrowBrightPools) {
  const Picture day = ShotOf("DayScene");
  const Picture night = ShotOf("NightScene");
  ASSERT_TRUE(day.rgba && night.rgba);
  EXPECT_LT(MeanLuminance(night), 0.5f * MeanLuminance(day));
  // Warm, bright pixels in the 3D view (above the HUD's bottom strip): lamp pools and bulbs.
  int warm = 0;
  for (int y = 0; y < night.height * 3 / 4; y += 2) {
    for (int x = 300; x < night.width; x += 2) {
      const unsigned char* p = night.At(x, y);
      warm += Luminance(p) > 70.0f && p[0] > p[2] + 25 ? 1 : 0;
    }
  }
  EXPECT_GT(warm, 300) << "lamp light on the road and the walls";
}

TEST_F(NightAndMinimapTest, TheMinimapShowsTheRouteOnceARideIsUnderWay) {
  const testsupport::PixelRect map = testsupport::HudOnScreen::At1280x720().minimap;
  ASSERT_GT(map.width, 50);
  for (const char* scene : {"DayScene", "NightScene"}) {
    const Picture picture = ShotOf(scene);
    ASSERT_TRUE(picture.rgba) << scene;
    int route = 0;
    int other = 0;
    for (int y = map.top; y < map.top + map.height; ++y) {
      for (int x = map.left; x < map.left + map.width; ++x) {
        (testsupport::Shows(picture.At(x, y), testsupport::kRouteColor) ? route : other) += 1;
      }
    }
    EXPECT_GT(route, map.width / 2) << scene << ": the route's blue on the minimap";
    EXPECT_GT(other, route) << scene << ": the town around it";
  }
}

}  // namespace
}  // namespace busline
