// A boost pickup in the streets of a driving scene or in a parking yard: driving into it stops the
// bus and offers the boost's reward video, through the session manager on the road and through the
// parking controller in the yard. It fires once, and a pickup that finds no video to offer when
// the scene starts is taken away before anyone sees it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsListener.h"
#include "state/BoostType.h"

namespace busline {

class RewardedBoost : public platform::Component, public platform::PhysicsListener {
 public:
  BoostType boostType = BoostType::VehicleWash;
  bool isTriggered = false;
  std::string sceneName;

  void OnTriggerEnter(platform::Collider& other) override;

 protected:
  void Start() override;

 private:
  // Each is false when its scene has no controller to offer the boost: the pickup stays.
  bool OfferInTheYard();
  bool OfferOnTheRoad();
};

}  // namespace busline
