// A walker of the town's crowd, drawn cheaply: one object for the body and one for each limb and
// the head, every shape shared by the whole crowd, so that hundreds of walkers cost few objects
// and their parts can be drawn together. Its WalkerGait swings the limbs.
#pragma once

#include "platform/core/GameObject.h"
#include "town/PeopleBuilder.h"

namespace busline {

class WalkerFigure {
 public:
  // Makes `walker`, which already has its Movement, a figure in `outfit`: a kinematic capsule
  // with an animator, its parts and its gait.
  static void Dress(platform::GameObject& walker, const PeopleBuilder::Outfit& outfit);
};

}  // namespace busline
