// The player's graphics file on any bytes: whatever it says, the settings stay within what the
// renderer takes, so a bad file can never stop the game from drawing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/app/GraphicsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = busline::fuzz::Text(data, size);
  platform::GraphicsSettings settings =
      platform::GraphicsSettings::Of(platform::GraphicsSettings::kDefaultPreset);
  platform::GraphicsFile::Override(text, "graphics.json", settings);
  using platform::GraphicsSettings;
  busline::fuzz::Check(settings.renderScale >= GraphicsSettings::kMinRenderScale &&
                       settings.renderScale <= GraphicsSettings::kMaxRenderScale);
  busline::fuzz::Check(settings.shadowTaps == 1 || settings.shadowTaps == 2 ||
                       settings.shadowTaps == 4);
  busline::fuzz::Check(settings.shadowMapSize >= 512 && settings.shadowMapSize <= 4096);
  busline::fuzz::Check(settings.lampsPerPixel >= 1 &&
                       settings.lampsPerPixel <= GraphicsSettings::kMaxLampsPerPixel);
  busline::fuzz::Check(!settings.fps || (*settings.fps >= 0 && *settings.fps <= 1000));
  return 0;
}
