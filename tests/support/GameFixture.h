// A test fixture for game components: a headless engine over the real saved-progress store in a
// fresh temporary folder and the recording ad kit, with the session state of a new run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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

// A shell command that runs `command` (simple words, no quotes) on a disk made full by a file size
// limit of 0, with its stdout and stderr together in `output`, written from outside the limit.
// Its exit code is that of `command`.
std::string OnAFullDisk(const std::string& command, const std::filesystem::path& output);

// Steps `engine` a frame of `dt` at a time until `done` holds, letting the wall clock run between
// frames for work on other threads (a fetch); false once `wallSeconds` of real time have passed.
bool StepUntil(platform::Engine& engine, const std::function<bool()>& done,
               double wallSeconds = 10.0, float dt = 1.0f / 60.0f);

// The saved progress as a crash at this moment would leave it: the database and its log copied
// aside as the files stand, and opened again.
class StoreAfterCrash {
 public:
  explicit StoreAfterCrash(const platform::KeyValueStore& running);

  platform::KeyValueStore& store() { return *reopened; }

 private:
  TempFolder folder;  // declared first: removed after the copy has closed its files
  std::optional<platform::KeyValueStore> reopened;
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
