#include "GraphicsOracle.h"

#include <algorithm>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/app/GraphicsFile.h"

namespace busline::fuzz {

namespace {

using platform::GraphicsSettings;

// The graphics file's own bound on its size.
constexpr std::size_t kMaxFileBytes = 4 * 1024;

struct WholeNumberPart {
  const char* name;
  std::optional<int> (*of)(const GraphicsSettings&);
};

constexpr WholeNumberPart kWholeNumberParts[] = {
    {"renderScale", [](const GraphicsSettings& s) -> std::optional<int> { return s.renderScale; }},
    {"shadowMapSize",
     [](const GraphicsSettings& s) -> std::optional<int> { return s.shadowMapSize; }},
    {"shadowTaps", [](const GraphicsSettings& s) -> std::optional<int> { return s.shadowTaps; }},
    {"lampsPerPixel",
     [](const GraphicsSettings& s) -> std::optional<int> { return s.lampsPerPixel; }},
    {"fps", [](const GraphicsSettings& s) { return s.fps; }},
};

GraphicsSettings Applied(std::string_view text) {
  GraphicsSettings settings = GraphicsSettings::Of(GraphicsSettings::kDefaultPreset);
  platform::GraphicsFile::Override(text, "graphics.json", settings);
  return settings;
}

void CheckRanges(const GraphicsSettings& settings) {
  fuzz::Check(settings.renderScale >= GraphicsSettings::kMinRenderScale &&
              settings.renderScale <= GraphicsSettings::kMaxRenderScale);
  fuzz::Check(settings.shadowTaps == 1 || settings.shadowTaps == 2 || settings.shadowTaps == 4);
  fuzz::Check(settings.shadowMapSize == 512 || settings.shadowMapSize == 1024 ||
              settings.shadowMapSize == 2048 || settings.shadowMapSize == 4096);
  fuzz::Check(settings.lampsPerPixel >= 1 &&
              settings.lampsPerPixel <= GraphicsSettings::kMaxLampsPerPixel);
  fuzz::Check(!settings.fps || (*settings.fps >= 0 && *settings.fps <= 1000));
}

// A part the file names ends as the file's number, or as it would be without that entry: a
// number past an int's taken as a valid one (4294971392 as 4096) is neither.
void CheckTakenAsGiven(const nlohmann::json& document, const GraphicsSettings& settings) {
  for (const WholeNumberPart& part : kWholeNumberParts) {
    const auto given = document.find(part.name);
    if (given == document.end()) {
      continue;
    }
    const std::optional<int> taken = part.of(settings);
    nlohmann::json without = document;
    without.erase(part.name);
    const bool asGiven = taken && *given == *taken;
    fuzz::Check(asGiven || taken == part.of(Applied(without.dump())));
  }
}

}  // namespace

void GraphicsOracle::Check(std::string_view text) {
  const GraphicsSettings settings = Applied(text);
  CheckRanges(settings);
  // A file refused whole (too large, nested, not JSON) leaves the defaults, which the ranges
  // have covered; one of plain values is read entry by entry.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  const bool plain =
      document.is_object() && text.size() <= kMaxFileBytes &&
      text.find('\0') == std::string_view::npos &&
      std::none_of(document.begin(), document.end(),
                   [](const nlohmann::json& value) { return value.is_structured(); });
  if (plain) {
    CheckTakenAsGiven(document, settings);
  }
}

}  // namespace busline::fuzz
