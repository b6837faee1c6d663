// The player's graphics file: what it gives over its preset, what a bad file, name or value
// leaves as it was (logged with the file's name), and what a chosen preset writes back.
#include "platform/app/GraphicsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace platform {
namespace {

using Preset = GraphicsSettings::Preset;

// Each test gets its own folder and log capture. The folder starts with no graphics file, so a
// test that writes none sees the case of a player without one.
class GraphicsFileTest : public ::testing::Test {
 protected:
  // The stream is a temporary, closed at the end of its statement, so the text is on disk before
  // Load opens the file. Opening it also empties the file, so a test can call this once per row.
  GraphicsSettings LoadFile(const std::string& text) {
    std::ofstream(file) << text;
    return GraphicsFile::Load(file);
  }

  busline::testsupport::LogCapture log;
  busline::testsupport::TempFolder folder;
  // Stays below folder: members are initialised in the order they are declared, and this one reads
  // the folder's path.
  std::filesystem::path file = folder.path() / GraphicsFile::kFileName;
  const GraphicsSettings defaults = GraphicsSettings::Of(GraphicsSettings::kDefaultPreset);
};

TEST_F(GraphicsFileTest, WithoutAFileTheDefaultPresetHoldsAndNothingIsLogged) {
  EXPECT_EQ(GraphicsFile::Load(file), defaults);
  EXPECT_EQ(log.All(), "");
}

TEST_F(GraphicsFileTest, AFileStartsFromItsPresetAndSetsThePartsItNames) {
  // Named before "preset" in the file, the parts still go over it.
  const GraphicsSettings loaded =
      LoadFile(R"({"fog": false, "fps": 0, "renderScale": 60, "dynamicResolution": false,
                   "preset": "high"})");
  // Comparing whole settings also shows that the parts the file leaves out come from High rather
  // than from the default preset.
  GraphicsSettings expected = GraphicsSettings::Of(Preset::High);
  expected.fog = false;
  expected.fps = 0;
  expected.renderScale = 60;
  expected.dynamicResolution = false;
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(log.All(), "");
}

TEST_F(GraphicsFileTest, ABadValueIsLoggedAndOnlyItsPartKeepsItsValue) {
  const struct {
    std::string setting;
    std::string rule;  // what the log says it must be
  } cases[] = {
      {R"("renderScale": 49)", "a whole number from 50 to 100"},
      {R"("renderScale": 75.5)", "a whole number from 50 to 100"},
      {R"("shadowMapSize": 1000)", "one of 512, 1024, 2048, 4096"},
      {R"("shadowTaps": 3)", "one of 1, 2, 4"},
      // 4096 and 1 once cut to 32 bits: refused, not taken.
      {R"("shadowMapSize": 4294971392)", "one of 512, 1024, 2048, 4096"},
      {R"("shadowTaps": 4294967297)", "one of 1, 2, 4"},
      {R"("renderScale": 4294967356)", "a whole number from 50 to 100"},
      {R"("lampsPerPixel": 0)", "from 1 to 4"},
      {R"("fog": "yes")", "true or false"},
      {R"("dynamicResolution": 1)", "true or false"},
      {R"("fps": -1)", "from 0 to 1000"},
      {R"("preset": "ultra")", R"("low", "medium" or "high")"},
  };
  // The oversized render scale hides a valid one: 4294967356 is 2^32 + 60, so a reader that
  // narrowed it before checking the range would take it as 60.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    // Several rows share a rule text, so a message left from the row before could pass for this
    // one's.
    log.Clear();
    // A good part beside the bad one still counts.
    const bool aboutFog = c.setting.find("fog") != std::string::npos;
    // The good part has to be a different setting from the bad one: a fog row becomes {"fog":
    // "yes", "fps": 30}, and the others get "fog": false added.
    const GraphicsSettings loaded =
        LoadFile("{" + c.setting + (aboutFog ? R"(, "fps": 30})" : R"(, "fog": false})"));
    // Starting from the defaults means the refused part must read as the default preset has it.
    // For the unknown preset name, that is the default preset itself.
    GraphicsSettings expected = defaults;
    if (aboutFog) {
      expected.fps = 30;
    } else {
      expected.fog = false;
    }
    EXPECT_EQ(loaded, expected);
    const std::string logged = log.All();
    EXPECT_NE(logged.find(file.string()), std::string::npos) << logged;
    EXPECT_NE(logged.find(c.rule), std::string::npos) << logged;
  }
}

TEST_F(GraphicsFileTest, AFileThatIsNotAnObjectOfSettingsKeepsTheDefaults) {
  // In turn: an object that is never closed, a list at the top, and a list where a single value
  // belongs.
  for (const char* text : {"{\"renderScale\": 50", "[\"low\"]", "{\"fog\": [true]}"}) {
    SCOPED_TRACE(text);
    log.Clear();
    EXPECT_EQ(LoadFile(text), defaults);
    EXPECT_NE(log.All().find(file.string() + ": "), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("the default graphics stay"), std::string::npos) << log.All();
  }
  log.Clear();
  // An unknown name costs only itself: the file is still read, and fog beside it is set.
  EXPECT_EQ(LoadFile(R"({"antialiasing": 4, "fog": false})").fog, false);
  EXPECT_NE(log.All().find("no graphics setting \"antialiasing\""), std::string::npos) << log.All();
}

TEST_F(GraphicsFileTest, SavedSettingsReadBackAsTheyWereWithOnlyWhatDiffersFromThePreset) {
  GraphicsSettings custom = GraphicsSettings::Of(Preset::High);
  custom.fog = false;
  custom.fps = 0;
  custom.dynamicResolution = false;
  GraphicsSettings capped = GraphicsSettings::Of(Preset::Low);
  capped.fps = 30;
  const struct {
    GraphicsSettings settings;
    std::string text;
  } cases[] = {
      {GraphicsSettings::Of(Preset::Medium), R"({"preset":"medium"})"},
      {custom, R"({"dynamicResolution":false,"fog":false,"fps":0,"preset":"high"})"},
      {capped, R"({"fps":30,"preset":"low"})"},
  };
  // Save has to replace this text, not merge into it: a renderScale left over would break the
  // first row, which expects the preset alone.
  std::ofstream(file) << R"({"preset": "high", "renderScale": 60})";  // what the player had
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(GraphicsFile::Save(file, c.settings));
    std::ifstream in(file);
    // Stream buffer iterators skip no white space, so the newline at the end is compared too.
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, c.text + "\n");
    EXPECT_EQ(GraphicsFile::Load(file), c.settings);
  }
  EXPECT_EQ(log.All(), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
      << "nothing is left beside the file";
}

TEST_F(GraphicsFileTest, AFileThatCannotBeWrittenIsLoggedByName) {
  // The folder "gone" is never made, so Save is expected to fail there rather than create it.
  const std::filesystem::path inMissingFolder = folder.path() / "gone" / GraphicsFile::kFileName;
  EXPECT_FALSE(GraphicsFile::Save(inMissingFolder, defaults));
  EXPECT_NE(log.All().find(inMissingFolder.string() + ": cannot be written"), std::string::npos)
      << log.All();
}

}  // namespace
}  // namespace platform
