// Hides a notice a while after each time it is shown, so that showing it again starts it over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace busline {

class HideAfter : public platform::Component {
 public:
  float seconds = 2.5f;  // real time, so that a paused game does not keep it up

 protected:
  void OnEnable() override;

 private:
  platform::Routine HideLater();
};

}  // namespace busline
