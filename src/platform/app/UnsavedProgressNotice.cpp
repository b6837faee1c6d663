/*
 * Shows one toast from two events: the store's held-in-memory event, and a scene load whose
 * retried write-back fails.
 */
#include "platform/app/UnsavedProgressNotice.h"

#include "platform/ads/AdKit.h"
#include "platform/core/Engine.h"

namespace platform {

UnsavedProgressNotice::UnsavedProgressNotice(Engine& owner, KeyValueStore& saved)
    : engine(&owner), store(&saved) {
  heldInMemory = store->heldInMemory().Subscribe(&UnsavedProgressNotice::Show);
  sceneLoaded = engine->sceneLoaded().Subscribe([this](Scene&) {
    if (!store->WriteBack()) {
      Show();
    }
  });
}

UnsavedProgressNotice::~UnsavedProgressNotice() {
  store->heldInMemory().Unsubscribe(heldInMemory);
  // This handler captures this, so it must not outlive the object.
  engine->sceneLoaded().Unsubscribe(sceneLoaded);
}

void UnsavedProgressNotice::Show() {
  AdKit::Get().ShowToast(Tr(kNotice), ToastLength::Long);
}

}  // namespace platform
