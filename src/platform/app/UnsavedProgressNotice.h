// Tells the player when this run's progress will not be saved, in every scene: from the start
// when the save cannot be written, or from the moment the file refuses a write in play. A run
// held in memory after such a refusal is written back at each scene load, and once the file has
// taken it the notice stops.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Tr.h"

namespace platform {

class Engine;

class UnsavedProgressNotice : public EngineModule {
 public:
  static constexpr const char* kNotice =
      TrNoop("Progress will not be saved: the save cannot be written");

  // The engine owns this; the caller keeps `store` alive for as long as the engine lives.
  UnsavedProgressNotice(Engine& engine, KeyValueStore& store);
  ~UnsavedProgressNotice() override;
  UnsavedProgressNotice(const UnsavedProgressNotice&) = delete;
  UnsavedProgressNotice& operator=(const UnsavedProgressNotice&) = delete;

 private:
  static void Show();

  Engine* engine;
  KeyValueStore* store;
  EventToken sceneLoaded;
  EventToken heldInMemory;
};

}  // namespace platform
