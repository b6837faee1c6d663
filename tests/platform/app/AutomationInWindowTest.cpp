// The command line's presses and scene dump in the window, as in a headless run.
#include <gtest/gtest.h>

#include "platform/app/GraphicsFile.h"
#include "platform/render/WindowShot.h"
#include "support/AutomationFixture.h"

namespace busline {
namespace {

class AutomationInWindowTest : public testsupport::AutomationFixture {};

// The window runs the frames of a screenshot at a fixed frame time, so the HUD is up by then.
// There the pause shows the desktop ad kit's interstitial over the pause panel.
TEST_F(AutomationInWindowTest, PressesAndDumpsUntilTheScreenshotIsTaken) {
  if (!testsupport::OnPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  const auto log = folder.path() / "log.txt";
  const std::string flags = "--scene DayScene --autoplay --frames 420 --data-dir " +
                            dataDir().string() + " " +
                            Pressing({"DayScene/HUD/Pause", "Ads/Interstitial/Close"});
  EXPECT_EQ(testsupport::RunInWindow(flags, folder.path() / "shot.png", log), 0) << Read(log);
  ExpectPaused(true);
}

// In the window the app hands a preset chosen in the menu's settings to the renderer at once and
// keeps it in the data folder for the next start.
TEST_F(AutomationInWindowTest, APresetChosenInTheSettingsIsDrawnAndKept) {
  if (!testsupport::OnPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  const auto log = folder.path() / "log.txt";
  const std::string flags = "--scene Main --frames 30 --data-dir " + dataDir().string() + " " +
                            Pressing({"Main/mainMenu/Settings", "Main/settings/Graphics/High"});
  ASSERT_EQ(testsupport::RunInWindow(flags, folder.path() / "shot.png", log), 0) << Read(log);
  EXPECT_NE(Read(log).find("graphics: the \"high\" preset, the 3D view at 100 %"),
            std::string::npos)
      << Read(log);
  EXPECT_EQ(platform::GraphicsFile::Load(dataDir() / platform::GraphicsFile::kFileName).preset,
            platform::GraphicsQuality::Preset::High);
  EXPECT_TRUE(Dumped("Main/settings/Graphics/HighChosen")["active"]);
  EXPECT_FALSE(Dumped("Main/settings/Graphics/LowChosen")["active"]);
}

}  // namespace
}  // namespace busline
