// `busline prefs ...`: look at and edit the saved progress from the command line, for players
// fixing a save and for tests that prepare one.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace platform {

class PrefsCommand {
 public:
  // Adds `prefs` with `list`, `get`, `set`, `delete` and `reset` to `app`. CLI11 writes the parsed
  // arguments into this object, so it must live at least until `app` has parsed; `app` keeps the
  // subcommands.
  explicit PrefsCommand(CLI::App& app);
  PrefsCommand(const PrefsCommand&) = delete;
  PrefsCommand& operator=(const PrefsCommand&) = delete;

  // True when the parsed command line chose `prefs`.
  bool Selected() const;
  // Runs the chosen subcommand on the store in `dataDir`; returns the process exit code.
  int Run(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

 private:
  CLI::App* prefs;
  CLI::App* list;
  CLI::App* get;
  CLI::App* set;
  CLI::App* remove;
  CLI::App* reset;
  std::string key;
  std::string value;
  bool forceString = false;
  std::vector<std::string> strayWords;
};

}  // namespace platform
