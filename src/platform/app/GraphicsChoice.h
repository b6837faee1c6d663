// The player's choice of graphics preset while the game runs: handed to the renderer at once
// (the frame cap stays as it was set) and written to the graphics file, so that the next start
// draws the same. It is the graphics host of the game while it lives.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/GraphicsQuality.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/Renderer.h"

namespace platform {

class GraphicsChoice : public GraphicsQuality::Host {
 public:
  // `drawnBy` (none: nothing is drawn) is kept by the app loop's engine, which outlives this.
  // Without a file to be `keptIn` a choice lasts for the run only.
  GraphicsChoice(const GraphicsSettings& start, std::optional<std::filesystem::path> keptIn,
                 Renderer* drawnBy);
  ~GraphicsChoice() override;
  GraphicsChoice(const GraphicsChoice&) = delete;
  GraphicsChoice& operator=(const GraphicsChoice&) = delete;

  GraphicsQuality::Preset Current() const override { return settings.preset; }
  void Choose(GraphicsQuality::Preset preset) override;

  const GraphicsSettings& graphics() const { return settings; }

 private:
  GraphicsSettings settings;
  std::optional<std::filesystem::path> file;
  Renderer* renderer;
};

}  // namespace platform
