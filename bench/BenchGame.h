// A headless run of the game for a benchmark: the real store in a temporary folder, the recording
// ad kit, the registered scenes with the run's services, and the autopilot engaged on every
// scene, holding at each level panel and counting the levels it reached.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/ads/AdKit.h"
#include "platform/ads/RecordingAdKit.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/HeadlessSession.h"
#include "scenes/RunServices.h"
#include "scenes/SceneRegistry.h"
#include "state/GameConstants.h"

class BenchGame {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // `progress` writes the stored progress the run starts from into the emptied store.
  explicit BenchGame(const std::string& name,
                     const std::function<void(platform::KeyValueStore&)>& progress = {})
      : folder(std::filesystem::temp_directory_path() / name),
        store((std::filesystem::create_directories(folder), folder / "prefs.db")) {
    spdlog::set_level(spdlog::level::warn);
    platform::PlayerPrefs::Install(&store);
    platform::AdKit::Install(&ads);
    store.DeleteAll();
    if (progress) {
      progress(store);
    }
    busline::GameConstants::ResetSession();
    engine = std::make_unique<platform::Engine>();
    engine->EmplaceModule<platform::PhysicsWorld>();
    busline::SceneRegistry::RegisterAll();
    busline::RunServices::Create(engine->activeScene());
    autoplay = busline::HeadlessSession::Autoplay([this] {
      ++completed;
      return false;
    });
  }

  ~BenchGame() {
    engine->sceneLoaded().Unsubscribe(autoplay);
    engine.reset();
    platform::AdKit::Install(nullptr);
    platform::PlayerPrefs::Install(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  // Steps until `done`, at most `seconds` of game time; the game seconds it took.
  double Run(const std::function<bool()>& done, double seconds = 600.0) {
    const double start = platform::Time::preciseTime();
    while (!done() && platform::Time::preciseTime() - start < seconds) {
      engine->Step(kFrame);
    }
    return platform::Time::preciseTime() - start;
  }

  std::filesystem::path folder;
  platform::KeyValueStore store;
  platform::RecordingAdKit ads;
  std::unique_ptr<platform::Engine> engine;
  platform::EventToken autoplay;
  int completed = 0;  // rides or levels up to their panel
};
