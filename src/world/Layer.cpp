/*
 * Looks the layer up by name at each enabling; if it is unknown, the object keeps its layer and
 * the warning is logged only once.
 */
#include "world/Layer.h"

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace busline {

void Layer::OnEnable() {
  const int line = platform::Layers::NameToLayer(kLineLayer);
  if (line >= 0) {
    gameObject().layer = line;
    return;
  }
  if (!missingLayerReported) {
    missingLayerReported = true;
    spdlog::warn("Layer: no layer is named \"{}\"; '{}' stays on layer {}, out of the minimap",
                 kLineLayer, gameObject().name, gameObject().layer);
  }
}

}  // namespace busline
