// Puts its object on the layer "Line", the one the minimap camera draws the route on.
#pragma once

#include "platform/core/Component.h"

namespace busline {

class Layer : public platform::Component {
 public:
  static constexpr const char* kLineLayer = "Line";

 protected:
  void OnEnable() override;

 private:
  bool missingLayerReported = false;
};

}  // namespace busline
