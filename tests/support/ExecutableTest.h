// A test of the built `busline` executable run as a player or a script runs it, on a fresh data
// folder: its exit code and what it printed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/GameFixture.h"

namespace busline::testsupport {

class ExecutableTest : public ::testing::Test {
 protected:
  struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
  };

  // The arguments are simple words: no quoting is needed for the shell. `environment` is put
  // before the command ("NAME=value ").
  Outcome Busline(const std::string& arguments, const std::string& environment = "") const;

  std::filesystem::path dataDir() const { return folder.path() / "data"; }
  static std::string Read(const std::filesystem::path& file);

  TempFolder folder;
};

}  // namespace busline::testsupport
