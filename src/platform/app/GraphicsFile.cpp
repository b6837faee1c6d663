/*
 * Turns JSON into graphics settings and back through one table of named parts, each holding a
 * function that reads its value and one that writes it. Loading begins at the default preset,
 * overriding begins at the settings passed in, and both then take the preset named in the JSON
 * before the single parts over it. Saving goes the other way and keeps the preset's name with the
 * parts that differ from it. A refused value is logged and skipped by itself, while text that
 * cannot be read at all leaves the starting settings as they were.
 */
#include "platform/app/GraphicsFile.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GraphicsQuality.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Excerpt.h"
#include "platform/storage/JsonReader.h"

namespace platform {

namespace {

// Eight settings of a few bytes each fill a few hundred bytes.
constexpr JsonReader::Limits kFileLimits{4 * 1024, 1};
// Upper bound for the frame cap in the file; 0 is accepted as well.
constexpr int kMaxFps = 1000;

// A part of the settings as the file names it; `apply` throws JsonReader::Error for a value it
// does not take, `written` gives the value as the file holds it (null: none).
struct Part {
  std::string_view name;
  std::function<void(const JsonReader&, GraphicsSettings&)> apply;
  std::function<nlohmann::json(const GraphicsSettings&)> written;
};

// The member pointer is captured by value, so the returned function stays usable after this call
// and reads whichever settings it is handed.
template <class T>
std::function<nlohmann::json(const GraphicsSettings&)> Field(T GraphicsSettings::*field) {
  return [=](const GraphicsSettings& settings) { return nlohmann::json(settings.*field); };
}

Part Switch(std::string_view name, bool GraphicsSettings::*field) {
  return {
      name,
      [=](const JsonReader& value, GraphicsSettings& settings) { settings.*field = value.Flag(); },
      Field(field)};
}

// The range is checked before the assignment, so a refused number leaves the field as it was.
Part WholeNumber(std::string_view name, int GraphicsSettings::*field, int least, int most) {
  return {name,
          [=](const JsonReader& value, GraphicsSettings& settings) {
            settings.*field = value.WholeNumber(least, most);
          },
          Field(field)};
}

Part OneOf(std::string_view name, int GraphicsSettings::*field, std::vector<int> allowed) {
  return {name,
          [=](const JsonReader& value, GraphicsSettings& settings) {
            // Compared as JSON numbers and taken from the list, so that a number past an int's
            // never wraps onto a choice.
            const auto choice = std::find_if(allowed.begin(), allowed.end(), [&](int allowedOne) {
              // The integer test keeps out 1024.0, which would compare equal to 1024; 4294967808,
              // which a cast to a 32-bit int would turn into 512, equals no entry and is refused.
              return value.json().is_number_integer() && value.json() == allowedOne;
            });
            if (choice == allowed.end()) {
              // Fail must not return: `choice` is the end iterator here and is dereferenced just
              // below.
              value.Fail(fmt::format("must be one of {}", fmt::join(allowed, ", ")));
            }
            settings.*field = *choice;
          },
          Field(field)};
}

// Built at the first call and shared afterwards; Apply compares iterators from separate calls,
// which is valid only because each returns the same vector. A setting added here is at once read,
// written and named in the warning about unknown ones.
const std::vector<Part>& Parts() {
  static const std::vector<Part> parts = {
      WholeNumber("renderScale", &GraphicsSettings::renderScale, GraphicsSettings::kMinRenderScale,
                  GraphicsSettings::kMaxRenderScale),
      OneOf("shadowMapSize", &GraphicsSettings::shadowMapSize, {512, 1024, 2048, 4096}),
      OneOf("shadowTaps", &GraphicsSettings::shadowTaps, {1, 2, 4}),
      WholeNumber("lampsPerPixel", &GraphicsSettings::lampsPerPixel, 1,
                  GraphicsSettings::kMaxLampsPerPixel),
      Switch("fog", &GraphicsSettings::fog),
      Switch("dynamicResolution", &GraphicsSettings::dynamicResolution),
      {"fps",
       [](const JsonReader& value, GraphicsSettings& settings) {
         settings.fps = value.WholeNumber(0, kMaxFps);
       },
       [](const GraphicsSettings& settings) {
         // No cap becomes null, which differs from a cap of 0, so Written can tell the two apart.
         return settings.fps ? nlohmann::json(*settings.fps) : nlohmann::json();
       }},
  };
  return parts;
}

std::string SettingNames() {
  std::vector<std::string_view> names{"preset"};
  for (const Part& part : Parts()) {
    names.push_back(part.name);
  }
  return fmt::format("{}", fmt::join(names, ", "));
}

// The preset the file starts from; the frame cap is not a part of a preset and stays.
void ApplyPreset(const JsonReader& named, GraphicsSettings& settings) {
  // Asking for a string reference from another JSON type throws nlohmann's own error rather than
  // JsonReader::Error, so the type is tested first and a number or null ends in the refusal below.
  const std::optional<GraphicsSettings::Preset> preset =
      named.IsText() ? GraphicsQuality::PresetNamed(named.json().get_ref<const std::string&>())
                     : std::nullopt;
  if (!preset) {
    named.Fail(fmt::format("must be \"low\", \"medium\" or \"high\"; it stays \"{}\"",
                           GraphicsQuality::NameOf(settings.preset)));
  }
  const std::optional<int> fps = settings.fps;
  settings = GraphicsSettings::Of(*preset);
  settings.fps = fps;
}

// Takes the preset in a step of its own, since it replaces the settings as a whole: with {"fog":
// false, "preset": "high"} a single pass in key order would set fog and then lose it.
void Apply(const nlohmann::json& document, std::string_view source, GraphicsSettings& settings) {
  const JsonReader root(document, source);
  if (!root.IsObject()) {
    spdlog::error("{}: must be a JSON object of graphics settings; the default graphics stay",
                  source);
    return;
  }
  // Catches around one setting at a time, so the members after a refused one are still applied.
  const auto refusedOne = [](const auto& apply) {
    try {
      apply();
    } catch (const JsonReader::Error& refused) {
      spdlog::warn("{}; it keeps its value", refused.what());
    }
  };
  if (root.Has("preset")) {
    refusedOne([&] { ApplyPreset(root["preset"], settings); });
  }
  for (const auto& member : root.Members()) {
    const std::string& name = member.first;
    const auto part = std::find_if(Parts().begin(), Parts().end(),
                                   [&](const Part& known) { return known.name == name; });
    if (part != Parts().end()) {
      refusedOne([&] { part->apply(member.second, settings); });
    } else if (name != "preset") {
      spdlog::warn("{}: there is no graphics setting {} (the settings are {})", source,
                   Excerpt::Of(name), SettingNames());
    }
  }
}

// The preset and only the parts that differ from it, so that the file reads as the player chose.
nlohmann::json Written(const GraphicsSettings& settings) {
  nlohmann::json document = {{"preset", GraphicsQuality::NameOf(settings.preset)}};
  const GraphicsSettings preset = GraphicsSettings::Of(settings.preset);
  for (const Part& part : Parts()) {
    // Compared in JSON form, so one test serves numbers, switches and the optional cap alike. At
    // the high preset with only fog changed, the document holds just the preset and fog.
    if (part.written(settings) != part.written(preset)) {
      document[std::string(part.name)] = part.written(settings);
    }
  }
  return document;
}

}  // namespace

GraphicsSettings GraphicsFile::Load(const std::filesystem::path& file) {
  GraphicsSettings settings = GraphicsSettings::Of(GraphicsSettings::kDefaultPreset);
  try {
    // An empty result leaves the default preset in place without an error.
    if (const std::optional<nlohmann::json> document = JsonReader::ReadFile(file, kFileLimits)) {
      Apply(*document, file.string(), settings);
    }
  } catch (const JsonReader::Error& refused) {
    spdlog::error("{}; the default graphics stay", refused.what());
  }
  return settings;
}

bool GraphicsFile::Save(const std::filesystem::path& file, const GraphicsSettings& settings) {
  // Replace returns the reason for a failure, so a filled optional is the failing case.
  if (const std::optional<std::string> refused =
          AtomicFile::Replace(file, Written(settings).dump() + "\n")) {
    spdlog::error("{}: {}; the graphics settings are not kept", file.string(), *refused);
    return false;
  }
  return true;
}

void GraphicsFile::Override(std::string_view json, std::string_view source,
                            GraphicsSettings& settings) {
  try {
    // Parsing finishes before Apply starts, so text that does not parse leaves `settings` exactly
    // as the caller passed them.
    Apply(JsonReader::Parse(json, kFileLimits, source), source, settings);
  } catch (const JsonReader::Error& refused) {
    spdlog::error("{}; the default graphics stay", refused.what());
  }
}

}  // namespace platform
