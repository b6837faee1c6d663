// The walking stick on the screen: a finger (or the mouse) pressed inside its area takes it, and
// while that pointer stays down the stick points from the area's centre toward it, full length
// at the area's edge and beyond. Lifting lets go and the stick centres.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace platform {

class OnScreenStick : public Component {
 public:
  // x right, y up the screen (forward); length at most 1.
  glm::vec2 value() const { return direction; }
  bool held() const { return pointerId.has_value(); }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool Hits(glm::vec2 screenPosition) const;
  glm::vec2 DirectionTo(glm::vec2 screenPosition);

  std::optional<std::int64_t> pointerId;
  glm::vec2 direction{0.0f};
};

}  // namespace platform
