// The graphics presets and the settings file that may change any of their parts: what a file
// gives, and what a bad file, name or value leaves as it was (logged with the file's name).
#include "platform/render/GraphicsSettings.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <memory>
#include <string>

#include "support/GameFixture.h"

namespace platform {
namespace {

using Preset = GraphicsSettings::Preset;

class GraphicsSettingsTest : public ::testing::Test {
 protected:
  GraphicsSettingsTest() : previous(spdlog::default_logger()) { FreshLog(); }
  ~GraphicsSettingsTest() override { spdlog::set_default_logger(previous); }

  GraphicsSettings LoadFile(const std::string& text) {
    std::ofstream(file) << text;
    return GraphicsSettings::Load(file);
  }
  void FreshLog() {
    log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", log));
  }
  std::string Logged() const {
    std::string all;
    for (const std::string& line : log->last_formatted()) {
      all += line;
    }
    return all;
  }

  busline::testsupport::TempFolder folder;
  std::filesystem::path file = folder.path() / GraphicsSettings::kFileName;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;
  std::shared_ptr<spdlog::logger> previous;
};

TEST_F(GraphicsSettingsTest, EachPresetDrawsMorePixelsThanTheOneBelow) {
  const GraphicsSettings low = GraphicsSettings::Of(Preset::Low);
  const GraphicsSettings medium = GraphicsSettings::Of(Preset::Medium);
  const GraphicsSettings high = GraphicsSettings::Of(Preset::High);
  EXPECT_EQ(low.renderScale, GraphicsSettings::kMinRenderScale);
  EXPECT_EQ(high.renderScale, GraphicsSettings::kMaxRenderScale);
  for (const auto& [cheaper, dearer] : {std::pair{low, medium}, std::pair{medium, high}}) {
    EXPECT_LT(cheaper.renderScale, dearer.renderScale);
    EXPECT_LE(cheaper.shadowMapSize, dearer.shadowMapSize);
    EXPECT_LE(cheaper.shadowTaps, dearer.shadowTaps);
    EXPECT_LE(cheaper.lampsPerPixel, dearer.lampsPerPixel);
    EXPECT_FALSE(cheaper.fps || dearer.fps) << "a preset leaves the frame cap to the display";
  }
  EXPECT_GT(high.shadowTaps, low.shadowTaps);
  for (const Preset preset : {Preset::Low, Preset::Medium, Preset::High}) {
    EXPECT_EQ(GraphicsSettings::PresetNamed(GraphicsSettings::NameOf(preset)), preset);
  }
  EXPECT_FALSE(GraphicsSettings::PresetNamed("ultra"));
}

TEST_F(GraphicsSettingsTest, WithoutAFileTheDefaultPresetHoldsAndNothingIsLogged) {
  EXPECT_EQ(GraphicsSettings::Load(file), GraphicsSettings::Of(GraphicsSettings::kDefaultPreset));
  EXPECT_EQ(Logged(), "");
}

TEST_F(GraphicsSettingsTest, AFileStartsFromItsPresetAndSetsThePartsItNames) {
  // Named before "preset" in the file, the parts still go over it.
  const GraphicsSettings loaded =
      LoadFile(R"({"fog": true, "fps": 0, "renderScale": 60, "preset": "low"})");
  GraphicsSettings expected = GraphicsSettings::Of(Preset::Low);
  expected.fog = true;
  expected.fps = 0;
  expected.renderScale = 60;
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(Logged(), "");
}

TEST_F(GraphicsSettingsTest, ABadValueIsLoggedAndOnlyItsPartKeepsTheDefault) {
  const GraphicsSettings defaults = GraphicsSettings::Of(GraphicsSettings::kDefaultPreset);
  const struct {
    std::string setting;
    std::string rule;  // what the log says it must be
  } cases[] = {
      {R"("renderScale": 49)", "from 50 to 100"},
      {R"("renderScale": 75.5)", "from 50 to 100"},
      {R"("shadowMapSize": 1000)", "512, 1024, 2048, 4096"},
      {R"("shadowTaps": 3)", "1, 2, 4"},
      {R"("lampsPerPixel": 0)", "from 1 to 4"},
      {R"("fog": "yes")", "true or false"},
      {R"("fps": -1)", "0 (no cap)"},
      {R"("preset": "ultra")", "\"low\", \"medium\" or \"high\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    FreshLog();
    // A good part beside the bad one still counts.
    const bool aboutFog = c.setting.find("fog") != std::string::npos;
    const GraphicsSettings loaded =
        LoadFile("{" + c.setting + (aboutFog ? R"(, "fps": 30})" : R"(, "fog": false})"));
    GraphicsSettings expected = defaults;
    if (aboutFog) {
      expected.fps = 30;
    } else {
      expected.fog = false;
    }
    EXPECT_EQ(loaded, expected);
    const std::string logged = Logged();
    EXPECT_NE(logged.find(file.string()), std::string::npos) << logged;
    EXPECT_NE(logged.find(c.rule), std::string::npos) << logged;
  }
}

TEST_F(GraphicsSettingsTest, AFileThatIsNotAnObjectOfSettingsKeepsTheDefaults) {
  const GraphicsSettings defaults = GraphicsSettings::Of(GraphicsSettings::kDefaultPreset);
  for (const char* text : {"{\"renderScale\": 50", "[\"low\"]", "low"}) {
    SCOPED_TRACE(text);
    FreshLog();
    EXPECT_EQ(LoadFile(text), defaults);
    EXPECT_NE(Logged().find(file.string() + ": not a JSON object"), std::string::npos) << Logged();
  }
  FreshLog();
  EXPECT_EQ(LoadFile(R"({"antialiasing": 4, "fog": false})").fog, false);
  EXPECT_NE(Logged().find("no graphics setting \"antialiasing\""), std::string::npos) << Logged();
}

}  // namespace
}  // namespace platform
