// The game as `cmake --install` lays it out, <prefix>/bin/busline beside <prefix>/share/busline,
// started from another folder: it reads the assets next to itself, not those of the source tree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/GameFixture.h"

namespace busline {
namespace {

namespace fs = std::filesystem;

TEST(InstalledLayoutTest, TheInstalledGameReadsTheAssetsBesideItself) {
  const testsupport::TempFolder prefix;
  fs::create_directories(prefix.path() / "bin");
  fs::copy_file(BUSLINE_EXECUTABLE, prefix.path() / "bin" / "busline");
  const fs::path assets = prefix.path() / "share" / "busline";
  fs::create_directories(assets);
  // A town file of its own that cannot be read: the error names the file the game used.
  std::ofstream(assets / "town.json") << "{ not json";

  const fs::path err = prefix.path() / "err.txt";
  const std::string command =
      "cd / && env -u BUSLINE_ASSETS_DIR \"" + (prefix.path() / "bin" / "busline").string() +
      "\" --headless --scene DayScene --data-dir \"" + (prefix.path() / "data").string() +
      "\" >/dev/null 2>\"" + err.string() + "\"";
  const int status = std::system(command.c_str());
  std::ifstream in(err);
  const std::string message{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0) << message;
  EXPECT_NE(message.find((assets / "town.json").string()), std::string::npos) << message;
}

}  // namespace
}  // namespace busline
