// The open world after its introductory rides, as the player meets it: the ride board offers
// cards and the accepted one places its ride at the fare it showed, the boost pickups stand in
// the streets, and the respawn button takes one press a second. And whole rides played by the
// executable's autopilot through the board.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/storage/PlayerPrefs.h"
#include "platform/vehicle/CarController.h"
#include "rides/PassengerManager.h"
#include "rides/PassengersPosition.h"
#include "rides/RideSelectionManager.h"
#include "scenes/DrivingSceneFixture.h"
#include "session/RewardedBoost.h"
#include "state/PlayerPrefsHandler.h"
#include "support/ExecutableTest.h"

namespace busline::scenetest {
namespace {

using platform::PlayerPrefs;

class BoardAndBoostsTest : public DrivingSceneFixture {};

TEST_F(BoardAndBoostsTest, TheBoardDispatchesTheAcceptedCardAndRespawnTakesAPressASecond) {
  PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, 5);
  PlayerPrefs::SetInt(PlayerPrefsHandler::FirstFiveRidesCount, 5);
  Enter("DayScene");
  RideSelectionManager& board = *RideSelectionManager::Instance;
  ASSERT_TRUE(board.ridesPanel->activeInHierarchy()) << "the board offers the ride";
  EXPECT_FALSE(Shown("DayScene/HUD/EngineStart"));

  // Pickups of every kind stand in the streets, and the manager hides the bus changes later.
  int pickups = 0;
  for (const auto& pickup : Autopilot::Instance->boostPickups) {
    pickups += pickup->activeInHierarchy() && pickup->GetComponent<RewardedBoost>() ? 1 : 0;
  }
  EXPECT_GE(pickups, 4);
  EXPECT_FALSE(Manager::Instance->propsChangeVehicle.empty());

  Engage();
  ASSERT_TRUE(RunUntil([] { return Shown("DayScene/HUD/EngineStart"); }, 5.0f))
      << "no card was accepted";
  EXPECT_FALSE(board.ridesPanel->activeInHierarchy());
  // The autopilot took the top card, the first of the scene's cards: its fare is the ride's.
  EXPECT_EQ(std::to_string(Manager::Instance->payments.rideReward), board.ridesFareText[0]->text);
  EXPECT_TRUE(PassengerManager::Instance->passengersPosition->gameObject().activeInHierarchy());

  Autopilot::Instance->SetEnabled(false);
  const std::string respawn = "DayScene/HUD/Respawn";
  platform::CarController& bus = *Manager::Instance->vehicleController;
  ASSERT_TRUE(platform::Button::Press(respawn));
  const glm::vec3 respawned = Manager::Instance->respawnPosition->position();
  EXPECT_LT(glm::distance(bus.transform().position(), respawned), 0.5f);
  bus.transform().SetPosition(respawned + glm::vec3(0.0f, 0.0f, 20.0f));  // driven away
  RunUntil([] { return false; }, 0.5f);
  EXPECT_FALSE(platform::Button::Press(respawn)) << "pressed again within the second";
  EXPECT_GT(glm::distance(bus.transform().position(), respawned), 15.0f);
  RunUntil([] { return false; }, 0.6f);
  EXPECT_TRUE(platform::Button::Press(respawn));
  EXPECT_LT(glm::distance(bus.transform().position(), respawned), 0.5f);

  // Told to, the autopilot heads for the nearest pickup and takes its video.
  const auto boostVideos = [this] {
    int videos = 0;
    for (const auto& call : ads.Of("RewardedVideo")) {
      videos += call.text.find("DayScene_Boost_") == 0 ? 1 : 0;
    }
    return videos;
  };
  ASSERT_EQ(boostVideos(), 0);
  Autopilot::Instance->takeBoosts = true;
  Autopilot::Instance->SetEnabled(true);
  // The town's traffic holds the bus up now and then on the way.
  EXPECT_TRUE(RunUntil([&] { return boostVideos() == 1; }, 120.0f))
      << Autopilot::Instance->Whereabouts();
}

class BoardRunTest : public testsupport::ExecutableTest {};

// Past the introductory rides the autopilot takes cards: the one the seed picks, whose fare the
// ride pays.
TEST_F(BoardRunTest, TheAutopilotPlaysTheIntroductoryRidesAndThenTakesCards) {
  // The menu sends a player on after the first ride of a fresh install; here they came back.
  ASSERT_EQ(Busline("prefs set CompletedRides 1").exitCode, 0);
  const Outcome run = Busline("--headless --scene DayScene --autoplay --rides 8 --seed 11");
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const std::regex done(R"(ride (\d) done: .*"FirstFiveRidesCount" (\d), fuel \d+, fare (\d+))");
  std::vector<int> fares;
  for (std::sregex_iterator line(run.out.begin(), run.out.end(), done), end; line != end; ++line) {
    fares.push_back(std::stoi((*line)[3]));
  }
  ASSERT_EQ(fares.size(), 8u) << run.out;
  for (int ride = 0; ride < 5; ++ride) {
    EXPECT_EQ(fares[static_cast<std::size_t>(ride)], 250) << "introductory ride " << ride + 1;
  }
  bool anotherFare = false;
  for (int ride = 5; ride < 8; ++ride) {
    const int fare = fares[static_cast<std::size_t>(ride)];
    EXPECT_TRUE(fare >= 200 && fare <= 650 && fare % 50 == 0) << fare;
    anotherFare = anotherFare || fare != 250;
  }
  EXPECT_TRUE(anotherFare) << "the cards' fares were not paid";
}

}  // namespace
}  // namespace busline::scenetest
