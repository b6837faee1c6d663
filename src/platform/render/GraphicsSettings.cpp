#include "platform/render/GraphicsSettings.h"

#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

namespace platform {

namespace {

using Preset = GraphicsSettings::Preset;

constexpr std::array<std::pair<Preset, std::string_view>, 3> kPresetNames{{
    {Preset::Low, "low"},
    {Preset::Medium, "medium"},
    {Preset::High, "high"},
}};

constexpr int kMaxFps = 1000;

// A part of the settings as the file names it: `apply` takes a value that keeps `rule`.
struct Part {
  std::string_view name;
  std::string rule;
  std::function<bool(const nlohmann::json&, GraphicsSettings&)> apply;
};

Part WholeNumber(std::string_view name, int GraphicsSettings::*field, int least, int most) {
  return {name, fmt::format("a whole number from {} to {}", least, most),
          [=](const nlohmann::json& value, GraphicsSettings& settings) {
            if (!value.is_number_integer() || value.get<int>() < least || value.get<int>() > most) {
              return false;
            }
            settings.*field = value.get<int>();
            return true;
          }};
}

Part OneOf(std::string_view name, int GraphicsSettings::*field,
           std::initializer_list<int> allowed) {
  const std::vector<int> choices(allowed);
  return {name, fmt::format("one of {}", fmt::join(choices, ", ")),
          [=](const nlohmann::json& value, GraphicsSettings& settings) {
            if (!value.is_number_integer() ||
                std::find(choices.begin(), choices.end(), value.get<int>()) == choices.end()) {
              return false;
            }
            settings.*field = value.get<int>();
            return true;
          }};
}

const std::vector<Part>& Parts() {
  static const std::vector<Part> parts = {
      WholeNumber("renderScale", &GraphicsSettings::renderScale, GraphicsSettings::kMinRenderScale,
                  GraphicsSettings::kMaxRenderScale),
      OneOf("shadowMapSize", &GraphicsSettings::shadowMapSize, {512, 1024, 2048, 4096}),
      OneOf("shadowTaps", &GraphicsSettings::shadowTaps, {1, 2, 4}),
      WholeNumber("lampsPerPixel", &GraphicsSettings::lampsPerPixel, 1,
                  GraphicsSettings::kMaxLampsPerPixel),
      {"fog", "true or false",
       [](const nlohmann::json& value, GraphicsSettings& settings) {
         if (!value.is_boolean()) {
           return false;
         }
         settings.fog = value.get<bool>();
         return true;
       }},
      {"fps", fmt::format("a whole number from 0 (no cap) to {}", kMaxFps),
       [](const nlohmann::json& value, GraphicsSettings& settings) {
         if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > kMaxFps) {
           return false;
         }
         settings.fps = value.get<int>();
         return true;
       }},
  };
  return parts;
}

const Part* PartNamed(std::string_view name) {
  const std::vector<Part>& parts = Parts();
  const auto found =
      std::find_if(parts.begin(), parts.end(), [&](const Part& part) { return part.name == name; });
  return found == parts.end() ? nullptr : &*found;
}

std::string AllNames() {
  std::vector<std::string_view> names{"preset"};
  for (const Part& part : Parts()) {
    names.push_back(part.name);
  }
  return fmt::format("{}", fmt::join(names, ", "));
}

// The preset the file starts from; a bad name keeps the one there was.
void ApplyPreset(const nlohmann::json& settings, GraphicsSettings& into, std::string_view source) {
  const auto named = settings.find("preset");
  if (named == settings.end()) {
    return;
  }
  const std::optional<Preset> preset =
      named->is_string() ? GraphicsSettings::PresetNamed(named->get<std::string>()) : std::nullopt;
  if (!preset) {
    spdlog::warn("{}: \"preset\" must be \"low\", \"medium\" or \"high\"; it stays \"{}\"", source,
                 GraphicsSettings::NameOf(into.preset));
    return;
  }
  const std::optional<int> fps = into.fps;  // the cap is not a part of a preset
  into = GraphicsSettings::Of(*preset);
  into.fps = fps;
}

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

GraphicsSettings GraphicsSettings::Load(const std::filesystem::path& file) {
  GraphicsSettings settings = Of(kDefaultPreset);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return settings;
  }
  std::stringstream text;
  text << in.rdbuf();
  settings.Override(text.str(), file.string());
  return settings;
}

void GraphicsSettings::Override(std::string_view json, std::string_view source) {
  const nlohmann::json settings = nlohmann::json::parse(json, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    spdlog::error("{}: not a JSON object of graphics settings; the default graphics stay", source);
    return;
  }
  ApplyPreset(settings, *this, source);
  for (const auto& [name, value] : settings.items()) {
    if (name == "preset") {
      continue;
    }
    const Part* part = PartNamed(name);
    if (!part) {
      spdlog::warn("{}: there is no graphics setting \"{}\" (the settings are {})", source, name,
                   AllNames());
    } else if (!part->apply(value, *this)) {
      spdlog::warn("{}: \"{}\" must be {}; it keeps its value", source, name, part->rule);
    }
  }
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
