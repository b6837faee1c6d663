// `busline prefs ...` run as the real executable on a temporary data folder, the way a player or
// a script would use it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/app/ExitCode.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/KeyValueStore.h"
#include "support/GameFixture.h"

// POSIX leaves this declaration to the program. It has to stay outside the namespaces below, or it
// would name a different variable from the C library's.
extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

// Result of one run of the executable. The -1 stays in place when the process could not be
// started; a real exit status lies in 0 to 255, so a check for a particular code then fails.
struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Gives each test its own temporary folder. Captured output goes to `root` and the save to
// `root/data`, so capturing never touches the data folder. The constructor only names `dataDir`;
// it does not create it, so a test starts without a data folder.
class PrefsCommandTest : public ::testing::Test {
 protected:
  PrefsCommandTest() {
    // mkdtemp overwrites the six X's in place, so the pattern needs a writable buffer, and the
    // same string holds the final path afterwards.
    std::string pattern = (fs::temp_directory_path() / "busline-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed";
    }
    root = pattern;
    dataDir = root / "data";
  }
  ~PrefsCommandTest() override {
    // The error_code overload reports a failed removal through its argument instead of throwing,
    // since an exception leaving a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // Runs busline with `args`, stdout and stderr captured apart; `extraEnv` entries are NAME=VALUE.
  Outcome Busline(const std::vector<std::string>& args,
                  const std::vector<std::string>& extraEnv = {}) const {
    // Both files are reused and truncated by every run in a test, so an Outcome carries copies of
    // the text and stays valid after the next run.
    const fs::path outFile = root / "stdout.txt";
    const fs::path errFile = root / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The redirections are carried out in the child only; the test's own descriptors 1 and 2 keep
    // pointing where they did.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);

    // argv[0] is the program itself by convention. The strings must outlive the spawn call and
    // must not be changed once their pointers are in `argv`, which is why the list is completed
    // first.
    std::vector<std::string> argStrings{BUSLINE_EXECUTABLE};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : argStrings) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // Extra entries go before the inherited ones, so a lookup that scans from the front finds the
    // test's value first when the same name is already set.
    std::vector<std::string> envStrings(extraEnv);
    for (char** entry = environ; *entry != nullptr; ++entry) {
      envStrings.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (auto& entry : envStrings) {
      envp.push_back(entry.data());
    }
    // The environment block, like argv, carries no length; the null pointer marks its end.
    envp.push_back(nullptr);

    Outcome outcome;
    pid_t child = 0;
    // posix_spawn returns the error number directly, and it takes the path as given, without a
    // search through PATH.
    const int spawnError =
        posix_spawn(&child, BUSLINE_EXECUTABLE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) {
      // A fatal assertion needs a function returning void, so the failure is recorded here and the
      // default Outcome returned by hand.
      ADD_FAILURE() << "cannot start " << BUSLINE_EXECUTABLE;
      return outcome;
    }
    int status = 0;
    // Waiting comes before reading: only after the child has ended are both files complete.
    waitpid(child, &status, 0);
    // A child killed by a signal gets 128 plus the signal number, as shells report it: signal 11
    // gives 139, which cannot be mistaken for success.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = ReadFile(outFile);
    outcome.err = ReadFile(errFile);
    return outcome;
  }

  // `busline prefs ARGS... --data-dir DIR`
  Outcome Prefs(std::vector<std::string> args) const {
    // `args` is taken by value, so it can be extended freely: {"get", "coins"} becomes prefs get
    // coins --data-dir DIR.
    args.insert(args.begin(), "prefs");
    args.push_back("--data-dir");
    args.push_back(dataDir.string());
    return Busline(args);
  }

  // Returns the bytes unchanged, control bytes included. A file that cannot be opened reads as an
  // empty string.
  static std::string ReadFile(const fs::path& file) {
    std::ifstream in{file, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
  }

  fs::path root;
  fs::path dataDir;
};

// Each case is stored by its own process, then one `list` is compared as a whole, which checks
// type, value and order together. The limits 2147483647 and -2147483648 are still ints; "+7" is an
// int and is listed as 7, while " 7" and "7x" stay text exactly as typed.
TEST_F(PrefsCommandTest, SetStoresIntsOnlyWhenTheWholeTextIsA32BitInteger) {
  struct Case {
    std::vector<std::string> setArgs;
    const char* listLine;
  };
  // In key order, as `list` prints them.
  const std::vector<Case> cases = {
      {{"set", "big", "2147483648", "--string"}, "big\tstring\t2147483648"},
      {{"set", "coins", "250"}, "coins\tint\t250"},
      {{"set", "empty", ""}, "empty\tstring\t"},
      {{"set", "forced", "42", "--string"}, "forced\tstring\t42"},
      {{"set", "max", "2147483647"}, "max\tint\t2147483647"},
      {{"set", "min", "-2147483648"}, "min\tint\t-2147483648"},
      {{"set", "name", "Anna Smith"}, "name\tstring\tAnna Smith"},
      {{"set", "padded", " 7"}, "padded\tstring\t 7"},
      {{"set", "plus", "+7"}, "plus\tint\t7"},
      {{"set", "tabbed", "a\tb\nc"}, "tabbed\tstring\ta\\tb\\nc"},
      {{"set", "trailing", "7x"}, "trailing\tstring\t7x"},
  };
  // Grows by one line per case, so a new case must be placed at its key's sorted position or the
  // comparison fails.
  std::string expectedList;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listLine);
    const Outcome set = Prefs(c.setArgs);
    EXPECT_EQ(set.exitCode, 0) << set.err;
    expectedList += std::string{c.listLine} + "\n";
  }
  const Outcome list = Prefs({"list"});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.out, expectedList);

  // What the command wrote is what the game reads.
  KeyValueStore store{DataDirectory::PrefsFile(dataDir)};
  EXPECT_EQ(store.GetInt("coins"), 250);
  // The value was stored as a string, so the int getter gives 0 even though the text reads 42.
  EXPECT_EQ(store.GetInt("forced"), 0);
  EXPECT_EQ(store.GetString("forced"), "42");
  // The stored value has the real tab and newline; the backslash forms belong to the listing
  // alone.
  EXPECT_EQ(store.GetString("tabbed"), "a\tb\nc");
}

TEST_F(PrefsCommandTest, SetRefusesAWholeNumberBeyondAStoredIntUnlessToldToStoreText) {
  ASSERT_EQ(Prefs({"set", "Money", "500"}).exitCode, 0);
  // One past each limit, one far beyond, and one with a plus sign. Unlike "7x", these are whole
  // numbers, so they are refused rather than quietly stored as text.
  for (const char* tooBig : {"99999999999", "2147483648", "-2147483649", "+2147483648"}) {
    SCOPED_TRACE(tooBig);
    const Outcome set = Prefs({"set", "Money", tooBig});
    EXPECT_EQ(set.exitCode, 2);
    EXPECT_EQ(set.err, std::string("busline prefs set: \"") + tooBig +
                           "\" is beyond a stored whole number (-2147483648 to 2147483647); give "
                           "--string to store it as text\n");
    // Reading back after each refusal shows that the earlier 500 survived.
    EXPECT_EQ(Prefs({"get", "Money"}).out, "500\n") << "nothing was written";
  }
  ASSERT_EQ(Prefs({"set", "Money", "99999999999", "--string"}).exitCode, 0);
  // The forced write replaces the int under the same key, so the key is listed once, now as a
  // string.
  EXPECT_EQ(Prefs({"list"}).out, "Money\tstring\t99999999999\n");
}

TEST_F(PrefsCommandTest, ListAndGetEscapeTheControlBytesOfAHandEditedValue) {
  {
    // The values go in through the store because an argument cannot carry a zero byte. The inner
    // scope destroys the store before the commands run.
    KeyValueStore store{DataDirectory::PrefsFile(dataDir)};
    // The explicit lengths, 6 and 11, count the embedded zero bytes; without them each string
    // would end at its first zero.
    store.SetString(std::string("name\0x", 6), std::string("a\0b\x01\x1b[2J\x7f\xc3\xa9", 11));
    store.SetString("Note", "\x1b]0;owned\x07\tcr\r");
  }
  const Outcome list = Prefs({"list"});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  // Tab and carriage return have short escapes and other control bytes, 0x7f included, become
  // \xNN, while the UTF-8 pair c3 a9 passes through untouched. "Note" precedes "name" because keys
  // sort by byte and capitals come first.
  EXPECT_EQ(list.out,
            "Note\tstring\t\\x1b]0;owned\\x07\\tcr\\r\n"
            "name\\x00x\tstring\ta\\x00b\\x01\\x1b[2J\\x7f\xc3\xa9\n");
  const Outcome get = Prefs({"get", "Note"});
  EXPECT_EQ(get.exitCode, 0) << get.err;
  EXPECT_EQ(get.out, "\\x1b]0;owned\\x07\\tcr\\r\n");
}

// A look at a folder never leaves a save (or a folder) behind where there was none.
TEST_F(PrefsCommandTest, ALookAtAFolderWithoutASaveSaysSoAndMakesNone) {
  fs::create_directories(root / "empty");
  // The target "unmounted" is never created, so the link dangles.
  fs::create_symlink(root / "unmounted", root / "link");
  const struct {
    fs::path folder;
    std::string message;
  } cases[] = {
      {root / "none", "busline prefs: there is no data folder " + (root / "none").string()},
      {root / "empty", "busline prefs: there is no saved progress in " + (root / "empty").string() +
                           " (no prefs.db)"},
      {root / "link", "busline prefs: the data folder " + (root / "link").string() +
                          " is a link to " + (root / "unmounted").string() +
                          ", which does not exist"},
  };
  for (const auto& c : cases) {
    // The first element spells out its type so that the braced list has one to deduce; the others
    // may then be plain braces.
    for (const std::vector<std::string>& look :
         {std::vector<std::string>{"list"}, {"get", "Money"}}) {
      SCOPED_TRACE(c.folder.string() + " " + look.front());
      std::vector<std::string> args{"--data-dir", c.folder.string(), "prefs"};
      args.insert(args.end(), look.begin(), look.end());
      const Outcome outcome = Busline(args);
      EXPECT_EQ(outcome.exitCode, Code(ExitCode::CommandFailed));
      EXPECT_EQ(outcome.err, c.message + "\n");
      EXPECT_FALSE(fs::exists(c.folder / "prefs.db"));
    }
  }
  // These checks must precede the `set` at the end of the test, which does create "none".
  EXPECT_FALSE(fs::exists(root / "none"));
  EXPECT_FALSE(fs::exists(root / "unmounted"));
  // A change is refused on the link as well, and makes the save where there is none.
  EXPECT_EQ(Busline({"--data-dir", (root / "link").string(), "prefs", "set", "Money", "5"}).err,
            cases[2].message + "\n");
  EXPECT_EQ(
      Busline({"--data-dir", (root / "none").string(), "prefs", "set", "Money", "5"}).exitCode, 0);
}

TEST_F(PrefsCommandTest, GetDeleteAndResetWorkOnWhatWasSet) {
  ASSERT_EQ(Prefs({"set", "coins", "250"}).exitCode, 0);
  ASSERT_EQ(Prefs({"set", "name", "Anna\tSmith"}).exitCode, 0);
  ASSERT_EQ(Prefs({"set", "level", "-3"}).exitCode, 0);

  EXPECT_EQ(Prefs({"get", "coins"}).out, "250\n");
  EXPECT_EQ(Prefs({"get", "level"}).out, "-3\n");
  EXPECT_EQ(Prefs({"get", "name"}).out, "Anna\\tSmith\n");  // the value alone, escaped as in list

  // Replacing 250 with "many" also shows that a key may change from int to text.
  ASSERT_EQ(Prefs({"set", "coins", "many"}).exitCode, 0);
  EXPECT_EQ(Prefs({"get", "coins"}).out, "many\n");

  EXPECT_EQ(Prefs({"delete", "name"}).exitCode, 0);
  EXPECT_EQ(Prefs({"get", "name"}).exitCode, 1);

  const Outcome reset = Prefs({"reset"});
  EXPECT_EQ(reset.exitCode, 0);
  // Three keys were set and "name" was deleted, which leaves "coins" and "level".
  EXPECT_EQ(reset.out, "deleted 2 keys\n");
  EXPECT_EQ(Prefs({"list"}).out, "");
  EXPECT_EQ(Prefs({"reset"}).out, "deleted 0 keys\n");
}

// Each placement of the option writes a different key, so a single listing with all three proves
// that they reached the same folder. That listing finds the folder through the environment
// variable alone.
TEST_F(PrefsCommandTest, DataDirWorksBeforeOrAfterTheSubcommandAndFromTheEnvironment) {
  const std::string dir = dataDir.string();
  ASSERT_EQ(Busline({"--data-dir", dir, "prefs", "set", "a", "1"}).exitCode, 0);
  ASSERT_EQ(Busline({"prefs", "set", "--data-dir", dir, "b", "2"}).exitCode, 0);
  ASSERT_EQ(Busline({"prefs", "set", "c", "3", "--data-dir=" + dir}).exitCode, 0);
  const Outcome list = Busline({"prefs", "list"}, {"BUSLINE_DATA_DIR=" + dir});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.out, "a\tint\t1\nb\tint\t2\nc\tint\t3\n");
  EXPECT_TRUE(fs::exists(dataDir / "prefs.db"));
}

TEST_F(PrefsCommandTest, MistakesExitNonZeroWithAMessage) {
  // Creates a save first, so that the lookups below fail for their missing key and not for a
  // missing data folder.
  ASSERT_EQ(Prefs({"set", "Money", "1"}).exitCode, 0);
  struct Case {
    std::vector<std::string> args;
    int exitCode;  // 0: any non-zero code
    const char* message;
  };
  // The 10000-byte key of escape characters checks that a key is escaped in error messages too;
  // only the start of the message is compared.
  const std::vector<Case> cases = {
      {{"get", "missing"}, 1, "no key \"missing\""},
      {{"delete", "missing"}, 1, "no key \"missing\""},
      {{"get", std::string(10000, '\x1b')}, 1, "no key \"\\x1b\\x1b"},
      {{"bogus"}, 0, "unknown prefs subcommand \"bogus\""},
      {{}, 0, "A subcommand is required"},
      {{"get"}, 0, "KEY is required"},
      {{"set", "onlykey"}, 0, "VALUE is required"},
      {{"list", "extra"}, 0, "unexpected argument \"extra\""},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Prefs(c.args);
    SCOPED_TRACE(c.message);
    if (c.exitCode != 0) {
      EXPECT_EQ(outcome.exitCode, c.exitCode);
    } else {
      EXPECT_NE(outcome.exitCode, 0);
    }
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    // Errors belong on stderr alone, so a script that reads stdout never takes a message for a
    // value.
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(PrefsCommandTest, WhileAGamePlaysTheFolderItCanBeReadButNotChanged) {
  ASSERT_EQ(Prefs({"set", "Money", "900"}).exitCode, 0);
  {
    // The lock lasts as long as this object, so the closing brace of the block plays the part of
    // the game quitting.
    const DataFolderLock game{dataDir};  // this process stands in for the game
    ASSERT_EQ(game.GetState(), DataFolderLock::State::Held);
    EXPECT_EQ(Prefs({"get", "Money"}).out, "900\n");
    EXPECT_EQ(Prefs({"list"}).out, "Money\tint\t900\n");
    for (const std::vector<std::string>& change :
         {std::vector<std::string>{"set", "Money", "5"}, {"delete", "Money"}, {"reset"}}) {
      SCOPED_TRACE(change.front());
      const Outcome refused = Prefs(change);
      EXPECT_EQ(refused.exitCode, Code(ExitCode::DataFolderInUse));
      // The message names the process holding the lock, which here is the test itself, hence
      // getpid().
      EXPECT_NE(refused.err.find("a game (process " + std::to_string(getpid()) +
                                 ") is playing the data folder"),
                std::string::npos)
          << refused.err;
    }
  }
  EXPECT_EQ(Prefs({"get", "Money"}).out, "900\n");
  EXPECT_EQ(Prefs({"set", "Money", "5"}).exitCode, 0) << "the game has gone";
}

TEST_F(PrefsCommandTest, ASaveOnAFullDiskCanBeReadButNotChanged) {
  ASSERT_EQ(Prefs({"set", "Money", "900"}).exitCode, 0);
  const fs::path output = root / "full.txt";
  // Goes through the shell because OnAFullDisk works on a command string. Returns the exit code,
  // or -1 if there was no normal exit, together with the captured text.
  const auto prefsOnAFullDisk = [&](const std::string& args) {
    const std::string command =
        std::string(BUSLINE_EXECUTABLE) + " prefs " + args + " --data-dir " + dataDir.string();
    const int status = std::system(busline::testsupport::OnAFullDisk(command, output).c_str());
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(output));
  };

  const auto [readCode, read] = prefsOnAFullDisk("get Money");
  EXPECT_EQ(readCode, 0) << read;
  EXPECT_NE(read.find("900\n"), std::string::npos) << read;
  const auto [writeCode, write] = prefsOnAFullDisk("set Money 5");
  EXPECT_EQ(writeCode, 1);
  EXPECT_NE(write.find("can be read but not written"), std::string::npos) << write;
  // Read back without the full disk, to show that the failed write left the old value whole.
  EXPECT_EQ(Prefs({"get", "Money"}).out, "900\n");
}

// A database tool holding the save's write lock: a change fails, and says so, instead of
// waiting for the tool or claiming a change that only lived in the command's memory.
TEST_F(PrefsCommandTest, AChangeWhileAnotherProgramHoldsTheWriteLockFailsAndSaysSo) {
  ASSERT_EQ(Prefs({"set", "Money", "900"}).exitCode, 0);
  KeyValueStore tool{DataDirectory::PrefsFile(dataDir)};
  {
    KeyValueStore::Transaction holdsTheLock{tool};
    // Leaves a write pending in the open transaction while the commands below run in their own
    // processes.
    tool.SetInt("Other", 1);
    for (const std::vector<std::string>& change :
         {std::vector<std::string>{"set", "Money", "5"}, {"delete", "Money"}, {"reset"}}) {
      SCOPED_TRACE(change.front());
      const Outcome refused = Prefs(change);
      EXPECT_EQ(refused.exitCode, Code(ExitCode::CommandFailed)) << refused.err;
      EXPECT_NE(refused.err.find("could not"), std::string::npos) << refused.err;
    }
  }
  // The transaction's scope has ended by now; 900 shows that none of the refused set, delete and
  // reset took effect later.
  EXPECT_EQ(Prefs({"get", "Money"}).out, "900\n");
}

TEST_F(PrefsCommandTest, WithoutASubcommandTheGameRunsOnTheDataFolder) {
  const Outcome outcome =
      Busline({"--headless", "--data-dir", dataDir.string(), "--seconds", "0.5"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("headless: scene \"Splash\""), std::string::npos) << outcome.out;
  // Opened once the game has exited. The folder did not exist before the run, so the values found
  // here were written by it.
  KeyValueStore store(DataDirectory::PrefsFile(dataDir));
  EXPECT_EQ(store.GetInt("Money"), 250) << "the wallet of the first scene ran";
  EXPECT_EQ(store.GetString("Music"), "ON") << "the settings store wrote its defaults";
}

TEST_F(PrefsCommandTest, BadRunFlagsExitNonZeroWithAMessage) {
  const std::string kSecondsRange =
      "--seconds: must be a number of seconds above 0 and at most 1000000, not ";
  // For the seconds, 1e39 is above the largest float, about 3.4e38, and 1e-50 is below the
  // smallest positive one, about 1.4e-45, so it would round to 0. The seed's upper limit is the
  // largest unsigned 32-bit number, the level's the largest signed one.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--headless", "--scene", "Nowhere"}, "unknown scene \"Nowhere\""},
      {{"--bogus"}, "--bogus"},
      // Neither NaN, infinities nor values a float cannot hold run for ever.
      {{"--seconds", "nan"}, kSecondsRange + "\"nan\""},
      {{"--seconds", "inf"}, kSecondsRange + "\"inf\""},
      {{"--seconds", "1e39"}, kSecondsRange + "\"1e39\""},
      {{"--seconds", "1e-50"}, kSecondsRange + "\"1e-50\""},
      {{"--seconds", "-1"}, kSecondsRange + "\"-1\""},
      {{"--seconds", "soon"}, kSecondsRange + "\"soon\""},
      {{"--rides", "0"}, "--rides: must be a whole number from 1 to 10000, not \"0\""},
      {{"--level", "99999999999"},
       "--level: must be a whole number from 0 to 2147483647, not \"99999999999\""},
      {{"--seed", "-1"}, "--seed: must be a whole number from 0 to 4294967295, not \"-1\""},
      {{"--data-dir", ""}, "--data-dir: must not be empty"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--headless"};
    // The case that tests --data-dir brings its own, so the option is not given twice; the other
    // cases are pointed at the temporary folder.
    if (c.args.front() != "--data-dir") {
      args = {"--headless", "--data-dir", dataDir.string()};
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome outcome = Busline(args);
    EXPECT_NE(outcome.exitCode, 0) << c.message;
    EXPECT_NE((outcome.out + outcome.err).find(c.message), std::string::npos)
        << outcome.out << outcome.err;
    // The largest double written out in full has 309 digits, so a message quoting it as a limit
    // would exceed 200 bytes.
    EXPECT_LT(outcome.err.size(), 200u) << "no 309-digit bounds";
  }
}

}  // namespace
}  // namespace platform
