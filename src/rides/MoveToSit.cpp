/*
 * Moves the passenger slowly to the set point, then seats him, gives the player the controls back
 * and switches itself off.
 */
#include "rides/MoveToSit.h"

#include <cassert>

#include <glm/geometric.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "rides/Player.h"
#include "rides/Walk.h"

namespace busline {

void MoveToSit::Start() {
  anim = gameObject().GetComponent<platform::Animator>();
  assert(anim && "MoveToSit: give the passenger an Animator");
}

void MoveToSit::Update() {
  if (!toMovePoint) {
    return;
  }
  StepTowards(transform(), toMovePoint->position(), kSpeed);
  if (glm::distance(transform().position(), toMovePoint->position()) >= kArrivalDistance) {
    return;
  }
  // Arrival counts from just under 0.4 away, so this closes the remaining gap and takes over the
  // point's rotation.
  transform().SetPositionAndRotation(toMovePoint->position(), toMovePoint->rotation());
  anim->SetBool("Bend", false);
  anim->SetBool("Sit", true);
  Player::Instance->GetControlsBack();
  SetEnabled(false);
}

}  // namespace busline
