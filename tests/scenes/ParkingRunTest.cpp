// `busline --headless --scene Parking --autoplay --rides N` as the real executable: the autopilot
// parks level after level while every mode is open, and plays on through the menu before that.
#include <gtest/gtest.h>

#include <string>

#include "support/ExecutableTest.h"

namespace busline {
namespace {

class ParkingRunTest : public testsupport::ExecutableTest {
 protected:
  static int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  }
};

TEST_F(ParkingRunTest, TheAutopilotParksLevelAfterLevelOnceEveryModeIsOpen) {
  ASSERT_EQ(Busline("prefs set CompletedRides 1").exitCode, 0);
  const Outcome run = Busline("--headless --scene Parking --bus 3 --autoplay --rides 3 --seed 5");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("analytics [\"Parking_Ride_1_Start\"]"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("analytics [\"Parking_Ride_3_Start\"]"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("parking level 3 done: \"CompletedParkingRides\" 3, \"Money\" 1225"),
            std::string::npos)
      << "250 to start and 325 a level: " << run.out;
  EXPECT_EQ(Occurrences(run.out, "parking level"), 3);
  EXPECT_NE(run.out.find("headless: scene \"Parking\""), std::string::npos);
}

TEST_F(ParkingRunTest, BeforeEveryModeIsOpenTheNextLevelGoesOnThroughTheMenu) {
  const Outcome run = Busline("--headless --scene Parking --autoplay --rides 2 --seed 5");
  // Back at the menu the new player plays on: the open world, opened by the parked level.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::size_t parked = run.out.find("parking level 1 done");
  ASSERT_NE(parked, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("analytics [\"DayScene\",\"_Ride_1\",\"Start\"]", parked),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace busline
