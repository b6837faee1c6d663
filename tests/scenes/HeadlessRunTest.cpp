// `busline --headless --scene ...` run as the real executable on a fresh data folder: the
// autopilot plays, every analytics event and completed ride is printed, and bad requests exit
// non-zero with a message.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/ExitCode.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/KeyValueStore.h"
#include "state/BusCatalog.h"
#include "support/ExecutableTest.h"
#include "support/GameFixture.h"
#include "town/TownLayout.h"

namespace busline {
namespace {

// Runs the game's executable as a child process and judges it from outside: by its exit code, by
// the text it prints and by the files it leaves in the data folder. Most tests make one call to
// Busline, check the exit code with the error text as the failure message, and then search the
// output for fragments of lines. Where stored progress matters, the test opens the prefs file
// itself once the run has ended, so it sees what reached the disk. A few tests prepare the ground
// first, with a damaged asset file, a held lock or an earlier save.
class HeadlessRunTest : public testsupport::ExecutableTest {};

TEST_F(HeadlessRunTest, TheAutopilotPlaysARideAndTheRunStopsAtItsLevelPanel) {
  const Outcome run = Busline("--headless --scene DayScene --autoplay --rides 1 --seed 7");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("analytics [\"DayScene\",\"_Ride_1\",\"Start\"]"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("analytics [\"DayScene\",\"_Ride_1\",\"Complete\"]"), std::string::npos);
  // The printed sum is the wallet after the ride, not the fare alone: a new player's 250 plus 325
  // earned makes 575. The run is pinned to one seed because the exact figure is expected here and
  // again in the save.
  EXPECT_NE(run.out.find("ride 1 done: DayScene ride 1, \"Money\" 575"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("1 rides or levels completed"), std::string::npos);
  const std::string analytics = Read(dataDir() / "analytics.jsonl");
  // Compared as a whole, unlike the printed output: an extra event, another order or a missing
  // final newline fails the test.
  EXPECT_EQ(analytics,
            "[\"DayScene\",\"_Ride_1\",\"Start\"]\n[\"DayScene\",\"_Ride_1\",\"Complete\"]\n");
  // Paid and stored before the run stopped.
  platform::KeyValueStore store(platform::DataDirectory::PrefsFile(dataDir()));
  EXPECT_EQ(store.GetInt("Money"), 575);
  EXPECT_EQ(store.GetInt("CompletedRides"), 1);
}

TEST_F(HeadlessRunTest, ACareerLevelIsEnteredWithItsLevelAndBus) {
  const Outcome run =
      Busline("--headless --scene CareerDayScene --level 2 --bus 3 --autoplay --rides 1");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The command line counts levels from 0 and the event counts them from 1, so --level 2 is
  // reported as _Level_3.
  EXPECT_NE(run.out.find("[\"CareerDayScene\",\"_Level_3\",\"Start\"]"), std::string::npos)
      << run.out;
  // The leading 1 is how many levels this run has completed; the level's own index, still counted
  // from 0, follows the scene name.
  EXPECT_NE(run.out.find("level 1 done: CareerDayScene level 2, next 3"), std::string::npos)
      << run.out;
}

TEST_F(HeadlessRunTest, BadRequestsExitNonZeroWithAMessage) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--headless --scene Nowhere", "unknown scene \"Nowhere\""},
      {"--headless --scene DayScene --bus 4", "there is no bus 4: the buses are 0 to 3"},
      {"--headless --scene CareerDayScene --level 51", "there is no career level 51"},
      {"--headless --scene DayScene --bus -1", "--bus"},
      {"--headless --scene DayScene --rides 0", "--rides"},
      {"--headless --scene DayScene --rides two", "--rides"},
      {"--headless --scene DayScene --level 1.5", "--level"},
  };
  // The message is searched for in both streams joined together, so a row does not fix which one
  // carries it. For malformed or out-of-range numbers it is enough that the option is named.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = Busline(c.arguments);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << run.out << run.err;
  }
}

// A scene or control name of 100 KB of terminal escapes is told as a short escaped excerpt.
TEST_F(HeadlessRunTest, AHostileSceneOrControlNameIsEchoedAsAShortEscapedExcerpt) {
  std::string hostile;
  while (hostile.size() < 100000) {
    hostile += "\x1b[2J\x1b]0;owned\x07";
  }
  const auto argument = folder.path() / "argument.txt";
  std::ofstream(argument, std::ios::binary) << hostile;
  const std::string quoted = "\"$(cat " + argument.string() + ")\"";
  const struct {
    std::string arguments;
    int exitCode;
    const char* message;
  } cases[] = {
      {"--headless --scene " + quoted, platform::Code(platform::ExitCode::Refused),
       "busline: unknown scene \"\\x1b[2J\\x1b]0;owned\\x07"},
      {"--headless --scene Main --seconds 1 --press " + quoted,
       platform::Code(platform::ExitCode::ControlNeverPressable),
       "busline: the control \"\\x1b[2J\\x1b]0;owned\\x07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome run = Busline(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("(100002 bytes in all)"), std::string::npos);
    EXPECT_LT(run.err.size(), 2000u);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
  }
}

TEST_F(HeadlessRunTest, ABrokenBusFileStopsADrivingSceneNamingTheBusAndTheField) {
  const auto assets = folder.path() / "assets";
  std::filesystem::create_directory(assets);
  std::filesystem::copy_file(TownLayout::DefaultFile(), assets / "town.json");
  std::string buses = Read(BusCatalog::DefaultFile());
  const std::string mass = "\"mass\": 15500";  // the articulated bus's
  // Must hold before the replacement below, where a position of npos would make
  // std::string::replace throw instead of failing with a clear message.
  ASSERT_NE(buses.find(mass), std::string::npos);
  // The number becomes a string, so the file is still valid JSON and the run gets as far as
  // checking the field's type.
  buses.replace(buses.find(mass), mass.size(), "\"mass\": \"heavy\"");
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // game starts reading the file.
  std::ofstream(assets / "buses.json") << buses;

  const Outcome run =
      Busline("--headless --scene DayScene", "BUSLINE_ASSETS_DIR=" + assets.string() + " ");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find((assets / "buses.json").string() +
                         ": \"buses[2].mass\" must be a number (the bus Articulated)"),
            std::string::npos)
      << run.err;
}

// A named pipe in place of an input file once held the game for ever, waiting for a writer, and
// one in place of the analytics file waiting for a reader. Each is refused at once by name: the
// settings and the remote configuration keep their built-in values, the events are printed only,
// and the game goes on; a bus file that cannot be read stops the driving scene as a broken one
// does. `timeout` turns a hang into a failure.
TEST_F(HeadlessRunTest, ANamedPipeInPlaceOfAnInputFileIsRefusedAtOnceAndNamed) {
  const auto assets = folder.path() / "assets";
  std::filesystem::create_directories(assets);
  std::filesystem::create_directories(dataDir());
  std::filesystem::copy_file(TownLayout::DefaultFile(), assets / "town.json");
  for (const auto& pipe : {assets / "settings.json", assets / "buses.json",
                           dataDir() / "remote-config.json", dataDir() / "analytics.jsonl"}) {
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << pipe;
  }
  const std::string environment = "BUSLINE_ASSETS_DIR=" + assets.string() + " timeout 60 ";

  const Outcome menu = Busline("--headless --scene Main --seconds 1", environment);
  EXPECT_EQ(menu.exitCode, 0) << menu.err;
  for (const auto& pipe : {assets / "settings.json", dataDir() / "remote-config.json"}) {
    EXPECT_NE(menu.err.find(pipe.string() + ": is a named pipe, not a file"), std::string::npos)
        << menu.err;
  }
  EXPECT_NE(menu.err.find("cannot append analytics to " + (dataDir() / "analytics.jsonl").string() +
                          ": it is a named pipe, not a file"),
            std::string::npos)
      << menu.err;
  const Outcome driving = Busline("--headless --scene DayScene --seconds 1", environment);
  EXPECT_EQ(driving.exitCode, platform::Code(platform::ExitCode::Refused)) << driving.err;
  EXPECT_NE(driving.err.find((assets / "buses.json").string() + ": is a named pipe, not a file"),
            std::string::npos)
      << driving.err;
}

// An unmounted disk behind a data-folder link is told as that, not as "File exists"; the run is
// played in memory as on any folder that cannot be written.
TEST_F(HeadlessRunTest, ADanglingDataFolderLinkIsReportedAsWhatItIs) {
  std::filesystem::create_symlink(folder.path() / "unmounted", dataDir());
  const Outcome run = Busline("--headless --scene Main --seconds 1");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("is a link to " + (folder.path() / "unmounted").string() +
                         ", which does not exist"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("File exists"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Progress will not be saved"), std::string::npos) << run.err;
}

TEST_F(HeadlessRunTest, ASecondGameOnADataFolderIsRefusedAndToldWhoHoldsIt) {
  // The lock lives until the end of the test and so spans the whole child run. Its state is
  // asserted first, as a refusal means nothing unless the folder is really held.
  const platform::DataFolderLock firstGame{dataDir()};  // this process stands in for it
  ASSERT_EQ(firstGame.GetState(), platform::DataFolderLock::State::Held);
  const Outcome run = Busline("--headless --scene DayScene --seconds 1");
  EXPECT_EQ(run.exitCode, platform::Code(platform::ExitCode::DataFolderInUse));
  EXPECT_NE(run.err.find("is in use by process " + std::to_string(getpid())), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(platform::DataDirectory::PrefsFile(dataDir())))
      << "the refused game did not open the save";
}

// A full disk at start: the save is played as it stands, the player is told that progress will
// not be saved, and nothing is written over it.
TEST_F(HeadlessRunTest, ASaveThatCannotBeWrittenIsPlayedNotReplacedByAFreshOne) {
  {
    // The inner block destroys this store before the game starts, so the test does not keep the
    // save open beside it.
    platform::KeyValueStore store(platform::DataDirectory::PrefsFile(dataDir()));
    store.SetInt("Money", 900);
  }
  const auto output = folder.path() / "full.txt";
  const std::string command =
      fmt::format("{} --data-dir {} --headless --scene DayScene --autoplay --rides 1 --seed 7",
                  BUSLINE_EXECUTABLE, dataDir().string());
  const int status = std::system(testsupport::OnAFullDisk(command, output).c_str());
  const std::string run = Read(output);
  // std::system returns a wait status, whose exit code can be read only once WIFEXITED says the
  // process ended normally.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run;
  EXPECT_NE(run.find("cannot be written"), std::string::npos) << run;
  EXPECT_NE(run.find("toast: Progress will not be saved"), std::string::npos) << run;
  // The 900 already saved plus the 325 this seeded ride earns: the game went on counting in
  // memory, while the file checked below keeps its 900.
  EXPECT_NE(run.find("ride 1 done: DayScene ride 1, \"Money\" 1225"), std::string::npos) << run;

  platform::KeyValueStore store(platform::DataDirectory::PrefsFile(dataDir()));
  EXPECT_EQ(store.GetInt("Money"), 900);
  EXPECT_FALSE(store.HasKey("CompletedRides"));
}

// Another program holds the save's write lock as the game starts: the game neither waits for it
// nor drops what it writes; it says progress will not be saved and plays on from memory, and
// once the lock is free every coin and ride reaches the file.
TEST_F(HeadlessRunTest, ASaveLockedByAnotherProgramInPlayIsWrittenOnceTheLockIsFree) {
  platform::KeyValueStore otherProgram(platform::DataDirectory::PrefsFile(dataDir()));
  otherProgram.SetInt("CompletedRides", 1);  // every mode open: the next ride reloads the scene
  auto lock = std::make_optional<platform::KeyValueStore::Transaction>(otherProgram);
  otherProgram.SetInt("NotForTheGame", 1);

  const std::string command =
      fmt::format("{} --data-dir {} --headless --scene DayScene --autoplay --rides 2 --seed 7 2>&1",
                  BUSLINE_EXECUTABLE, dataDir().string());
  FILE* game = popen(command.c_str(), "r");
  ASSERT_NE(game, nullptr);
  std::string run;
  char line[4096];
  while (std::fgets(line, sizeof line, game) != nullptr) {
    run += line;
    if (lock && run.find("toast: Progress will not be saved") != std::string::npos) {
      lock.reset();  // the other program gives up its change and lets go
    }
  }
  const int status = pclose(game);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run;
  EXPECT_FALSE(lock) << "the notice was shown: " << run;
  EXPECT_NE(run.find("Progress will not be saved: "), std::string::npos) << run;
  EXPECT_NE(run.find("ride 2 done: DayScene ride 3, \"Money\" 900"), std::string::npos) << run;
  EXPECT_NE(run.find("the progress held in memory is written"), std::string::npos) << run;

  EXPECT_EQ(otherProgram.GetInt("Money"), 900);
  EXPECT_EQ(otherProgram.GetInt("CompletedRides"), 3);
  EXPECT_FALSE(otherProgram.HasKey("NotForTheGame"));
}

TEST_F(HeadlessRunTest, ARunEndingShortOfItsRidesExitsWithItsOwnCodeAndSaysWhereTheAutopilotIs) {
  const Outcome run = Busline("--headless --scene DayScene --autoplay --rides 1 --seconds 5");
  EXPECT_EQ(run.exitCode, 4) << run.err;
  // The fragment stops at the bracket because the coordinates are not fixed by the test; the scene
  // name after them is searched for separately.
  EXPECT_NE(run.err.find("busline: 0 of 1 rides or levels done when the run ended after 5.0 s of "
                         "game time; the autopilot stood at ("),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(") in DayScene, "), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("0 rides or levels completed"), std::string::npos) << run.out;
}

// The menu opens on its modes, where the free mode the ride unlocked is new: the autopilot plays
// it next, through the garage.
TEST_F(HeadlessRunTest, BeforeEveryModeIsUnlockedTheNextRideLeadsBackToTheMenusModes) {
  const Outcome run = Busline("--headless --scene DayScene --autoplay --rides 2 --seed 7");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("ride 1 done: DayScene"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("ride 2 done: FreeMode"), std::string::npos) << run.out;
}

TEST_F(HeadlessRunTest, ANewPlayersAutoplayStartsAtTheSplashAndPlaysTheFirstLevelByTheGarage) {
  const Outcome run = Busline("--headless --autoplay --rides 1");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Finishing the first level, index 0, makes 1 the next one, and the same 1 is what CM_Levels
  // holds afterwards.
  EXPECT_NE(run.out.find("level 1 done: CareerDayScene level 0, next 1"), std::string::npos)
      << run.out;
  platform::KeyValueStore store(platform::DataDirectory::PrefsFile(dataDir()));
  EXPECT_EQ(store.GetString("CityBus"), "true") << "the garage showed its first bus";
  EXPECT_EQ(store.GetInt("CM_Levels"), 1);
}

TEST_F(HeadlessRunTest, WithoutASceneTheRunStartsAtTheSplash) {
  const Outcome run = Busline("--headless --seconds 12");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("headless: scene \"Main\""), std::string::npos)
      << "the splash and the preloading scene lead to the menu: " << run.out;
}

TEST_F(HeadlessRunTest, TheMenusExitEndsTheRun) {
  // The order of the presses matters: Yes sits on the exit panel, which the press on Exit opens.
  const Outcome run = Busline(
      "--headless --scene Main --seconds 600 --press Main/mainMenu/Exit --press "
      "Main/exitPanel/Yes");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("headless: scene \"Main\", 0."), std::string::npos)
      << "within a second, long before its 600: " << run.out;
}

}  // namespace
}  // namespace busline
