// The busline executable: parses the command line and runs what it asks for.
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include "ads/HouseAds.h"
#include "platform/ads/DesktopAdKit.h"
#include "platform/ads/HeadlessAdKit.h"
#include "platform/app/AppLoop.h"
#include "platform/app/AppServices.h"
#include "platform/app/CommandLineChecks.h"
#include "platform/app/ControlsChoice.h"
#include "platform/app/ControlsFile.h"
#include "platform/app/ExitCode.h"
#include "platform/app/GraphicsFile.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/PrefsCommand.h"
#include "platform/app/ProcessStart.h"
#include "platform/core/InputBindings.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/text/Translator.h"
#include "scenes/HeadlessSession.h"
#include "scenes/SceneRegistry.h"
#include "state/GameSettings.h"
#include "state/SceneTable.h"
#include "state/SettingHandler.h"

namespace {

using Checks = platform::CommandLineChecks;
// Upper bounds for the whole-number checks, each the largest value its target can hold: int for
// --level, --bus and --frames, 32 unsigned bits for --seed. Both are long long because the seed's
// bound, 4294967295, does not fit an int.
constexpr long long kMaxInt = std::numeric_limits<int>::max();
constexpr long long kMaxSeed = std::numeric_limits<std::uint32_t>::max();

// Runs `runner` with the platform services and the game's session set up for it, unless another
// game plays the data folder or its save cannot be read.
template <class Runner>
int RunGame(const std::filesystem::path& dataDir, std::unique_ptr<platform::AdKit> adKit,
            const Runner& runner) {
  // A named local, so the folder stays locked until RunGame returns. It comes before the services
  // because they open the store in that folder; being declared first, it is also destroyed last,
  // after the services are gone.
  const platform::DataFolderLock lock(dataDir);
  if (lock.GetState() == platform::DataFolderLock::State::InUse) {
    std::cerr << "busline: the data folder " << dataDir.string() << " is in use by "
              << lock.Holder() << "; one data folder plays one game at a time\n";
    return platform::Code(platform::ExitCode::DataFolderInUse);
  }
  const busline::GameSettings& settings = busline::GameSettings::Get();
  // The services take over the ad kit here, so the caller has to finish setting it up beforehand.
  platform::AppServices services(dataDir, settings.remoteConfigFile, settings.remoteConfigUrl,
                                 std::move(adKit));
  // Checked before anything reads progress or starts a scene, so an unreadable save ends the run
  // with its own exit code.
  if (services.store().GetAccess() == platform::KeyValueStore::Access::Unreadable) {
    std::cerr << "busline: the saved progress in " << dataDir.string()
              << " can be neither read nor written (see the log); it is left as it is\n";
    return platform::Code(platform::ExitCode::SaveUnreadable);
  }
  busline::SettingHandler::ApplyStoredLanguage();
  // Two of the callbacks below hold this session by reference, so it has to outlive the runner's
  // call.
  busline::HeadlessSession session(std::cout);
  // The same bundle serves the headless and the windowed run; only the runner that receives it
  // differs.
  const platform::HeadlessGame game{
      busline::SceneRegistry::RegisterAll,
      [&session](const platform::HeadlessOptions& run) {
        // The values go by position, so their order has to match what Enter takes. A level or bus
        // that was not given becomes 0 here.
        return session.Enter({run.scene, run.level.value_or(0), run.bus.value_or(0), run.autoplay,
                              run.rides, run.watchVideos, run.spendCoins, run.takeBoosts,
                              run.seed});
      },
      [&session] { return session.completedRides(); },
      busline::HeadlessSession::AutopilotWhereabouts};
  return runner(game);
}

// Writes the option into `target` only when it was given.
template <class T>
CLI::Option* AddOptional(CLI::App& app, const std::string& name, std::optional<T>& target,
                         const std::string& help, const CLI::Validator& check) {
  // CLI11 calls the function during the parse and only for an option that was given, so an absent
  // one leaves `target` empty: --rides 3 stores 3, no --rides stores nothing. The reference is
  // kept until then, so `target` has to live as long as the parse.
  return app
      .add_option_function<T>(
          name, [&target](const T& value) { target = value; }, help)
      ->check(check);
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before any other work, so the setup below counts towards the launch; the current time
  // stands in when the process start is not available.
  const auto launchTime = platform::ProcessStart::Time().value_or(std::chrono::steady_clock::now());
  // Logs go to stderr so that what a command prints on stdout stays clean for scripts.
  spdlog::set_default_logger(spdlog::stderr_color_mt("busline"));

  CLI::App app{"busline — a city-bus driving game"};
  app.set_version_flag("--version", "busline " BUSLINE_VERSION, "Print the version and exit");
  std::string dataDir;
  // The option is kept so that its count can tell a given folder from an absent one after the
  // parse.
  CLI::Option* dataDirOption =
      app.add_option("--data-dir", dataDir,
                     "Folder of the saved progress (default: $BUSLINE_DATA_DIR, else "
                     "$XDG_DATA_HOME/busline, else ~/.local/share/busline)")
          ->type_name("DIR")
          ->check(Checks::NotEmpty());
  bool headless = false;
  CLI::Option* headlessFlag =
      app.add_flag("--headless", headless, "Run without a window at a fixed frame time");
  platform::HeadlessOptions options;
  // Set before the parse, which overwrites it only when --scene is given.
  options.scene = busline::SceneTable::Name(busline::SceneKind::kSplash);
  app.add_option("--scene", options.scene,
                 "Scene to enter directly, as the garage enters it (default: the splash)")
      ->type_name("NAME");
  AddOptional(app, "--level", options.level, "Career level index to enter with (default 0)",
              Checks::WholeNumber(0, kMaxInt));
  AddOptional(app, "--bus", options.bus, "Bus index to enter with (default 0)",
              Checks::WholeNumber(0, kMaxInt));
  app.add_flag("--autoplay", options.autoplay,
               "Let the autopilot play, from the splash as a new player or in the --scene");
  app.add_flag("--watch-videos", options.watchVideos,
               "Let the autopilot watch reward videos (for fuel and the career clock)");
  app.add_flag("--spend-coins", options.spendCoins,
               "Let the autopilot spend coins (a full tank at a fuel bay)");
  app.add_flag("--take-boosts", options.takeBoosts,
               "The autopilot drives to the boost pickups (it passes them otherwise)");
  AddOptional(app, "--rides", options.rides, "Stop once this many rides or levels are done",
              Checks::WholeNumber(1, platform::HeadlessOptions::kMaxRides));
  AddOptional(app, "--seconds", options.seconds,
              "Game time to run for (default 2, or 900 per ride with --rides)",
              Checks::Seconds(platform::HeadlessOptions::kMaxSeconds));
  // A plain number cannot show whether it was given, so the option's count decides later; that way
  // --seed 0 is a real seed and not the same as no seed.
  std::uint32_t seed = 0;
  CLI::Option* seedOption = app.add_option("--seed", seed, "Seed of the game's random numbers")
                                ->check(Checks::WholeNumber(0, kMaxSeed));
  // Each --press takes exactly one path. Without the last call a repeatable option would also
  // swallow the plain arguments that follow it.
  app.add_option("--press", options.automation.press,
                 "Press the control at this path (e.g. DayScene/HUD/Pause) as soon as a tap could; "
                 "repeat it to press several in order")
      ->type_name("PATH")
      ->allow_extra_args(false);
  // Either a new path or an existing file passes; a folder fails both checks and is refused at the
  // parse.
  AddOptional(app, "--dump-scene", options.automation.dumpScene,
              "Write every object of the loaded scenes as JSON to this file when the run ends",
              CLI::NonexistentPath | CLI::ExistingFile)
      ->type_name("FILE");
  platform::AppOptions windowed;
  app.add_flag("--fullscreen", windowed.window.fullscreen, "Fill the screen");
  app.add_flag("--mute", windowed.mute, "Play without sound: no sound device is opened");
  AddOptional(app, "--fps", windowed.fps,
              "Frames a second at most, 0 for no cap (default: graphics.json's \"fps\", else the "
              "display's refresh rate with vsync, else 60; no cap with --screenshot)",
              CLI::Range(0, 1000))
      ->excludes(headlessFlag);
  CLI::Option* screenshotOption = AddOptional(app, "--screenshot", windowed.screenshot,
                                              "Write a PNG of frame --frames and exit",
                                              CLI::NonexistentPath | CLI::ExistingFile)
                                      ->type_name("FILE")
                                      ->excludes(headlessFlag);
  app.add_option("--frames", windowed.frames, "The frame --screenshot shows (default 1)")
      ->check(Checks::WholeNumber(1, kMaxInt))
      ->needs(screenshotOption);
  // AddOptional requires a check, and an empty validator accepts every name.
  AddOptional(app, "--screenshot-camera", windowed.screenshotCamera,
              "Count --frames only while the camera on this object is on (e.g. CutSceneCamEnter, "
              "the boarding cut scene)",
              CLI::Validator())
      ->type_name("NAME")
      ->needs(screenshotOption);
  std::string language;
  app.add_option("--language", language,
                 "Show the texts in this language for the run: en, de, fr, es, or xx (every text "
                 "stretched and bracketed, for testing layouts); default: the settings' choice, "
                 "else the desktop's ($LANGUAGE, $LC_ALL, $LC_MESSAGES, $LANG)")
      ->type_name("CODE")
      ->check(CLI::IsMember({"en", "de", "fr", "es", "xx"}));
  bool noRewardVideos = false;
  app.add_flag("--no-reward-videos", noRewardVideos, "Make reward videos unavailable");
  // Built on the app before the parse, since Selected() is asked about its outcome.
  platform::PrefsCommand prefs{app};
  // Returns from main on a parse error, and also after --help or --version, so nothing below runs
  // in those cases.
  CLI11_PARSE(app, argc, argv);

  const auto dataDirOverride =
      dataDirOption->count() > 0 ? std::optional<std::filesystem::path>{dataDir} : std::nullopt;
  const std::filesystem::path folder = platform::DataDirectory::Resolve(dataDirOverride);
  // The prefs command ends here, before an ad kit is built or RunGame is entered.
  if (prefs.Selected()) {
    return prefs.Run(folder, std::cout, std::cerr);
  }
  // Has to precede RunGame, which applies the stored language.
  platform::Translator::SetRunLanguage(language);
  if (seedOption->count() > 0) {
    options.seed = seed;
  }
  if (headless) {
    auto adKit = std::make_unique<platform::HeadlessAdKit>(folder / "analytics.jsonl", std::cout);
    // Set before the move below, which leaves this pointer null.
    adKit->rewardedVideosAvailable = !noRewardVideos;
    return RunGame(folder, std::move(adKit), [&options](const platform::HeadlessGame& game) {
      return platform::HeadlessRunner::Run(options, game, std::cout, std::cerr);
    });
  }
  // Stays alive until main returns, and so for the whole windowed game.
  const platform::ControlsChoice controls(folder / platform::ControlsFile::kFileName);
  windowed.graphicsFile = folder / platform::GraphicsFile::kFileName;
  windowed.graphics = platform::GraphicsFile::Load(*windowed.graphicsFile);
  // Follows the seed's assignment above; a later change to `options` would not reach the windowed
  // run.
  windowed.game = options;
  windowed.launchTime = launchTime;
  auto adKit = std::make_unique<platform::DesktopAdKit>(folder, std::cout);
  adKit->rewardedVideosAvailable = !noRewardVideos;
  std::string catalogError;  // logged by the load, and the garage says it again
  // A catalog that fails to load does not stop the game: houseAds is just left unset.
  if (const auto catalog =
          busline::BusCatalog::Load(busline::BusCatalog::DefaultFile(), catalogError)) {
    // The lambda keeps its own copy of the buses, because `catalog` ends with this if while the ad
    // kit lives on.
    adKit->houseAds = [buses = *catalog] { return busline::HouseAds::For(buses); };
  }
  return RunGame(folder, std::move(adKit), [&windowed](const platform::HeadlessGame& game) {
    return platform::AppLoop::Run(windowed, game, std::cout, std::cerr);
  });
}
