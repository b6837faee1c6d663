// Gives the player the controls of a driving scene: the HUD's steering buttons, pedals and
// walking stick become holdable, every bus and the driver take the player's input, the camera
// key switches the driving view, and keys press the horn and pause buttons.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/VehicleCamera.h"
#include "session/HudBuilder.h"

namespace busline {

class ControlsBuilder {
 public:
  // Returns the components that drive and walk for the player, which the autopilot switches
  // off while it plays.
  static std::vector<platform::Ref<platform::Component>> Build(
      const HudBuilder::Hud& hud, const std::vector<platform::Ref<platform::Transform>>& buses,
      platform::GameObject& driver, platform::VehicleCamera& drivingCamera);
  // The same without a driver on foot: the buses on `pedals`, the camera key, the engine key on
  // `startEngine` where the HUD has one, and the pause key on `canvas` pressing the first of
  // `pauseButtons` that is shown.
  static std::vector<platform::Ref<platform::Component>> BusInputs(
      const HudBuilder::Pedals& pedals, platform::GameObject& canvas, platform::Button* startEngine,
      std::vector<platform::Ref<platform::Button>> pauseButtons,
      const std::vector<platform::Ref<platform::Transform>>& buses,
      platform::VehicleCamera& drivingCamera);
};

}  // namespace busline
