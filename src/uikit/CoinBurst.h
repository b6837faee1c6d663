// Coins bursting out of a pay figure when its panel shows: its child coins fly out all round,
// fall and fade within a second and a half, on the real clock, and do it again each time the
// panel is shown.
#pragma once

#include "platform/core/Component.h"

namespace busline {

class CoinBurst : public platform::Component {
 public:
  static constexpr float kSeconds = 1.4f;
  float speed = 420.0f;    // pixels a second at the start
  float gravity = 900.0f;  // pixels a second, each second

  // 0 at the start of a burst, 1 once it has faded.
  float progress() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Place() const;

  float elapsed = 0.0f;
};

}  // namespace busline
