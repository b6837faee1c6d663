// The player's hands on a walking character's WalkControls: the bound walking keys, a gamepad's
// left stick and the on-screen stick, added up and held to full length. It walks only while the
// on-screen walking controls are shown, which is when the character is the player's.
#pragma once

#include <glm/vec2.hpp>

#include "platform/character/WalkControls.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/OnScreenStick.h"

namespace platform {

class PlayerWalkInput : public Component {
 public:
  // All weak: the character's controls, and the HUD's objects of the same scene.
  Ref<WalkControls> controls;
  Ref<GameObject> onScreenControls;  // the player walks while this is shown
  Ref<OnScreenStick> stick;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  glm::vec2 Wanted() const;
  void LetGo();

  bool walking = false;  // the controls were written since the player got them
};

}  // namespace platform
