/*
 * Each Update passes the summed input to the controls while the on-screen controls are active;
 * otherwise, or when disabled, it lets go once.
 */
#include "platform/character/PlayerWalkInput.h"

#include <glm/geometric.hpp>

#include "platform/core/Input.h"
#include "platform/core/InputBindings.h"

namespace platform {

void PlayerWalkInput::Update() {
  if (!controls || !onScreenControls || !onScreenControls->activeInHierarchy()) {
    LetGo();
    return;
  }
  walking = true;
  controls->SetMove(Wanted());
  controls->SetRun(InputBindings::Active().Held(InputAction::Run));
}

void PlayerWalkInput::OnDisable() {
  LetGo();
}

glm::vec2 PlayerWalkInput::Wanted() const {
  glm::vec2 move(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
  if (stick) {
    move += stick->value();
  }
  // Diagonal keys, or keys and stick together, walk no faster than the stick alone.
  const float length = glm::length(move);
  // Keys at (1, 1) become about (0.71, 0.71); shorter moves, zero included, pass undivided.
  return length > 1.0f ? move / length : move;
}

void PlayerWalkInput::LetGo() {
  // Without the flag, every hidden frame would wipe what another writer set.
  if (walking && controls) {
    controls->Release();
  }
  walking = false;
}

}  // namespace platform
