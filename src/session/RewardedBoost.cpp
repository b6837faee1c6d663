/*
 * Turns the bus's entry into the trigger into one boost offer. Start records the selected mode,
 * and OnTriggerEnter uses it to choose between the yard's controller and the road's manager.
 * Either path takes the controls away first, then offers the video or shows a toast and hands the
 * bus back. The pickup disappears only when a controller was there to take the offer.
 */
#include "session/RewardedBoost.h"

#include "platform/ads/AdKit.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/text/Tr.h"
#include "rides/Player.h"
#include "session/Manager.h"
#include "session/ParkingBoosts.h"
#include "state/GameConstants.h"
#include "state/SceneTable.h"

namespace busline {

namespace {

// Holds the untranslated text; Tr looks it up when the toast is shown.
constexpr const char* kNoVideo = platform::TrNoop("Sorry,No Video Available");

}  // namespace

void RewardedBoost::Start() {
  sceneName = GameConstants::SelectedMode;
  if (!platform::AdKit::Get().IsRewardedVideoAvailable()) {
    gameObject().SetActive(false);
  }
}

void RewardedBoost::OnTriggerEnter(platform::Collider& other) {
  // The flag stops a second collider tagged Player from firing the same pickup again.
  if (isTriggered || !other.gameObject().CompareTag("Player")) {
    return;
  }
  const bool fired =
      SceneTable::Is(sceneName, SceneKind::kParking) ? OfferInTheYard() : OfferOnTheRoad();
  if (fired) {
    gameObject().SetActive(false);
  }
}

// The yard hands the bus back at once when there is no video: nothing else runs on its clock.
bool RewardedBoost::OfferInTheYard() {
  ParkingBoosts* parking = ParkingBoosts::Instance.Get();
  if (!parking) {
    return false;
  }
  // Set only once a controller is found, so a failed attempt leaves the pickup ready for the next
  // entry.
  isTriggered = true;
  parking->ControlsOff();
  if (platform::AdKit::Get().IsRewardedVideoAvailable()) {
    parking->CheckGadget(boostType);
  } else {
    platform::AdKit::Get().ShowToast(platform::Tr(kNoVideo), platform::ToastLength::Long);
    parking->GetControlsBack();
  }
  return true;
}

bool RewardedBoost::OfferOnTheRoad() {
  Manager* manager = Manager::Instance.Get();
  if (!manager) {
    return false;
  }
  isTriggered = true;
  if (Player* bus = Player::Instance.Get(); bus && bus->rigidBody) {
    // Both velocities are cleared so that the bus neither rolls on nor keeps turning once the
    // player has lost the controls.
    bus->rigidBody->SetVelocity(glm::vec3(0.0f));
    bus->rigidBody->SetAngularVelocity(glm::vec3(0.0f));
  }
  manager->GetControlsOff();
  // Asked again here because a video that was available at Start may be gone by the time the bus
  // arrives.
  if (platform::AdKit::Get().IsRewardedVideoAvailable()) {
    manager->CheckGadget(boostType);
  } else {
    platform::AdKit::Get().ShowToast(platform::Tr(kNoVideo), platform::ToastLength::Long);
    manager->HandBackWithoutVideo();
  }
  return true;
}

}  // namespace busline
