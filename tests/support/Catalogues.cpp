/*
 * Writes gettext catalogues to disk for tests and points the game at them through an environment
 * variable. A test first compiles a catalogue into a folder, then holds a guard on that folder
 * while it reads texts; the guard's end restores the language and the environment for later tests.
 */
#include "support/Catalogues.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/text/Translator.h"

namespace busline::testsupport {

std::filesystem::path CompileCatalogue(const std::filesystem::path& folder, const std::string& code,
                                       const std::string& entries, const std::string& plural) {
  const std::filesystem::path messages = folder / code / "LC_MESSAGES";
  std::filesystem::create_directories(messages);
  const std::filesystem::path po = folder / (code + ".po");
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before msgfmt opens the file.
  std::ofstream(po) << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                    << "\"Plural-Forms: " << plural << "\\n\"\n\n"
                    << entries;
  const std::filesystem::path mo = messages / "busline.mo";
  const std::string command = "msgfmt --check --output-file=" + mo.string() + " " + po.string();
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return mo;
}

LocaleFolder::LocaleFolder(const std::filesystem::path& folder) {
  ::setenv("BUSLINE_LOCALE_DIR", folder.c_str(), 1);
}

LocaleFolder::~LocaleFolder() {
  platform::Translator::Use(platform::Languages::kEnglish);
  platform::Translator::SetRunLanguage({});
  ::unsetenv("BUSLINE_LOCALE_DIR");
}

}  // namespace busline::testsupport
