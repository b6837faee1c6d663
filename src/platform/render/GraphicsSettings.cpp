#include "platform/render/GraphicsSettings.h"

#include <array>
#include <utility>

namespace platform {

namespace {

using Preset = GraphicsSettings::Preset;

constexpr std::array<std::pair<Preset, std::string_view>, 3> kPresetNames{{
    {Preset::Low, "low"},
    {Preset::Medium, "medium"},
    {Preset::High, "high"},
}};

}  // namespace

GraphicsSettings GraphicsSettings::Of(Preset preset) {
  GraphicsSettings settings;
  settings.preset = preset;
  switch (preset) {
    case Preset::Low:
      break;  // the defaults of the fields
    case Preset::Medium:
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

std::optional<Preset> GraphicsSettings::PresetNamed(std::string_view name) {
  for (const auto& [preset, presetName] : kPresetNames) {
    if (presetName == name) {
      return preset;
    }
  }
  return std::nullopt;
}

std::string_view GraphicsSettings::NameOf(Preset preset) {
  for (const auto& [known, name] : kPresetNames) {
    if (known == preset) {
      return name;
    }
  }
  return "";
}

}  // namespace platform
