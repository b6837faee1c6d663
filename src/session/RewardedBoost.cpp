/*
 * Turns one contact with the player's bus into a handover to the manager: the pickup latches
 * itself, halts the bus, takes the controls away, and then either passes on its boost type or has
 * the manager hand back without a video. Availability is asked at the start and again on contact,
 * since it can change in between.
 */
#include "session/RewardedBoost.h"

#include "platform/ads/AdKit.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "rides/Player.h"
#include "session/Manager.h"
#include "state/GameConstants.h"

namespace busline {

void RewardedBoost::Start() {
  sceneName = GameConstants::SelectedMode;
  if (!platform::AdKit::Get().IsRewardedVideoAvailable()) {
    gameObject().SetActive(false);
  }
}

void RewardedBoost::OnTriggerEnter(platform::Collider& other) {
  Manager* manager = Manager::Instance.Get();
  // Without a manager the contact is ignored and the latch stays open, so a later contact can
  // still fire.
  if (isTriggered || !other.gameObject().CompareTag("Player") || !manager) {
    return;
  }
  isTriggered = true;
  if (Player* bus = Player::Instance.Get(); bus && bus->rigidBody) {
    bus->rigidBody->SetVelocity(glm::vec3(0.0f));
    bus->rigidBody->SetAngularVelocity(glm::vec3(0.0f));
  }
  manager->GetControlsOff();
  if (platform::AdKit::Get().IsRewardedVideoAvailable()) {
    manager->CheckGadget(boostType);
  } else {
    platform::AdKit::Get().ShowToast("Sorry,No Video Available", platform::ToastLength::Long);
    manager->HandBackWithoutVideo();
  }
  gameObject().SetActive(false);
}

}  // namespace busline
