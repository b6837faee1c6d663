// Every reader of an input file on a path of every kind: a file with the input's bytes, a named
// pipe, a folder, a device, a link to a pipe and a link to nothing. Whatever stands there the
// reader returns at once, and takes nothing but a regular file: what is not one leaves the
// defaults.
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "FuzzSupport.h"
#include "platform/app/ControlsFile.h"
#include "platform/app/GraphicsFile.h"
#include "platform/storage/JsonReader.h"
#include "state/BusCatalog.h"
#include "state/GameSettings.h"
#include "town/TownLayout.h"

namespace {

using busline::fuzz::Check;
namespace fs = std::filesystem;

// The paths, made once: what each names never changes but for the file's bytes.
struct Paths {
  fs::path folder;
  fs::path file;
  std::vector<fs::path> others;  // none of them a regular file
};

const Paths& Made() {
  static const Paths paths = [] {
    std::string pattern = (fs::temp_directory_path() / "busline-fuzz-kinds-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr);
    Paths made{pattern, fs::path(pattern) / "file.json", {}};
    const fs::path pipe = made.folder / "pipe.json";
    Check(mkfifo(pipe.c_str(), 0600) == 0);
    fs::create_directory(made.folder / "folder.json");
    fs::create_symlink("/dev/null", made.folder / "device.json");
    fs::create_symlink(pipe, made.folder / "to-pipe.json");
    fs::create_symlink(made.folder / "absent.json", made.folder / "to-nothing.json");
    made.others = {pipe, made.folder / "folder.json", made.folder / "device.json",
                   made.folder / "to-pipe.json", made.folder / "to-nothing.json"};
    return made;
  }();
  return paths;
}

bool DefaultBindings(const platform::InputBindings& bindings) {
  const platform::InputBindings defaults = platform::InputBindings::Defaults();
  for (int i = 0; i < static_cast<int>(platform::InputAction::Count); ++i) {
    const auto action = static_cast<platform::InputAction>(i);
    if (bindings.binding(action).keys != defaults.binding(action).keys ||
        bindings.binding(action).buttons != defaults.binding(action).buttons) {
      return false;
    }
  }
  return true;
}

// Each reader on `path`: true when it took nothing from it.
const std::function<bool(const fs::path&)> kReaders[] = {
    [](const fs::path& path) {
      try {
        return !platform::JsonReader::ReadFile(path, {4096, 8});
      } catch (const platform::JsonReader::Error&) {
        return true;
      }
    },
    [](const fs::path& path) {
      return platform::GraphicsFile::Load(path) ==
             platform::GraphicsSettings::Of(platform::GraphicsSettings::kDefaultPreset);
    },
    [](const fs::path& path) { return DefaultBindings(platform::ControlsFile::Load(path)); },
    [](const fs::path& path) {
      const busline::GameSettings settings = busline::GameSettings::Load(path);
      return settings.bannerId.empty() && settings.rateUsLink.empty() &&
             settings.remoteConfigFile == busline::GameSettings{}.remoteConfigFile;
    },
    [](const fs::path& path) {
      std::string error;
      return !busline::BusCatalog::Load(path, error) && !error.empty();
    },
    [](const fs::path& path) {
      std::string error;
      return !busline::TownLayout::Load(path, error) && !error.empty();
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  const Paths& paths = Made();
  const auto& read = kReaders[data[0] % std::size(kReaders)];
  const std::size_t kind = data[1] % (paths.others.size() + 1);
  if (kind == paths.others.size()) {
    std::ofstream(paths.file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
    read(paths.file);
  } else {
    // Nothing is read from what is not a file, so a reader takes no time over it; one that waits
    // is seen as slow even when a signal ends its wait.
    const auto start = std::chrono::steady_clock::now();
    Check(read(paths.others[kind]));
    Check(std::chrono::steady_clock::now() - start < std::chrono::seconds(1));
  }
  return 0;
}
