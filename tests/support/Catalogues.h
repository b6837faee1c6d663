// Message catalogues compiled by the real msgfmt from .po texts written in a test, laid out as the
// game installs them: <folder>/<code>/LC_MESSAGES/busline.mo.
#pragma once

#include <filesystem>
#include <string>

namespace busline::testsupport {

// The catalogue of `code` compiled from `entries` (the .po text after the header) with the plural
// rule `plural`; the test fails when msgfmt refuses it.
std::filesystem::path CompileCatalogue(const std::filesystem::path& folder, const std::string& code,
                                       const std::string& entries,
                                       const std::string& plural = "nplurals=2; plural=(n != 1);");

// Names `folder` in BUSLINE_LOCALE_DIR while this lives; the texts are English again afterwards.
class LocaleFolder {
 public:
  explicit LocaleFolder(const std::filesystem::path& folder);
  ~LocaleFolder();
  LocaleFolder(const LocaleFolder&) = delete;
  LocaleFolder& operator=(const LocaleFolder&) = delete;
};

}  // namespace busline::testsupport
