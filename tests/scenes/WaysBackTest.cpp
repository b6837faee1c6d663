// Every way out of a driving session leads to the menu "Main" as the session's flags ask: home
// from the pause and the failed panels to the first panel, the next button before every mode is
// unlocked to the modes; no scene the game lacks is ever asked for.
#include <gtest/gtest.h>

#include <string>

#include "menu/Main.h"
#include "scenes/DrivingSceneFixture.h"
#include "state/GameConstants.h"
#include "state/SceneTable.h"

namespace busline::scenetest {
namespace {

class WaysBackTest : public DrivingSceneFixture {
 protected:
  // Runs until the menu has started; the menu, or null.
  const Main* ReachMenu(float gameSeconds) {
    if (!RunUntil(
            [&] {
              return SceneIs(SceneTable::Name(SceneKind::kMenu)) && engine.FindObjectOfType<Main>();
            },
            gameSeconds)) {
      return nullptr;
    }
    engine.Step(kFrame);  // its Start
    return engine.FindObjectOfType<Main>();
  }

  static bool On(const platform::Ref<platform::GameObject>& object) {
    return object && object->activeInHierarchy();
  }
};

TEST_F(WaysBackTest, HomeFromThePauseAndTheFailedPanelsOpensTheMenusFirstPanel) {
  for (const char* scene : {"CareerDayScene", "DayScene", "FreeMode"}) {
    for (const bool fromPause : {true, false}) {
      SCOPED_TRACE(testing::Message() << scene << (fromPause ? ", paused" : ", failed"));
      Enter(scene);
      if (fromPause) {
        Manager::Instance->GamePause();  // the HUD's pause button, which the walk-in hides
      } else {
        Manager::Instance->LevelFailed();
      }
      ASSERT_TRUE(platform::Button::Press(std::string(scene) +
                                          (fromPause ? "/Pause/Home" : "/Failed/Home")));
      const Main* menu = ReachMenu(10.0f);
      ASSERT_NE(menu, nullptr);
      EXPECT_TRUE(On(menu->mainMenu));
      EXPECT_FALSE(On(menu->modesMenu));
      EXPECT_FALSE(GameConstants::GameNextRide || GameConstants::GameVehicleChange);
      EXPECT_EQ(platform::Time::timeScale(), 1.0f);
      EXPECT_TRUE(engine.missingScenes().empty());
    }
  }
}

TEST_F(WaysBackTest, TheNextButtonBeforeEveryModeIsUnlockedOpensTheMenusModes) {
  for (const char* scene : {"CareerDayScene", "DayScene"}) {
    SCOPED_TRACE(scene);
    bool completed = false;
    Autoplay([&] { return completed = true; });
    Enter(scene);
    ASSERT_FALSE(GameConstants::AllModesUnlock);
    const Main* menu = ReachMenu(300.0f);
    ASSERT_NE(menu, nullptr) << "completed: " << completed;
    EXPECT_TRUE(completed);
    EXPECT_TRUE(On(menu->modesMenu)) << "straight to the modes";
    EXPECT_FALSE(On(menu->mainMenu));
    EXPECT_FALSE(GameConstants::CareerDayNextRide) << "the menu took the flag";
    EXPECT_TRUE(engine.missingScenes().empty());
  }
}

}  // namespace
}  // namespace busline::scenetest
