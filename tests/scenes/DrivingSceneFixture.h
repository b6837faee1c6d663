// A driving scene of the game as the player meets it: the registered scenes on a headless engine
// with the real physics world, entered the way the garage enters them, over a fresh install
// (the real store in a temporary folder) and the recording ad kit.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarController.h"
#include "rides/Player.h"
#include "scenes/HeadlessSession.h"
#include "scenes/RunServices.h"
#include "scenes/SceneRegistry.h"
#include "session/Manager.h"
#include "state/SceneTable.h"
#include "support/GameFixture.h"

namespace busline::scenetest {

class DrivingSceneFixture : public testsupport::GameFixture {
 protected:
  DrivingSceneFixture() {
    engine.EmplaceModule<platform::PhysicsWorld>();
    SceneRegistry::RegisterAll();
    RunServices::Create(engine.activeScene());
  }

  ~DrivingSceneFixture() override { engine.sceneLoaded().Unsubscribe(autoplay); }

  // Enters `scene` as the garage does and runs until its session manager has started.
  void Enter(const std::string& scene, int level = 0, int bus = 0) {
    HeadlessSession::EnterLikeTheGarage(scene, level, bus);
    ASSERT_TRUE(RunUntil([&] { return SceneIs(scene) && Manager::Instance; }, 5.0f))
        << "the scene " << scene << " was not loaded";
    engine.Step(kFrame);  // the scene's Start
  }

  // Enters any registered scene: a driving scene as the garage does, any other by loading it (the
  // splash and the preloading scene move on by themselves, so this checks nothing after a frame).
  void EnterAny(const std::string& scene) {
    if (SceneTable::IsDriving(scene)) {
      Enter(scene);
    } else {
      platform::SceneManager::LoadScene(scene);
      engine.Step(kFrame);
    }
  }

  // From now on the autopilot plays every scene loaded, and is asked at each level panel.
  void Autoplay(std::function<bool()> continueAfterRide) {
    engine.sceneLoaded().Unsubscribe(autoplay);
    autoplay = HeadlessSession::Autoplay(std::move(continueAfterRide));
  }
  // The autopilot of the scene that is already running.
  Autopilot& Engage() {
    Autopilot& autopilot = *Autopilot::Instance;
    autopilot.SetEnabled(true);
    return autopilot;
  }

  // Pressed and let go between two frames, as a quick tap reaches the game.
  void Tap(platform::KeyCode key) {
    platform::Input::SetKey(key, true);
    platform::Input::SetKey(key, false);
    engine.Step(kFrame);
    engine.Step(kFrame);
  }

  // Steps frames until `done` holds or `gameSeconds` of game time (or four times as much
  // unscaled time) have passed; `eachFrame` looks at every frame on the way.
  bool RunUntil(const std::function<bool()>& done, float gameSeconds,
                const std::function<void()>& eachFrame = {}) {
    const double gameEnd = platform::Time::preciseTime() + gameSeconds;
    const double realEnd = platform::Time::preciseRealtime() + 4.0 * gameSeconds + 5.0;
    while (!done()) {
      if (platform::Time::preciseTime() >= gameEnd ||
          platform::Time::preciseRealtime() >= realEnd) {
        return false;
      }
      engine.Step(kFrame);
      if (eachFrame) {
        eachFrame();
      }
    }
    return true;
  }

  // Whether the bus in use has its driving controls and a running engine: handed to the driver.
  static bool BusHandedOver() {
    const Player* bus = Player::Instance.Get();
    return bus && bus->drivingControls->activeInHierarchy() &&
           bus->vehicleController->engineRunning();
  }

  static bool SceneIs(const std::string& name) {
    return platform::SceneManager::GetActiveScene().name() == name;
  }
  static bool Shown(const std::string& control) {
    return platform::Button::Find(control) != nullptr;
  }
  static int Stored(const std::string& key) { return platform::PlayerPrefs::GetInt(key); }

  // The analytics events sent so far, each as its strings.
  std::vector<std::vector<std::string>> Events() const {
    std::vector<std::vector<std::string>> events;
    for (const auto& call : ads.Of("GameData")) {
      events.push_back(call.data);
    }
    return events;
  }

 private:
  platform::EventToken autoplay;
};

}  // namespace busline::scenetest
