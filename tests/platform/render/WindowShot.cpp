#include "WindowShot.h"

#include <cstdlib>

namespace busline::testsupport {

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

const stbi_uc* Picture::At(int x, int y) const {
  return rgba.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)) *
                          4;
}

Picture Picture::Load(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  picture.rgba.reset(
      stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4));
  return picture;
}

int RunInWindow(const std::string& flags, const std::filesystem::path& shot,
                const std::filesystem::path& log) {
  // In the sanitizer build, the GL driver and D-Bus leave allocations behind in libraries that
  // SDL unloads before LeakSanitizer could name them; every other check stays on.
  const std::string command =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" "
      "xvfb-run -a -s \"-screen 0 1280x720x24\" \"" BUSLINE_EXECUTABLE "\" " +
      flags + " --screenshot \"" + shot.string() + "\" > \"" + log.string() + "\" 2>&1";
  return std::system(command.c_str());
}

}  // namespace busline::testsupport
