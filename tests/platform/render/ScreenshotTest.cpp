// The built game, run under a virtual X server, draws real frames: the driving scene's picture
// is the window's size and shows both the sky and the town's ground, not a blank screen.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/GameFixture.h"

namespace {

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

struct Picture {
  int width = 0;
  int height = 0;
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba{nullptr, stbi_image_free};

  const stbi_uc* At(int x, int y) const {
    return rgba.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                            4;
  }
};

Picture Load(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  picture.rgba.reset(
      stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4));
  return picture;
}

bool IsSky(const stbi_uc* p) {
  return p[2] > p[0] + 25 && p[2] > 150;
}

// The town's untinted ground and buildings: shades of grey.
bool IsGrey(const stbi_uc* p) {
  return std::abs(p[0] - p[1]) < 16 && std::abs(p[1] - p[2]) < 24;
}

TEST(ScreenshotTest, TheDayScenesThirtiethFrameShowsSkyAndGround) {
  if (!OnPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not on PATH (Debian package xvfb; scripts/install-deps.sh "
                    "installs it): the window cannot be tested";
  }
  const busline::testsupport::TempFolder folder;
  const std::filesystem::path shot = folder.path() / "day.png";
  // In the sanitizer build, the GL driver and D-Bus leave allocations behind in libraries that
  // SDL unloads before LeakSanitizer could name them; every other check stays on.
  const std::string command =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" "
      "xvfb-run -a -s \"-screen 0 1280x720x24\" \"" BUSLINE_EXECUTABLE
      "\" --scene DayScene --screenshot \"" +
      shot.string() + "\" --frames 30 --data-dir \"" + (folder.path() / "data").string() +
      "\" > \"" + (folder.path() / "log.txt").string() + "\" 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see the run's output in " << command;

  const Picture picture = Load(shot);
  ASSERT_TRUE(picture.rgba) << "no readable PNG at " << shot;
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 720);
  std::set<std::uint32_t> colours;
  int sky = 0;
  int ground = 0;
  for (int y = 0; y < picture.height; y += 4) {
    for (int x = 0; x < picture.width; x += 4) {
      const stbi_uc* p = picture.At(x, y);
      colours.insert(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
      sky += y < picture.height / 3 && IsSky(p) ? 1 : 0;
      ground += y > picture.height / 2 && IsGrey(p) ? 1 : 0;
    }
  }
  const int samplesPerThird = (picture.width / 4) * (picture.height / 12);
  EXPECT_GT(colours.size(), 50u) << "a drawn frame has gradients and shading";
  EXPECT_GT(sky, samplesPerThird / 4) << "the top of the picture shows the sky";
  EXPECT_GT(ground, samplesPerThird / 4) << "the lower half shows the ground";
}

}  // namespace

namespace {

TEST(ScreenshotTest, FlagsThatCannotGoTogetherAreRefusedBeforeAnyWindowOpens) {
  const busline::testsupport::TempFolder folder;
  const std::filesystem::path log = folder.path() / "log.txt";
  const std::string shot = (folder.path() / "x.png").string();
  const std::vector<std::pair<std::string, std::string>> refused{
      {"--frames 3", "--screenshot"},
      {"--headless --screenshot " + shot, "--headless"},
      {"--screenshot " + shot + " --frames 0", "--frames"}};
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
