// Opens a bus's doors while its passengers walk in or out: the leaves fold outwards on their
// hinges while a boarding or alighting camera of the bus is on, and close again after. Visual
// only; a bus without a Player (the showroom's) keeps them shut.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace busline {

class Player;

class BusDoors : public platform::Component {
 public:
  static constexpr float kOpenDegrees = 88.0f;
  static constexpr float kSwingSeconds = 0.6f;  // from shut to open

  // A leaf's hinge and the way it turns open (+1 or -1 about the bus's up axis). Children of
  // this bus, set by its builder.
  struct Leaf {
    platform::Transform* hinge = nullptr;
    float way = 1.0f;
  };
  std::vector<Leaf> leaves;

  // 0 shut, 1 open.
  float openness() const { return open; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool PassengersOnTheMove() const;

  platform::Ref<Player> player;  // on this bus
  float open = 0.0f;
};

}  // namespace busline
