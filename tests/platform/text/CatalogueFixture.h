// A fresh folder of message catalogues named by BUSLINE_LOCALE_DIR for each test; the texts are
// English again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/Catalogues.h"
#include "support/GameFixture.h"

namespace platform {

class CatalogueFixture : public ::testing::Test {
 protected:
  std::filesystem::path Compile(const std::string& code, const std::string& entries,
                                const std::string& plural = "nplurals=2; plural=(n != 1);") {
    return busline::testsupport::CompileCatalogue(folder, code, entries, plural);
  }

  busline::testsupport::TempFolder temp;
  const std::filesystem::path& folder = temp.path();
  busline::testsupport::LocaleFolder locales{folder};
};

}  // namespace platform
