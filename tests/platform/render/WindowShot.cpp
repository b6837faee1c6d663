#include "WindowShot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "session/HudBuilder.h"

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

bool Shows(const stbi_uc* rgba, glm::vec4 color, int tolerance) {
  for (int channel = 0; channel < 3; ++channel) {
    const int wanted = static_cast<int>(color[channel] * 255.0f + 0.5f);
    if (std::abs(rgba[channel] - wanted) >= tolerance) {
      return false;
    }
  }
  return true;
}

namespace {

constexpr float kScreenHeight = 720.0f;

PixelRect OnPicture(const platform::Rect& rect) {
  return {static_cast<int>(rect.min.x), static_cast<int>(kScreenHeight - rect.max().y),
          static_cast<int>(rect.width()), static_cast<int>(rect.height())};
}

}  // namespace

HudOnScreen HudOnScreen::At1280x720() {
  platform::Engine engine;
  platform::Canvas::SetScreenSize({1280.0f, kScreenHeight});
  const HudBuilder::Hud hud = HudBuilder::Build(engine.activeScene(), "DayScene");
  platform::Canvas::ForceUpdateCanvases();
  HudOnScreen where;
  const platform::Rect map = hud.minimap->rectTransform().worldRect();
  const float side = std::min(map.width(), map.height()) * 0.7f;
  where.minimap = {static_cast<int>(map.center().x - side / 2.0f),
                   static_cast<int>(kScreenHeight - map.center().y - side / 2.0f),
                   static_cast<int>(side), static_cast<int>(side)};
  where.fuelGauge = OnPicture(hud.fuelGauge->rectTransform().worldRect());
  where.fuelColor = hud.fuelGauge->color;
  return where;
}

int RunInWindow(const std::string& flags, const std::filesystem::path& shot,
                const std::filesystem::path& log) {
  // In the sanitizer build, the GL driver and D-Bus leave allocations behind in libraries that
  // SDL unloads before LeakSanitizer could name them; every other check stays on.
  // Tests run side by side; xvfb-run's search for a free display starts from a number of this
  // process's own, so two of them never race for the same one.
  const std::string display = std::to_string(100 + getpid() % 20000);
  const std::string command =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" "
      "xvfb-run -a -n " +
      display + " -s \"-screen 0 1280x720x24\" \"" BUSLINE_EXECUTABLE "\" " + flags +
      " --screenshot \"" + shot.string() + "\" > \"" + log.string() + "\" 2>&1";
  return std::system(command.c_str());
}

Picture SharedShot(const std::string& key, const std::string& flags, std::filesystem::path& log) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(BUSLINE_TEST_CACHE_DIR) / "window-shots";
  fs::create_directories(folder);
  const auto built = static_cast<std::uint64_t>(
      fs::last_write_time(BUSLINE_EXECUTABLE).time_since_epoch().count());
  const std::string stem = key + "-" + std::to_string(built);
  const fs::path png = folder / (stem + ".png");
  log = folder / (stem + ".txt");
  const int lock = open((folder / (key + ".lock")).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  flock(lock, LOCK_EX);  // released by close, also when the process dies
  if (!fs::exists(png)) {
    for (const fs::directory_entry& older : fs::directory_iterator(folder)) {
      const std::string name = older.path().filename().string();
      if (name.starts_with(key + "-")) {
        fs::remove_all(older.path());  // the run of an earlier build
      }
    }
    const fs::path data = folder / (stem + "-data");
    fs::remove_all(data);
    if (RunInWindow(flags + " --data-dir \"" + data.string() + "\"", png, log) != 0) {
      fs::remove(png);  // a failed run is not shared
    }
  }
  close(lock);
  return Picture::Load(png);
}

}  // namespace busline::testsupport
