// A folder of message catalogues compiled by the real msgfmt from .po texts written in the test,
// laid out as the game installs them (<folder>/<code>/LC_MESSAGES/busline.mo) and named by
// BUSLINE_LOCALE_DIR while the fixture lives. The texts are English again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text/Translator.h"

namespace platform {

class CatalogueFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("busline-locale-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("BUSLINE_LOCALE_DIR", folder.c_str(), 1);
  }
  void TearDown() override {
    Translator::Use(Languages::kEnglish);
    Translator::SetRunLanguage({});
    ::unsetenv("BUSLINE_LOCALE_DIR");
    std::filesystem::remove_all(folder);
  }

  // The catalogue of `code` compiled from `entries` (the .po text after the header), with the
  // plural rule `plural`.
  std::filesystem::path Compile(const std::string& code, const std::string& entries,
                                const std::string& plural = "nplurals=2; plural=(n != 1);") {
    const std::filesystem::path messages = folder / code / "LC_MESSAGES";
    std::filesystem::create_directories(messages);
    const std::filesystem::path po = folder / (code + ".po");
    std::ofstream(po) << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                      << "\"Plural-Forms: " << plural << "\\n\"\n\n"
                      << entries;
    const std::filesystem::path mo = messages / "busline.mo";
    const std::string command = "msgfmt --check --output-file=" + mo.string() + " " + po.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return mo;
  }

  std::filesystem::path folder;
};

}  // namespace platform
