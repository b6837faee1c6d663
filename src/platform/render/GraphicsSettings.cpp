/*
 * Turns a preset into settings by starting from the field defaults and overriding what the preset
 * raises.
 */
#include "platform/render/GraphicsSettings.h"

namespace platform {

GraphicsSettings GraphicsSettings::Of(Preset preset) {
  GraphicsSettings settings;
  settings.preset = preset;
  switch (preset) {
    case Preset::Low:
      break;  // the defaults of the fields
    case Preset::Medium:
      // Shadows stay at the default 1024 texels and 2 taps.
      settings.renderScale = 75;
      break;
    case Preset::High:
      settings.renderScale = kMaxRenderScale;
      settings.shadowMapSize = 2048;
      settings.shadowTaps = 4;
      break;
  }
  return settings;
}

}  // namespace platform
