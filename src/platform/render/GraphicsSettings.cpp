#include "platform/render/GraphicsSettings.h"

namespace platform {

GraphicsSettings GraphicsSettings::Of(Preset preset) {
  GraphicsSettings settings;
  settings.preset = preset;
  switch (preset) {
    case Preset::Low:
      break;  // the defaults of the fields
    case Preset::Medium:
      settings.shadowTaps = 2;
      break;
    case Preset::High:
      // Texels half the size soften an edge over as many pixels with two lookups as four did.
      settings.shadowMapSize = 2048;
      settings.shadowTaps = 2;
      break;
  }
  return settings;
}

}  // namespace platform
