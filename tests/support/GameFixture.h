// A test fixture for game components: a headless engine over the real saved-progress store in a
// fresh temporary folder and the recording ad kit, with the session state of a new run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ads/RecordingAdKit.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"

namespace busline::testsupport {

// A new empty folder, removed with everything in it when this goes away.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return folderPath; }

 private:
  std::filesystem::path folderPath;
};

// The services the game reaches through static facades, installed while this lives.
class GameServices {
 public:
  GameServices();
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  TempFolder folder;  // declared first: removed after the store has closed its files
  platform::KeyValueStore store;
  platform::RecordingAdKit ads;
};

// The services are a base so that they are set up before and torn down after the engine, whose
// shutdown still runs OnDisable and OnDestroy of every component.
class GameFixture : public ::testing::Test, protected GameServices {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  platform::Engine engine;
};

}  // namespace busline::testsupport
