// The effect round a newly unlocked mode: its child dots circle the object's rectangle and
// glimmer, on the real clock so that it plays behind a paused screen too.
#pragma once

#include "platform/core/Component.h"

namespace busline {

class Sparkle : public platform::Component {
 public:
  float turnsPerSecond = 0.12f;
  float glimmersPerSecond = 1.5f;

 protected:
  void Update() override;

 private:
  float elapsed = 0.0f;
};

}  // namespace busline
