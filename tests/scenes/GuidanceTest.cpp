// The objective line and its beacon along a whole first ride, played by the autopilot from the
// walk-in: each step in the order the ride really takes, the beacon over the place the step
// names, the line gone while a panel covers the HUD, and the hint for a bus that is stuck.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"
#include "rides/Driver.h"
#include "rides/PassengersPosition.h"
#include "rides/Player.h"
#include "scenes/DrivingSceneFixture.h"
#include "session/ObjectiveLine.h"
#include "session/RewardedAdScenario.h"
#include "world/GpsHandler.h"

namespace busline::scenetest {
namespace {

using Step = ObjectiveLine::Step;

// Upper limit passed to RunUntil for a ride or the part of it a test needs; reaching it without
// the awaited condition fails the ASSERT around the call.
constexpr float kRideSeconds = 300.0f;

class GuidanceTest : public DrivingSceneFixture {
 protected:
  // Looks the line up on each call, so the career test, which enters its scene once per case,
  // reads the line of the scene it has just entered.
  ObjectiveLine& Line() {
    ObjectiveLine* line = engine.FindObjectOfType<ObjectiveLine>();
    EXPECT_NE(line, nullptr) << "the driving scene has no objective line";
    return *line;
  }

  // Tests the instance first, so with no Manager this answers false instead of reading through
  // null.
  static bool LevelPanelShown() {
    return Manager::Instance && Manager::Instance->levelCompletePanel->activeInHierarchy();
  }

  // What the beacon should stand on at `step`, or null where it is hidden.
  static const platform::Transform* ExpectedTarget(Step step) {
    // Works out the target from the scene's own objects rather than from the line, so comparing
    // the two is a real check. Boarding, getting off and starting the engine name no place and
    // fall to the default.
    switch (step) {
      case Step::kWalkToBus:
        return &Driver::Instance->sittingPointParticle->transform();
      case Step::kDriveToPickup:
      case Step::kDriveToDropOff:
        // Both driving steps share this one target; whether it is the pick-up or the drop-off is
        // checked separately in the ride test, through the scenario of its PassengersPosition.
        return Manager::Instance->gpsHandler->Target.Get();
      default:
        return nullptr;
    }
  }
};

class EveryDrivingScene : public GuidanceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryDrivingScene, TheFirstRideIsGuidedStepByStepWithTheBeaconOnEachTarget) {
  Autoplay([] { return false; });
  Enter(GetParam());
  ObjectiveLine& line = Line();
  std::vector<Step> steps;
  bool hiddenAtPay = false;
  // One reading of the line checked against the scene. It runs before the ride, is handed to
  // RunUntil to repeat during it, and runs once more after it, adding to steps and hiddenAtPay
  // each time.
  const auto look = [&] {
    const Step step = line.step();
    const platform::GameObject& strip = *line.strip;
    EXPECT_EQ(strip.activeSelf(), step != Step::kNone);
    EXPECT_EQ(line.line->text, ObjectiveLine::Says(step));
    const platform::Transform* target = ExpectedTarget(step);
    EXPECT_EQ(line.target(), target) << "at step " << static_cast<int>(step);
    EXPECT_EQ(line.beacon->gameObject().activeSelf(), target != nullptr);
    if (target) {
      // On the walk the beacon has to face the driver on foot; on the driving steps it has to face
      // Player.
      const glm::vec3 player = step == Step::kWalkToBus ? Driver::Instance->transform().position()
                                                        : Player::Instance->transform().position();
      // The beacon's local x axis turned into world space. Only x and z enter the dot product, so
      // height does not matter, and for unit vectors it is the cosine of the angle between them:
      // above 0.99 means within about 8 degrees. The sign counts, so a beacon turned half round
      // gives about -1 and fails.
      const glm::vec3 broadSide = line.beacon->rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
      const glm::vec3 toPlayer = player - line.beacon->position();
      EXPECT_GT(glm::dot(glm::normalize(glm::vec2(broadSide.x, broadSide.z)),
                         glm::normalize(glm::vec2(toPlayer.x, toPlayer.z))),
                0.99f)
          << "the arrow's broad side faces the player";
      // Height is left out here too: the beacon may float above its target but not stand beside
      // it.
      EXPECT_LT(glm::distance(glm::vec2(line.beacon->position().x, line.beacon->position().z),
                              glm::vec2(target->position().x, target->position().z)),
                0.01f);
    }
    if (step == Step::kDriveToPickup || step == Step::kDriveToDropOff) {
      const GameScenario half =
          step == Step::kDriveToPickup ? GameScenario::Pick : GameScenario::Drop;
      EXPECT_EQ(target->gameObject().GetComponent<PassengersPosition>()->scenario, half);
    }
    // Each look with the panel up overwrites hiddenAtPay, so the last one decides.
    if (LevelPanelShown()) {
      hiddenAtPay = step == Step::kNone;
      const Manager& manager = *Manager::Instance;
      EXPECT_EQ(manager.levelRewardText->text, "0") << "filled from the panel's first frame";
      EXPECT_EQ(manager.bonusRewardText->text, "0");
    }
    // Records changes of step only. Walk, walk, none, walk, start engine is kept as walk, start
    // engine, because a skipped step leaves the last entry in place. Going back to an earlier step
    // after a different one is recorded again and breaks the comparison at the end.
    if (step != Step::kNone && step != Step::kStuck && (steps.empty() || steps.back() != step)) {
      steps.push_back(step);
    }
  };
  look();
  ASSERT_TRUE(RunUntil(LevelPanelShown, kRideSeconds, look)) << "the ride was not completed";
  // One more frame lets the line react to the panel that ended the run, before the look that
  // settles hiddenAtPay.
  engine.Step(kFrame);
  look();
  EXPECT_TRUE(hiddenAtPay) << "the pay panel covers the objective line";
  EXPECT_EQ(steps, (std::vector<Step>{Step::kWalkToBus, Step::kStartEngine, Step::kDriveToPickup,
                                      Step::kBoarding, Step::kDriveToDropOff, Step::kGettingOff}));
}

// Each name reaches Enter through GetParam, so a further driving scene is covered by adding its
// name here.
INSTANTIATE_TEST_SUITE_P(Scenes, EveryDrivingScene,
                         ::testing::Values("CareerDayScene", "DayScene", "NightScene", "FreeMode"));

TEST_F(GuidanceTest, ABusHeldAtAStandstillUnderThrottleIsToldToReverseOrRespawn) {
  Autoplay([] { return false; });
  Enter("DayScene");
  ObjectiveLine& line = Line();
  // The bus has to be on its way to the pick-up before it is frozen, since the hint is for a bus
  // that is driven and does not move.
  ASSERT_TRUE(RunUntil([&] { return line.step() == Step::kDriveToPickup; }, kRideSeconds));
  platform::Rigidbody& body = *Player::Instance->rigidBody;
  body.constraints = platform::RigidbodyConstraints::FreezeAll;  // as if nose-first in a wall
  // The wait follows kStuckSeconds, with two seconds to spare, so changing that constant needs no
  // change here.
  ASSERT_TRUE(
      RunUntil([&] { return line.step() == Step::kStuck; }, ObjectiveLine::kStuckSeconds + 2.0f));
  EXPECT_EQ(line.line->text, "Stuck? Reverse, or press Respawn");
  EXPECT_NE(line.target(), nullptr) << "the beacon still shows where to go";
  body.constraints = platform::RigidbodyConstraints::None;
  EXPECT_TRUE(RunUntil([&] { return line.step() == Step::kDriveToPickup; }, 20.0f))
      << "the hint goes once the bus moves again";
}

TEST_F(GuidanceTest, ACareerLevelSaysWhyItFailedAndItsEndPanelNamesTheLevel) {
  struct Case {
    std::function<void(Manager&)> fail;
    std::string reason;
  };
  // The two failures start differently: the first is a direct call, the second a routine given a
  // 0.1 timer. Both must bring up the same panel within the 2.0 limit below.
  const std::vector<Case> cases{
      {[](Manager& m) { m.LevelFailedOutOfFuel(); }, "Out of fuel"},
      {[](Manager& m) { m.StartRoutine(m.failedAfterNoReviveTimer(0.1f)); }, "Time ran out"},
  };
  for (const Case& failure : cases) {
    // Entering the scene again for each case keeps the first failure's panel and reason from
    // satisfying the second.
    Enter("CareerDayScene");
    Manager& manager = *Manager::Instance;
    failure.fail(manager);
    ASSERT_TRUE(RunUntil([&] { return manager.failedPanel->activeInHierarchy(); }, 2.0f));
    EXPECT_EQ(manager.failReasonText->text, failure.reason);
    engine.Step(kFrame);
    EXPECT_EQ(Line().step(), Step::kNone) << "the failure panel covers the line";
    // The panel's title is its first text.
    const auto* title = manager.levelCompletePanel->GetComponentInChildren<platform::Text>(true);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Level complete");
  }
}

TEST_F(GuidanceTest, TheLineHidesUnderEachPanelOverTheDrive) {
  Autoplay([] { return false; });
  Enter("FreeMode");
  ObjectiveLine& line = Line();
  ASSERT_TRUE(RunUntil([&] { return line.step() == Step::kDriveToPickup; }, kRideSeconds));
  // The ride must not move on while the panels are tried, because the loop expects the same
  // driving step after each one closes.
  Engage().SetEnabled(false);
  const Manager& manager = *Manager::Instance;
  for (const platform::Ref<platform::GameObject>& panel :
       {manager.pausePanel, manager.fuelRefillPanel, manager.watchVideoPanel,
        RewardedAdScenario::Instance->rewardedScenarioPanel}) {
    SCOPED_TRACE(panel->name);
    panel->SetActive(true);
    // The line is read only after a frame has run, both on opening and on closing the panel.
    engine.Step(kFrame);
    EXPECT_EQ(line.step(), Step::kNone);
    EXPECT_FALSE(line.strip->activeSelf());
    EXPECT_FALSE(line.beacon->gameObject().activeSelf());
    panel->SetActive(false);
    engine.Step(kFrame);
    // Getting the step back shows that this panel alone hid the line, and gives the next panel the
    // same starting point.
    EXPECT_EQ(line.step(), Step::kDriveToPickup);
  }
}

}  // namespace
}  // namespace busline::scenetest
