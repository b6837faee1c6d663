// The graphics presets: each dearer one draws more pixels, and none of them sets the frame cap.
#include "platform/render/GraphicsSettings.h"

#include <gtest/gtest.h>

#include <utility>

namespace platform {
namespace {

using Preset = GraphicsSettings::Preset;

// Only the render scale has to rise at every step. The costs compared with LE may tie between
// neighbours.
TEST(GraphicsSettingsTest, EachPresetDrawsMorePixelsThanTheOneBelow) {
  const GraphicsSettings low = GraphicsSettings::Of(Preset::Low);
  const GraphicsSettings medium = GraphicsSettings::Of(Preset::Medium);
  const GraphicsSettings high = GraphicsSettings::Of(Preset::High);
  EXPECT_EQ(low.renderScale, GraphicsSettings::kMinRenderScale);
  EXPECT_EQ(high.renderScale, GraphicsSettings::kMaxRenderScale);
  // Comparing neighbours is enough: low below medium and medium below high puts low below high
  // too.
  for (const auto& [cheaper, dearer] : {std::pair{low, medium}, std::pair{medium, high}}) {
    EXPECT_LT(cheaper.renderScale, dearer.renderScale);
    EXPECT_LE(cheaper.shadowMapSize, dearer.shadowMapSize);
    EXPECT_LE(cheaper.shadowTaps, dearer.shadowTaps);
    EXPECT_LE(cheaper.lampsPerPixel, dearer.lampsPerPixel);
    EXPECT_FALSE(cheaper.fps || dearer.fps) << "a preset leaves the frame cap to the display";
  }
  // The loop would also pass if all three presets took the same shadow taps, so the two ends are
  // compared strictly here.
  EXPECT_GT(high.shadowTaps, low.shadowTaps);
  // A preset's name must lead back to the same preset, and a name that belongs to none must give
  // an empty result instead of some default preset.
  for (const Preset preset : {Preset::Low, Preset::Medium, Preset::High}) {
    EXPECT_EQ(GraphicsQuality::PresetNamed(GraphicsQuality::NameOf(preset)), preset);
  }
  EXPECT_FALSE(GraphicsQuality::PresetNamed("ultra"));
}

}  // namespace
}  // namespace platform
