// The graphics presets: every one draws the 3D view at the window's resolution where the frame
// rate holds, each dearer one sharpens the shadows, and none of them sets the frame cap.
#include "platform/render/GraphicsSettings.h"

#include <gtest/gtest.h>

#include <utility>

namespace platform {
namespace {

using Preset = GraphicsSettings::Preset;

TEST(GraphicsSettingsTest, EachPresetIsSharpAndCostsNoLessThanTheOneBelow) {
  const GraphicsSettings low = GraphicsSettings::Of(Preset::Low);
  const GraphicsSettings medium = GraphicsSettings::Of(Preset::Medium);
  const GraphicsSettings high = GraphicsSettings::Of(Preset::High);
  for (const GraphicsSettings& preset : {low, medium, high}) {
    EXPECT_EQ(preset.renderScale, GraphicsSettings::kMaxRenderScale);
    EXPECT_TRUE(preset.dynamicResolution);
    EXPECT_FALSE(preset.fps) << "a preset leaves the frame cap to the display";
  }
  for (const auto& [cheaper, dearer] : {std::pair{low, medium}, std::pair{medium, high}}) {
    EXPECT_LE(cheaper.shadowMapSize, dearer.shadowMapSize);
    EXPECT_LE(cheaper.shadowTaps, dearer.shadowTaps);
    EXPECT_LE(cheaper.lampsPerPixel, dearer.lampsPerPixel);
    EXPECT_NE(cheaper, dearer);
  }
  EXPECT_GT(high.shadowTaps, low.shadowTaps);
  for (const Preset preset : {Preset::Low, Preset::Medium, Preset::High}) {
    EXPECT_EQ(GraphicsQuality::PresetNamed(GraphicsQuality::NameOf(preset)), preset);
  }
  EXPECT_FALSE(GraphicsQuality::PresetNamed("ultra"));
}

}  // namespace
}  // namespace platform
