// The built game, run under a virtual X server, draws real frames: the driving scene's picture
// is the window's size and shows both the sky and the town's ground at every graphics preset;
// the boarding cut scene shows the HUD and the GPS route; flags that cannot go together are
// refused before any window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "WindowShot.h"
#include "support/GameFixture.h"
#include "uikit/Look.h"

namespace busline {
namespace {

using testsupport::Picture;

bool IsSky(const stbi_uc* p) {
  return p[2] > p[0] + 25 && p[2] > 150;
}

// The town's untinted ground and buildings: shades of grey.
bool IsGrey(const stbi_uc* p) {
  return std::abs(p[0] - p[1]) < 16 && std::abs(p[1] - p[2]) < 24;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::OnPath("xvfb-run")) {
      GTEST_SKIP() << "xvfb-run is not on PATH (Debian package xvfb; scripts/install-deps.sh "
                      "installs it): the window cannot be tested";
    }
  }

  // Runs the game with `flags` and loads the picture it wrote.
  Picture Shoot(const std::string& flags) {
    const std::filesystem::path shot = folder.path() / "shot.png";
    const std::filesystem::path log = folder.path() / "log.txt";
    const std::string withData =
        flags + " --data-dir \"" + (folder.path() / "data").string() + "\"";
    EXPECT_EQ(testsupport::RunInWindow(withData, shot, log), 0)
        << "see the run's output in " << log;
    Picture picture = Picture::Load(shot);
    EXPECT_TRUE(picture.rgba) << "no readable PNG at " << shot;
    return picture;
  }

  static std::size_t Colours(const Picture& picture) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height; y += 4) {
      for (int x = 0; x < picture.width; x += 4) {
        const stbi_uc* p = picture.At(x, y);
        colours.insert(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
      }
    }
    return colours.size();
  }

  // The share of the pixels of `area` that show `color`.
  static float Share(const Picture& picture, const testsupport::PixelRect& area, glm::vec4 color) {
    int shown = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
      for (int x = area.left; x < area.left + area.width; ++x) {
        shown += testsupport::Shows(picture.At(x, y), color) ? 1 : 0;
      }
    }
    return static_cast<float>(shown) / static_cast<float>(std::max(area.width * area.height, 1));
  }

  const testsupport::TempFolder folder;
};

// At every preset: drawn straight into the window (high) and filtered up from below its
// resolution (medium, low), the picture is the window's size.
TEST_F(ScreenshotTest, TheDayScenesThirtiethFrameShowsSkyAndGroundAtEveryPreset) {
  for (const char* preset : {"low", "medium", "high"}) {
    SCOPED_TRACE(preset);
    std::filesystem::create_directories(folder.path() / "data");
    std::ofstream(folder.path() / "data" / "graphics.json") << R"({"preset": ")" << preset << "\"}";
    const Picture picture = Shoot("--scene DayScene --frames 30");
    ASSERT_TRUE(picture.rgba);
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    int sky = 0;
    int ground = 0;
    for (int y = 0; y < picture.height; y += 4) {
      for (int x = 0; x < picture.width; x += 4) {
        const stbi_uc* p = picture.At(x, y);
        sky += y < picture.height / 3 && IsSky(p) ? 1 : 0;
        ground += y > picture.height / 2 && IsGrey(p) ? 1 : 0;
      }
    }
    const int samplesPerThird = (picture.width / 4) * (picture.height / 12);
    EXPECT_GT(Colours(picture), 50u) << "a drawn frame has gradients and shading";
    EXPECT_GT(sky, samplesPerThird / 4) << "the top of the picture shows the sky";
    EXPECT_GT(ground, samplesPerThird / 4) << "the lower half shows the ground";
  }
}

TEST_F(ScreenshotTest, TheBoardingCutSceneShowsTheHudAndTheRoute) {
  // Two and a half seconds into the cut scene: the fade is over and the passenger walks in.
  const Picture picture =
      Shoot("--scene DayScene --autoplay --screenshot-camera CutSceneCamEnter --frames 150");
  ASSERT_TRUE(picture.rgba);
  EXPECT_GT(Colours(picture), 50u) << "not a blank or faded-out frame";
  const testsupport::PixelRect whole{0, 0, picture.width, picture.height};
  EXPECT_GT(Share(picture, whole, testsupport::kRouteColor), 0.005f)
      << "the GPS route on the road beside the bus";
  const testsupport::HudOnScreen hud = testsupport::HudOnScreen::At1280x720();
  EXPECT_GT(Share(picture, hud.fuelGauge, hud.fuelColor), 0.5f)
      << "the HUD's fuel gauge, nearly full at the first pickup";
}

// A first start shows the ad kit's privacy card over the splash; the menu shows its Play button.
TEST_F(ScreenshotTest, AFirstStartAsksForPrivacyAndTheMenuDrawsItsPanel) {
  const Picture splash = Shoot("--frames 10");
  ASSERT_TRUE(splash.rgba);
  // The card's Accept button sits at the centre, a fifth of the height up from the bottom.
  EXPECT_GT(Share(splash, {520, 560, 80, 30}, {0.25f, 0.45f, 0.8f, 1.0f}), 0.9f);

  const Picture menu = Shoot("--scene Main --frames 10");
  ASSERT_TRUE(menu.rgba);
  // The green Play button, beside its caption, 10 units above the centre.
  EXPECT_GT(Share(menu, {470, 320, 80, 60}, Look::kGo), 0.9f);
  EXPECT_GT(Colours(menu), 20u);
}

TEST(ScreenshotFlagsTest, FlagsThatCannotGoTogetherAreRefusedBeforeAnyWindowOpens) {
  const testsupport::TempFolder folder;
  const std::filesystem::path log = folder.path() / "log.txt";
  const std::string shot = (folder.path() / "x.png").string();
  const std::vector<std::pair<std::string, std::string>> refused{
      {"--frames 3", "--screenshot"},
      {"--screenshot-camera CutSceneCamEnter", "--screenshot"},
      {"--headless --screenshot " + shot, "--headless"},
      {"--screenshot " + shot + " --frames 0", "--frames"},
      {"--headless --fps 30", "--headless"},
      {"--fps -1", "--fps"}};
  for (const auto& [flags, named] : refused) {
    const std::string command =
        "\"" BUSLINE_EXECUTABLE "\" " + flags + " > \"" + log.string() + "\" 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0) << flags;
    std::ifstream in(log);
    const std::string output{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(output.find(named), std::string::npos) << flags << ": " << output;
  }
  EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace busline
