// A driving scene for the session tests, built the way the scene builder builds one: four buses
// on a static ground, the driver, the real driving HUD with its panels and button wiring, the
// passenger dispatch with its points, the fuel component, the career clock and the session
// manager, all wired as designer values.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "rides/PassengerManager.h"
#include "session/CareerModeTimer.h"
#include "session/Manager.h"
#include "session/Refueling.h"
#include "state/MoneyManager.h"
#include "support/GameFixture.h"

namespace busline::testsupport {

// What the player brings into the scene: stored progress and the session state.
struct SessionSetup {
  std::string scene = "CareerDayScene";
  int level = 0;
  int unlockedLevels = 0;  // "CM_Levels"
  int completedRides = 0;
  int introductoryRides = 5;  // "FirstFiveRidesCount"
  int money = 0;
  int vehicle = 0;
  bool fromHome = true;
  bool music = true;
  std::vector<float> levelTimes = {90, 100, 110, 120, 130, 140, 150, 160, 170, 180};
};

class SessionFixture : public GameFixture {
 protected:
  SessionFixture();

  // Stores `setup`, builds the scene in the running engine and runs its first frame.
  void Start(const SessionSetup& setup);
  // Builds the session's objects into `scene` (also from a registered builder, for reloads).
  void BuildInto(platform::Scene& scene);
  // Registers a builder for `name` that builds this session scene again.
  void RegisterSessionScene(const std::string& name);
  // Registers an empty scene, such as the menu.
  static void RegisterEmptyScene(const std::string& name);

  platform::CarController& bus() const { return *manager->vehicleController; }
  platform::Rigidbody& busBody() const { return *manager->vehicleRigidbody; }
  static bool Active(const platform::Ref<platform::GameObject>& object) {
    return object && object->activeSelf();
  }
  static std::string Shown(const platform::Ref<platform::Text>& text) { return text->text; }
  int Money() const;
  // The game-data events sent so far, each as its strings.
  std::vector<std::vector<std::string>> Events() const;
  // Runs frames of `frame` seconds until `seconds` of game time have passed, or until game time
  // stands still.
  void RunGameTime(float seconds, float frame = kFrame);

  SessionSetup setup;
  platform::Ref<MoneyManager> wallet;
  platform::Ref<Manager> manager;
  platform::Ref<Refueling> refueling;
  platform::Ref<CareerModeTimer> clock;
  platform::Ref<PassengerManager> dispatch;
  platform::Ref<platform::GameObject> driver;
  std::array<platform::Ref<platform::GameObject>, 4> buses;
  // The dispatch's lists, each with points of its own so a test can tell which was offered.
  std::vector<platform::Ref<platform::GameObject>> introductoryPoints;
  std::vector<platform::Ref<platform::GameObject>> highFarePoints;
  std::vector<platform::Ref<platform::GameObject>> lowFarePoints;

  const platform::AudioClipPtr click = Clip("click");
  const platform::AudioClipPtr complete = Clip("complete");
  const platform::AudioClipPtr fail = Clip("fail");

 private:
  static platform::AudioClipPtr Clip(const std::string& name);
};

}  // namespace busline::testsupport
