/*
 * Builds one shell command line, runs it to its end with stdout and stderr redirected into files
 * of the test's folder, and only then reads both files back.
 */
#include "support/ExecutableTest.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace busline::testsupport {

ExecutableTest::Outcome ExecutableTest::Busline(const std::string& arguments,
                                                const std::string& environment) const {
  const auto out = folder.path() / "out.txt";
  const auto err = folder.path() / "err.txt";
  const std::string command = environment + std::string(BUSLINE_EXECUTABLE) + " --data-dir " +
                              dataDir().string() + " " + arguments + " >" + out.string() + " 2>" +
                              err.string();
  const int status = std::system(command.c_str());
  // WEXITSTATUS means something only after a normal exit, so any other ending is reported as -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
}

std::string ExecutableTest::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace busline::testsupport
