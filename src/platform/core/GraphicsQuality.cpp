/*
 * Translates graphics presets to and from their text names and passes the choice to a host when
 * there is one. Without a host, the default preset is reported and a choice is only logged.
 */
#include "platform/core/GraphicsQuality.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace platform {

namespace {

// Both lookups read this table, so a preset missing here has no name and cannot be found by one.
constexpr std::array<std::pair<GraphicsQuality::Preset, std::string_view>, 3> kPresetNames{{
    {GraphicsQuality::Preset::Low, "low"},
    {GraphicsQuality::Preset::Medium, "medium"},
    {GraphicsQuality::Preset::High, "high"},
}};

}  // namespace

std::optional<GraphicsQuality::Preset> GraphicsQuality::PresetNamed(std::string_view name) {
  for (const auto& [preset, presetName] : kPresetNames) {
    // The match is exact: "low" is found, "Low" gives no value.
    if (presetName == name) {
      return preset;
    }
  }
  return std::nullopt;
}

std::string_view GraphicsQuality::NameOf(Preset preset) {
  for (const auto& [known, name] : kPresetNames) {
    if (known == preset) {
      return name;
    }
  }
  return "";
}

GraphicsQuality::Preset GraphicsQuality::Current() {
  return host ? host->Current() : kDefaultPreset;
}

void GraphicsQuality::Choose(Preset preset) {
  if (host) {
    host->Choose(preset);
  } else {
    spdlog::info("nothing is drawn in this run: the graphics preset \"{}\" changes nothing",
                 NameOf(preset));
  }
}

}  // namespace platform
