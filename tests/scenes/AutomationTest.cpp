// A scene driven and inspected from the command line, as a script or a bug report does it:
// `--press` presses controls in turn as soon as a tap could, `--dump-scene` writes every object
// when the run ends. The same in the window: platform/app/AutomationInWindowTest.cpp.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/AutomationFixture.h"

namespace busline {
namespace {

class AutomationTest : public testsupport::AutomationFixture {
 protected:
  // The open world for `seconds` of game time; the autopilot walks the driver into the bus
  // within about 6, which brings up the driving HUD. A paused run ends on unscaled time (four
  // times as long and 10 s more), so the runs are kept short.
  Outcome Drive(const Presses& presses, int seconds = 8) const {
    return Busline("--headless --scene DayScene --autoplay --seconds " + std::to_string(seconds) +
                   " " + Pressing(presses));
  }
};

TEST_F(AutomationTest, PressesASequenceThroughTheSceneAndTheDumpShowsWhereItLeftOff) {
  const struct {
    Presses presses;
    int seconds;
    bool paused;
    const char* printed;  // what the run shows of the way there
  } cases[] = {
      {{"DayScene/HUD/Pause"}, 8, true, "pressed \"DayScene/HUD/Pause\""},
      {{"DayScene/HUD/Pause", "DayScene/Pause/Resume"},
       8,
       false,
       "pressed \"DayScene/Pause/Resume\""},
      // Restarting loads the scene anew; the list goes on in the new one.
      {{"DayScene/HUD/Pause", "DayScene/Pause/Restart", "DayScene/HUD/Pause",
        "DayScene/Pause/Resume"},
       16,
       false,
       "analytics [\"DayScene\",\"_Ride_0\",\"Restart\"]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.presses.back() + " after " + std::to_string(c.presses.size() - 1));
    const Outcome run = Drive(c.presses, c.seconds);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE((run.out + run.err).find(c.printed), std::string::npos) << run.out << run.err;
    ExpectPaused(c.paused);
  }
}

TEST_F(AutomationTest, AControlNeverPressableEndsTheRunNamingItAndThosePressableAtTheEnd) {
  // Once paused, the HUD's pause button lies under the pause panel.
  const Outcome run = Drive({"DayScene/HUD/Pause", "DayScene/HUD/Pause"});
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_NE(run.err.find("the control \"DayScene/HUD/Pause\" never became pressable; pressable "
                         "at the end: DayScene/Pause/Resume, DayScene/Pause/Home, "
                         "DayScene/Pause/Restart\n"),
            std::string::npos)
      << run.err;
  ExpectPaused(true);  // the dump is written all the same
}

TEST_F(AutomationTest, ADumpThatCannotBeWrittenEndsTheRunWithItsOwnCode) {
  const auto missing = folder.path() / "missing" / "scene.json";
  const Outcome unwritten = Busline("--headless --scene DayScene --dump-scene " + missing.string());
  EXPECT_EQ(unwritten.exitCode, 8);
  EXPECT_NE(unwritten.err.find("cannot write the scene dump \"" + missing.string() + "\""),
            std::string::npos)
      << unwritten.err;
  const Outcome folderGiven = Busline("--headless --dump-scene " + folder.path().string());
  EXPECT_NE(folderGiven.exitCode, 0);
  EXPECT_NE(folderGiven.err.find("--dump-scene"), std::string::npos) << folderGiven.err;
}

}  // namespace
}  // namespace busline
