#include "platform/app/GraphicsChoice.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "platform/app/GraphicsFile.h"

namespace platform {

GraphicsChoice::GraphicsChoice(const GraphicsSettings& start,
                               std::optional<std::filesystem::path> keptIn, Renderer* drawnBy)
    : settings(start), file(std::move(keptIn)), renderer(drawnBy) {
  GraphicsQuality::Install(this);
}

GraphicsChoice::~GraphicsChoice() {
  GraphicsQuality::Install(nullptr);
}

// A preset is all its parts: what the file set over the old one gives way, but the frame cap is
// no part of a preset.
void GraphicsChoice::Choose(GraphicsQuality::Preset preset) {
  GraphicsSettings chosen = GraphicsSettings::Of(preset);
  chosen.fps = settings.fps;
  if (chosen == settings) {
    return;
  }
  settings = chosen;
  if (renderer) {
    renderer->Configure(settings);
  }
  spdlog::info("graphics: the \"{}\" preset, the 3D view at {} % of the window",
               GraphicsQuality::NameOf(preset), settings.renderScale);
  if (file) {
    GraphicsFile::Save(*file, settings);
  }
}

}  // namespace platform
