// The file-backed remote configuration: the file is read on a worker, and the fetch completes
// on the main thread with a status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/ads/FileRemoteConfig.h"
#include "platform/core/Engine.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace platform {
namespace {

// Writes a file, fetches it and checks the status and the values left in use. The fixture owns the
// path and the engine, whose frames deliver the completion, so a fetch has to be followed by
// steps. Each test makes its own configuration, and with it starts without values.
class FileRemoteConfigTest : public ::testing::Test {
 protected:
  FileRemoteConfigTest() {
    std::random_device seed;
    // A random name keeps test processes running side by side off each other's file. Nothing is
    // created here, so a test that fetches before writing meets a missing file.
    file = std::filesystem::temp_directory_path() /
           ("busline-remote-" + std::to_string(seed()) + ".json");
  }
  ~FileRemoteConfigTest() override { std::filesystem::remove(file); }

  // The stream is a temporary: it replaces the old text and is closed by the end of the statement,
  // before a fetch can read the file.
  void Write(const std::string& text) { std::ofstream(file) << text; }

  std::vector<FetchStatus> Fetch(FileRemoteConfig& config) {
    std::vector<FetchStatus> statuses;
    // The handler is in place before the fetch starts, and is removed before returning because it
    // refers to a local list.
    auto token = config.FetchCompleted.Subscribe(
        [&](const ConfigResponse& response) { statuses.push_back(response.requestStatus); });
    config.FetchAsync();
    EXPECT_TRUE(statuses.empty()) << "completes in a later frame, not inside the call";
    EXPECT_TRUE(busline::testsupport::StepUntil(engine, [&] { return !statuses.empty(); }));
    config.FetchCompleted.Unsubscribe(token);
    return statuses;
  }

  std::filesystem::path file;
  Engine engine;
};

TEST_F(FileRemoteConfigTest, ValuesComeFromTheLastGoodFetch) {
  FileRemoteConfig config(file);
  EXPECT_EQ(config.GetJson("AdmobSettings", "{}"), "{}");
  Write(R"({"AdmobSettings": "{\"BannerID\":\"b\"}", "limit": {"n": 3}})");
  EXPECT_EQ(Fetch(config), std::vector<FetchStatus>{FetchStatus::Success});
  // A value that is itself a string comes back as its bare text, without quotes or escapes. Other
  // values are written out as compact JSON, so {"n": 3} loses its space.
  EXPECT_EQ(config.GetJson("AdmobSettings", "{}"), R"({"BannerID":"b"})");
  EXPECT_EQ(config.GetJson("limit", "{}"), R"({"n":3})");
  EXPECT_EQ(config.GetJson("missing", "none"), "none");

  Write("{ not json");
  EXPECT_EQ(Fetch(config), std::vector<FetchStatus>{FetchStatus::Failure});
  EXPECT_EQ(config.GetJson("limit", "{}"), R"({"n":3})") << "a failed fetch keeps the values";
}

TEST_F(FileRemoteConfigTest, AMissingFileOrANonObjectFails) {
  FileRemoteConfig config(file);
  EXPECT_EQ(Fetch(config), std::vector<FetchStatus>{FetchStatus::Failure});
  // An array is valid JSON, but it has no named values to look up.
  Write("[1, 2]");
  EXPECT_EQ(Fetch(config), std::vector<FetchStatus>{FetchStatus::Failure});
}

TEST_F(FileRemoteConfigTest, AHostileFileFailsTheFetchWithAShortWarningAndKeepsTheValues) {
  FileRemoteConfig config(file);
  Write(R"({"limit": 3})");
  ASSERT_EQ(Fetch(config), std::vector<FetchStatus>{FetchStatus::Success});
  // The brackets of the first case come to 60,000 bytes, under the 65,536 allowed, so the depth is
  // what stops it. The second is flat but about 50 MB long.
  const struct {
    std::string text;
    const char* warning;
  } cases[] = {
      // Deep nesting used to overflow the stack when the value was written out for the ad-unit
      // loader; within the size a file may have, it is refused as it is parsed.
      {R"({"AdmobSettings": )" + std::string(30000, '[') + std::string(30000, ']') + "}",
       "is nested deeper than the 8 levels it may hold"},
      {R"({"AdmobSettings": ")" + std::string(50 << 20, '1') + "\"}",
       "is more than the 65536 bytes it may hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    // A new capture for each case, so a warning from the case before cannot satisfy this one.
    busline::testsupport::LogCapture log;
    Write(c.text);
    EXPECT_EQ(Fetch(config), std::vector<FetchStatus>{FetchStatus::Failure});
    EXPECT_EQ(config.GetJson("limit", "{}"), "3");
    EXPECT_NE(log.All().find(c.warning), std::string::npos) << log.All();
    // Holds the log line short, which it could not be if it quoted the file's text.
    EXPECT_LT(log.LongestLine(), 300u);
  }
}

}  // namespace
}  // namespace platform
