// A scripted career level on the built town, played by the autopilot on real physics: the
// level's points in the order of its script, a task paid at each but the last, the passengers'
// lines typed and closed, the story told before the level is paid and unlocks the next, the
// clock timing the layout the points follow, and the speedometer reading the bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "rides/PassengersPosition.h"
#include "scenes/CareerScriptBuilder.h"
#include "scenes/DrivingSceneFixture.h"
#include "session/CareerModeTimer.h"
#include "session/LevelManager.h"
#include "session/TypeWriterEffect.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "town/TownLayout.h"
#include "world/GpsHandler.h"
#include "world/SpeedHandler.h"

namespace busline::scenetest {
namespace {

constexpr float kLevelSeconds = 400.0f;

class CareerScriptTest : public DrivingSceneFixture {
 protected:
  static bool Active(const platform::Ref<platform::GameObject>& object) {
    return object && object->activeInHierarchy();
  }
  // The index of `target` among the level's points, or -1.
  static int PointIndex(const LevelManager& script, const platform::Transform* target) {
    for (std::size_t i = 0; i < script.checkPoints.size(); ++i) {
      if (&script.checkPoints[i]->transform() == target) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
};

TEST_F(CareerScriptTest, ALevelDrivesItsPointsInTurnTellsItsLinesAndStoryAndIsPaid) {
  platform::PlayerPrefs::SetInt(PlayerPrefsHandler::CM_Levels, 12);
  GameConstants::PreviousCareerLevel = 4;
  Autoplay([] { return false; });  // the level panel ends the flow
  Enter("CareerDayScene", 12);
  const LevelManager& script = *LevelManager::Instance;
  const Manager& manager = *Manager::Instance;

  // Level 12 re-uses a layout other than the one played last; the points and clock agree.
  EXPECT_NE(script.layout, 4);
  EXPECT_EQ(GameConstants::PreviousCareerLevel, script.layout);
  EXPECT_EQ(CareerModeTimer::Instance->levelNo, script.layout);
  std::string error;
  const TownLayout town = *TownLayout::Load(TownLayout::DefaultFile(), error);
  const auto rides = CareerScriptBuilder::Rides(town, script.layout);
  ASSERT_EQ(rides.size(), 2u) << "a level past the first drives two rides";
  ASSERT_EQ(script.checkPoints.size(), 4u);
  EXPECT_EQ(script.checkPoints[2]->transform().position(), rides[1].pickup.position);

  std::vector<int> targets;    // the points the GPS led to, in turn
  std::vector<int> armed;      // the points whose trigger was armed, at each target
  std::vector<int> taskMoney;  // "Money" as each task panel opened
  std::vector<std::string> lines;
  bool dialogueOpen = false;
  bool taskShown = false;
  bool storyBeforePanel = false;
  int readings = 0;
  const auto look = [&] {
    const int target = PointIndex(script, manager.gpsHandler->Target.Get());
    if (target >= 0 && (targets.empty() || targets.back() != target)) {
      targets.push_back(target);
      int count = 0;
      for (const auto& point : script.checkPoints) {
        const auto* passengers = point->GetComponent<PassengersPosition>();
        count += point->activeSelf() && passengers->passengersCount > 0 &&
                         point->GetComponent<platform::BoxCollider>()->enabled()
                     ? 1
                     : 0;
      }
      armed.push_back(count);
    }
    const bool dialogue = Active(&script.dialogue->gameObject());
    if (dialogue && Shown("CareerDayScene/Dialogue/Continue") && !dialogueOpen) {
      lines.push_back(script.dialogue->infoText->text);
      dialogueOpen = true;
    }
    dialogueOpen = dialogueOpen && dialogue;
    const bool task = Active(manager.taskCompletePanel);
    if (task && !taskShown) {
      taskMoney.push_back(Stored(PlayerPrefsHandler::money));
    }
    taskShown = task;
    storyBeforePanel = storyBeforePanel || Active(&script.story->gameObject());
    const platform::CarController& bus = *manager.vehicleController;
    if (bus.speed() > 15.0f) {
      const float shown = SpeedHandler::Shown(bus.speed());
      const int digits = std::stoi(manager.speedHandler->textSpeed->text);
      readings += std::abs(digits - std::lround(shown)) <= 2 ? 1 : 0;
    }
  };
  ASSERT_TRUE(RunUntil([&] { return Active(manager.levelCompletePanel); }, kLevelSeconds, look))
      << HeadlessSession::AutopilotWhereabouts();

  EXPECT_EQ(targets, (std::vector<int>{0, 1, 2, 3})) << "the script's order";
  EXPECT_EQ(armed, (std::vector<int>{1, 1, 1, 1})) << "only the point ahead reacts to the bus";
  // One line per pickup, typed whole before the player closed it.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines, (std::vector<std::string>{script.pickupDialogue[0], script.pickupDialogue[1]}));
  EXPECT_FALSE(Active(&script.dialogue->gameObject()));
  // The direct start counts as the first task; each pickup and the first drop pay a task.
  EXPECT_EQ(taskMoney, (std::vector<int>{250 + 325, 250 + 325 + 350, 250 + 325 + 350 + 375}));
  EXPECT_TRUE(storyBeforePanel);
  EXPECT_EQ(script.story->infoText->text, script.story->successStory);
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 250 + 325 + 350 + 375 + 400);
  EXPECT_EQ(Stored(PlayerPrefsHandler::CM_Levels), 13);
  EXPECT_GT(CareerModeTimer::Instance->totalTime, 0.0f) << "done within the layout's time";
  EXPECT_GT(readings, 60) << "the speedometer read the bus while it drove";
}

}  // namespace
}  // namespace busline::scenetest
