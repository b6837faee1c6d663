// The saved-progress store on a real SQLite file: typing rules, persistence, surviving a killed
// process, recovery from unreadable files, and the PlayerPrefs facade.
#include "platform/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/storage/DataDirectory.h"
#include "platform/storage/PlayerPrefs.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, deleted with its contents when the object goes.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer and not a literal.
    std::string pattern = (fs::temp_directory_path() / "busline-kvs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      // The fatal ASSERT macros return from the function, which a constructor does not allow, so
      // the failure is only recorded here.
      ADD_FAILURE() << "mkdtemp failed";
    }
    path = pattern;
  }
  ~TempDir() {
    // Selects the overload of remove_all that reports errors without throwing, since an exception
    // leaving a destructor ends the program.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  // A copy would delete the folder while the other object still used it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  fs::path path;
};

// Gives the file's bytes unchanged, NULs included. A file that cannot be opened reads as "".
std::string ReadFile(const fs::path& file) {
  std::ifstream in{file, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

// Replaces whatever the file held. It makes no folders, so tests that plant a file before a store
// has run must create the parent first.
void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out{file, std::ios::binary | std::ios::trunc};
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Declared before `file`, which is initialised from its path; members are built in the order of
  // declaration.
  TempDir dir;
  // The "nested" folder does not exist at first, so a store opened on this path has to create it.
  fs::path file = dir.path / "nested" / "prefs.db";
};

using Value = std::variant<int, std::string>;

// The alternative held by `value` decides which setter and getter the test uses for the key.
struct TypedCase {
  const char* key;
  Value value;
};

TEST_F(KeyValueStoreTest, ValuesKeepTheirTypeAcrossReopening) {
  // Picked to catch a lost type or length: digits stored as text must not come back as a number,
  // the text with a NUL keeps its 3 bytes, and the empty key is as good as another.
  const std::vector<TypedCase> cases = {
      {"int.zero", 0},
      {"int.negative", -42},
      {"int.min", INT_MIN},
      {"int.max", INT_MAX},
      {"str.digits", std::string{"123"}},
      {"str.negativeDigits", std::string{"-7"}},
      {"str.empty", std::string{}},
      {"str.unicode", std::string{"Haltestelle Brückenstraße 🚌"}},
      {"str.embeddedNul", std::string{"a\0b", 3}},
      {"str.long", std::string(200000, 'x')},
      {"", std::string{"the empty key is a key too"}},
  };
  {
    // The block closes this store, so the checks after it read what reached the file.
    KeyValueStore store{file};
    EXPECT_TRUE(store.IsPersistent());
    for (const auto& c : cases) {
      if (const int* number = std::get_if<int>(&c.value)) {
        store.SetInt(c.key, *number);
      } else {
        store.SetString(c.key, std::get<std::string>(c.value));
      }
    }
    // A default view has no data pointer at all; it is still an empty string, not SQL NULL.
    store.SetString("str.nullView", std::string_view{});
  }
  KeyValueStore store{file};
  EXPECT_FALSE(store.RecoveredCorruptFile());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.HasKey(c.key));
    if (const int* number = std::get_if<int>(&c.value)) {
      EXPECT_EQ(store.GetInt(c.key), *number);
      // Reading under the other type gives that type's default and converts nothing, so the text
      // "123" reads as the number 0 further down.
      EXPECT_EQ(store.GetString(c.key), "");
    } else {
      EXPECT_EQ(store.GetString(c.key), std::get<std::string>(c.value));
      EXPECT_EQ(store.GetInt(c.key), 0);
    }
  }
  EXPECT_TRUE(store.HasKey("str.nullView"));
  EXPECT_EQ(store.GetString("str.nullView"), "");

  const auto entries = store.Entries();
  // The extra entry is "str.nullView", written outside the table.
  ASSERT_EQ(entries.size(), cases.size() + 1);
  for (std::size_t i = 1; i < entries.size(); ++i) {
    // Strictly ascending, which shows both that the entries are sorted and that no key comes
    // twice.
    EXPECT_LT(entries[i - 1].key, entries[i].key);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.key == c.key; });
    // Fatal, because the entry is dereferenced right below.
    ASSERT_NE(entry, entries.end());
    if (const int* number = std::get_if<int>(&c.value)) {
      EXPECT_TRUE(entry->isInt);
      EXPECT_EQ(entry->intValue, *number);
    } else {
      EXPECT_FALSE(entry->isInt);
      EXPECT_EQ(entry->stringValue, std::get<std::string>(c.value));
    }
  }
}

TEST_F(KeyValueStoreTest, AbsentKeysReadAsDefaults) {
  KeyValueStore store{file};
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_TRUE(store.Entries().empty());
}

TEST_F(KeyValueStoreTest, WritingTheOtherTypeReplacesTheValue) {
  KeyValueStore store{file};
  store.SetString("level", "seven");
  // A key has one value whatever its type: the number takes the place of the text, which then
  // reads as "".
  store.SetInt("level", 7);
  EXPECT_EQ(store.GetInt("level"), 7);
  EXPECT_EQ(store.GetString("level"), "");

  store.SetInt("name", 3);
  store.SetString("name", "Anna");
  EXPECT_EQ(store.GetInt("name"), 0);
  EXPECT_EQ(store.GetString("name"), "Anna");

  store.SetInt("level", 8);
  const auto entries = store.Entries();
  // Five writes to two keys leave two entries, so changing the type adds no second row.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "level");
  EXPECT_TRUE(entries[0].isInt);
  EXPECT_EQ(entries[0].intValue, 8);
  EXPECT_EQ(entries[1].key, "name");
  EXPECT_FALSE(entries[1].isInt);
  EXPECT_EQ(entries[1].stringValue, "Anna");
}

TEST_F(KeyValueStoreTest, DeletesArePersistent) {
  {
    KeyValueStore store{file};
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    store.DeleteKey("a");
    // Deleting a key that does not exist is no error and leaves the others alone.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a"), 0);
    EXPECT_TRUE(store.HasKey("b"));
  }
  {
    // A second store on the same file: the deletion must have been written, not just remembered by
    // the first.
    KeyValueStore store{file};
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.DeleteAll();
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("after", 1);  // still usable after a reset
  }
  KeyValueStore store{file};
  ASSERT_EQ(store.Entries().size(), 1u);
  EXPECT_EQ(store.GetInt("after"), 1);
}

TEST_F(KeyValueStoreTest, SaveLeavesEverythingInTheDatabaseFile) {
  KeyValueStore store{file};
  for (int i = 0; i < 50; ++i) {
    store.SetInt("k" + std::to_string(i), i);
  }
  store.Save();
  // A checkpoint that synced has nothing left in the log.
  std::error_code error;
  // The store is still open, so its log file still exists. If it did not, file_size would return
  // the largest value and not 0, so a missing log cannot pass for an emptied one.
  EXPECT_EQ(fs::file_size(fs::path{file.string() + "-wal"}, error), 0u) << error.message();
  EXPECT_TRUE(store.CheckIntegrity());
  EXPECT_EQ(store.GetInt("k49"), 49);
}

// A child writes keys as fast as it can and reports each write that returned; it is killed at a
// random point, often in the middle of the next write. Every reported write must be there.
TEST_F(KeyValueStoreTest, EveryAcknowledgedWriteSurvivesAKill) {
  // A fixed seed gives the same kill counts on each run; only the exact moment of the kill varies.
  std::mt19937 random{20240611u};
  std::uniform_int_distribution<int> killAfter{1, 400};
  constexpr int kRounds = 30;
  std::vector<int> acknowledged(kRounds, 0);

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // With its own read end closed, the child's write fails once the parent has gone, rather
      // than filling a pipe that nobody empties.
      close(pipeEnds[0]);
      KeyValueStore store{file};
      for (int i = 0;; ++i) {
        const std::string key = "r" + std::to_string(round) + ".k" + std::to_string(i);
        if (i % 2 == 0) {
          store.SetInt(key, i);
        } else {
          store.SetString(key, "value " + std::to_string(i));
        }
        // Sent only after the setter has returned, so the parent never counts a write that was
        // still under way.
        if (write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
          // _exit skips the destructors and the test framework's shutdown, which belong to the
          // parent's copy of the process.
          _exit(3);
        }
      }
    }
    // While the parent held a write end itself, read would not report the end of the pipe, and a
    // child that died early would leave the loop below waiting.
    close(pipeEnds[1]);
    const int target = killAfter(random);
    int count = 0;
    int index = 0;
    // Ends at the target, or sooner when the child is gone and the pipe is drained.
    while (count < target && read(pipeEnds[0], &index, sizeof index) == sizeof index) {
      ++count;
    }
    // SIGKILL cannot be caught, so the store gets no chance to close. The child may have written
    // further keys since the last one counted; those may or may not be there and are not checked.
    kill(child, SIGKILL);
    int status = 0;
    // Returns only once the child has ended, and with it the locks it held on the file.
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_EQ(count, target) << "the writer stopped early";
    acknowledged[static_cast<std::size_t>(round)] = count;

    KeyValueStore store{file};
    ASSERT_FALSE(store.RecoveredCorruptFile());
    ASSERT_TRUE(store.CheckIntegrity());
    // Earlier rounds too: a later crash must not take back what an earlier one kept.
    for (int r = 0; r <= round; ++r) {
      // Indexes start at 0 and rise by one, so a count of 3 means that k0, k1 and k2 were
      // reported.
      for (int i = 0; i < acknowledged[static_cast<std::size_t>(r)]; ++i) {
        const std::string key = "r" + std::to_string(r) + ".k" + std::to_string(i);
        if (i % 2 == 0) {
          // k0 holds 0, which is also what an absent key reads as, so the value alone would not
          // prove that it is there.
          ASSERT_TRUE(store.HasKey(key)) << key;
          ASSERT_EQ(store.GetInt(key), i) << key;
        } else {
          ASSERT_EQ(store.GetString(key), "value " + std::to_string(i)) << key;
        }
      }
    }
  }
}

// One kind of unreadable file for the recovery test; `name` also becomes part of the test's name.
struct CorruptCase {
  const char* name;
  // Writes the unreadable file, given a sound database to start from where that helps.
  std::string (*make)(const fs::path& file);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CorruptCase& c, std::ostream* out) {
  *out << c.name;
}

std::string GarbageBytes(const fs::path&) {
  // Seeded with a constant, so a failure can be repeated with the same bytes.
  std::mt19937 random{7u};
  std::string bytes(8192, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(random() & 0xff);
  }
  return bytes;
}

std::string TruncatedDatabase(const fs::path& file) {
  {
    // Closed at the end of the block, before the file is read, so that the entries are no longer
    // waiting in the log.
    KeyValueStore store{file};
    for (int i = 0; i < 400; ++i) {
      // 400 texts of 100 bytes come to at least 40000 bytes, enough for the cut to take many pages
      // with it.
      store.SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    }
  }
  std::string bytes = ReadFile(file);
  // Keeps the start of the file, so the header still looks right while the pages it counts on are
  // gone.
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// The right magic, then a header that makes no sense (page size 0) and nothing behind it.
std::string BadHeader(const fs::path&) {
  // 100 bytes is the length of SQLite's file header, so not one page follows it.
  std::string bytes(100, '\0');
  // The length of 16 takes in the closing NUL, which is part of the magic.
  const std::string magic{"SQLite format 3\0", 16};
  bytes.replace(0, magic.size(), magic);
  return bytes;
}

class KeyValueStoreRecoveryTest : public KeyValueStoreTest,
                                  public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(KeyValueStoreRecoveryTest, MovesTheFileAsideAndStartsAfresh) {
  // Not every maker opens a store, so the folder may not exist yet.
  fs::create_directories(file.parent_path());
  // TruncatedDatabase builds its database at this very path; the bytes are taken first and then
  // written over it.
  const std::string bytes = GetParam().make(file);
  WriteFile(file, bytes);
  const std::string walBytes = "not a log";
  // A log left beside the bad file must move away with it, or the fresh database would find a log
  // that is not its own.
  WriteFile(file.string() + "-wal", walBytes);

  KeyValueStore store{file};
  ASSERT_TRUE(store.RecoveredCorruptFile());
  const fs::path aside = *store.RecoveredCorruptFile();
  EXPECT_EQ(aside.parent_path(), file.parent_path());
  // rfind with position 0 can match only at the start, so this tests the prefix; what follows it
  // is left open.
  EXPECT_EQ(aside.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << aside;
  // Moved, not repaired: the player's old bytes stay available exactly as they were.
  EXPECT_EQ(ReadFile(aside), bytes);
  EXPECT_EQ(ReadFile(aside.string() + "-wal"), walBytes);

  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.Entries().empty());
  store.SetInt("fresh", 1);
  EXPECT_TRUE(store.CheckIntegrity());
  EXPECT_EQ(store.GetInt("fresh"), 1);
}

// The last argument names the tests after their case; otherwise they would be numbered.
INSTANTIATE_TEST_SUITE_P(Unreadable, KeyValueStoreRecoveryTest,
                         ::testing::Values(CorruptCase{"GarbageBytes", GarbageBytes},
                                           CorruptCase{"TruncatedDatabase", TruncatedDatabase},
                                           CorruptCase{"BadHeader", BadHeader}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST_F(KeyValueStoreTest, AnEmptyFileIsAnEmptyDatabaseNotACorruptOne) {
  fs::create_directories(file.parent_path());
  // SQLite takes a file of zero bytes for a new database, so there is nothing to move aside.
  WriteFile(file, "");
  KeyValueStore store{file};
  EXPECT_FALSE(store.RecoveredCorruptFile());
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, ASecondRecoveryKeepsTheFirstCorruptFile) {
  fs::create_directories(file.parent_path());
  std::vector<fs::path> asides;
  // The store of one round closes before the next round writes garbage over the fresh database it
  // made.
  for (const char* bytes : {"first garbage, long enough to be no header", "second garbage"}) {
    WriteFile(file, bytes);
    KeyValueStore store{file};
    ASSERT_TRUE(store.RecoveredCorruptFile());
    asides.push_back(*store.RecoveredCorruptFile());
  }
  // Both recoveries happen in quick succession on the same file, so the name given to the second
  // must still avoid the first.
  ASSERT_NE(asides[0], asides[1]);
  EXPECT_EQ(ReadFile(asides[0]), "first garbage, long enough to be no header");
  EXPECT_EQ(ReadFile(asides[1]), "second garbage");
}

TEST_F(KeyValueStoreTest, AFolderThatCannotBeCreatedLeavesAWorkingStoreInMemory) {
  // A regular file where the folder should be: no permission trick, so it holds for root too.
  WriteFile(dir.path / "nested", "a file, not a folder");
  KeyValueStore store{file};
  EXPECT_FALSE(store.IsPersistent());
  store.SetString("name", "Anna");
  EXPECT_EQ(store.GetString("name"), "Anna");
  // With no file behind the store, Save only has to return without an error escaping.
  store.Save();
}

// Runs `body` in a child process on a disk made full by a file size limit of `bytes` (real to
// SQLite, and it holds for root too); true when the child ended normally and `body` held.
bool HoldsOnAFullDisk(rlim_t bytes, const std::function<bool()>& body) {
  // The limit is set in a child so that the test process keeps its own. A failed EXPECT in the
  // child would not reach the parent either, which is why `body` reports through its result and
  // the exit code.
  const pid_t child = fork();
  if (child == 0) {
    // A write past the limit raises SIGXFSZ, which kills by default; ignored, the write fails with
    // an error that SQLite can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;  // the hard limit stays, so that RoomAgain() can lift it
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  // A failed fork, a crash and a false `body` each give false.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Inside HoldsOnAFullDisk: the disk has room again.
void RoomAgain() {
  // An unprivileged process may raise its soft limit as far as the hard one, which
  // HoldsOnAFullDisk left alone.
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// A change the file refuses in play is kept in memory with the rest of the run; the file keeps
// what it had; once the disk has room the run's progress reaches the file in one step.
TEST_F(KeyValueStoreTest, AWriteTheFileRefusesInPlayGoesOnInMemoryAndIsWrittenBackOnceItFits) {
  {
    // Closed before the fork below, since an SQLite connection must not be carried into a child
    // process.
    KeyValueStore store{file};
    store.SetInt("before", 1);
    store.Save();
  }
  // 4 MiB against a limit of 256 KiB: this value cannot fit, while the small ones do.
  const std::string huge(4 * 1024 * 1024, 'x');
  EXPECT_TRUE(HoldsOnAFullDisk(256 * 1024, [&] {
    KeyValueStore store{file};
    // Counts the announcements of the switch to memory. It must stay at 1, although "Money" is
    // written again after the switch.
    int noticed = 0;
    store.heldInMemory().Subscribe([&] { ++noticed; });
    // Still fits, so it reaches the file; it is the value the second store finds there later.
    store.SetInt("Money", 100);
    const bool writtenThrough = store.IsPersistent();
    store.SetString("huge", huge);
    store.SetInt("Money", 600);
    // Reads must join the run's own changes with what the file held before it, hence the check of
    // "before".
    const bool held = store.GetAccess() == KeyValueStore::Access::Held && noticed == 1 &&
                      store.GetString("huge") == huge && store.GetInt("Money") == 600 &&
                      store.GetInt("before") == 1;
    bool fileAsItWas = false;
    {
      // A second store on the same file shows what is really on disk: 100, not the 600 that is
      // only in memory.
      KeyValueStore onDisk{file};
      fileAsItWas = onDisk.GetInt("Money") == 100 && !onDisk.HasKey("huge");
    }
    // A write-back that fails leaves the store holding its changes, so it can be tried again.
    const bool stillFull = !store.WriteBack() && !store.IsPersistent();
    RoomAgain();
    const bool writtenBack = store.WriteBack() && store.IsPersistent();
    // After the write-back changes go to the file again; the parent looks for this key.
    store.SetInt("later", 3);
    return writtenThrough && held && fileAsItWas && stillFull && writtenBack && noticed == 1;
  }));

  KeyValueStore store{file};
  EXPECT_FALSE(store.RecoveredCorruptFile());
  EXPECT_TRUE(store.CheckIntegrity());
  EXPECT_EQ(store.GetInt("before"), 1);
  EXPECT_EQ(store.GetInt("Money"), 600);
  EXPECT_EQ(store.GetString("huge"), huge);
  EXPECT_EQ(store.GetInt("later"), 3) << "written through again";
}

// Whatever the file refuses is never written: with the disk still full at the end of the run, the
// file holds what it had.
TEST_F(KeyValueStoreTest, ARunThatEndsOnAFullDiskLeavesTheFileAsItWas) {
  {
    KeyValueStore store{file};
    store.SetInt("Money", 250);
  }
  EXPECT_TRUE(HoldsOnAFullDisk(256 * 1024, [&] {
    KeyValueStore store{file};
    // Refused by the file, which moves the store to memory; the smaller "Money" after it stays
    // there as well, though it would fit by itself.
    store.SetString("huge", std::string(4 * 1024 * 1024, 'x'));
    store.SetInt("Money", 900);
    store.Save();
    return store.GetInt("Money") == 900;
  }));
  KeyValueStore store{file};
  EXPECT_TRUE(store.CheckIntegrity());
  // The value from before the run: neither 900 nor part of the run got through.
  EXPECT_EQ(store.GetInt("Money"), 250);
  EXPECT_FALSE(store.HasKey("huge"));
}

// Another program holding the write lock makes a write fail at once instead of waiting for it;
// the change is played in memory and reaches the file once the lock is free.
TEST_F(KeyValueStoreTest, AWriteMeetingAnotherProgramsLockIsHeldInMemoryUntilTheLockIsFree) {
  KeyValueStore store{file};
  store.SetInt("Money", 250);
  // A second connection to the same file stands in for the other program, as SQLite's locks work
  // between connections.
  KeyValueStore otherProgram{file};
  {
    KeyValueStore::Transaction holdsTheLock{otherProgram};
    // This write makes sure that the lock is taken. It is not committed, so the end of the block
    // drops it and frees the lock.
    otherProgram.SetInt("other", 1);
    {
      KeyValueStore::Transaction ride{store};
      store.SetInt("Money", 575);
      store.SetInt("CompletedRides", 1);
      // True although the file refused: the transaction was kept whole in memory, which is what
      // the caller needs to know.
      EXPECT_TRUE(ride.Commit());
    }
    EXPECT_EQ(store.GetAccess(), KeyValueStore::Access::Held);
    EXPECT_EQ(store.GetInt("Money"), 575);
    EXPECT_EQ(store.GetInt("CompletedRides"), 1);
    EXPECT_FALSE(store.WriteBack()) << "the lock is still held";
  }
  // Read through the other connection, so it shows the file and not the values held by `store`.
  EXPECT_EQ(otherProgram.GetInt("Money"), 250) << "the file as it was";
  EXPECT_TRUE(store.WriteBack());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(otherProgram.GetInt("Money"), 575);
  EXPECT_EQ(otherProgram.GetInt("CompletedRides"), 1);
  EXPECT_FALSE(otherProgram.HasKey("other")) << "the other program abandoned its change";
}

TEST_F(KeyValueStoreTest, ATransactionKeepsAllItsWritesOrNone) {
  KeyValueStore store{file};
  store.SetInt("Money", 250);
  {
    KeyValueStore::Transaction paid{store};
    store.SetInt("Money", 575);
    store.SetInt("CompletedRides", 1);
    EXPECT_EQ(store.GetInt("Money"), 575) << "reads see the open transaction";
    EXPECT_TRUE(paid.Commit());
  }
  {
    // Leaves its block without Commit, so the new amount and the deletion are both undone.
    KeyValueStore::Transaction abandoned{store};
    store.SetInt("Money", 900);
    store.DeleteKey("CompletedRides");
  }
  {
    KeyValueStore::Transaction outer{store};
    store.SetInt("outer", 1);
    {
      // Abandoning an inner transaction undoes its own writes only; "outer" and the later "inner"
      // still get through.
      KeyValueStore::Transaction innerAbandoned{store};
      store.SetInt("innerAbandoned", 1);
    }
    {
      KeyValueStore::Transaction inner{store};
      store.SetInt("inner", 1);
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(outer.Commit());
  }
  {
    // The inner commit counts only if the outer one commits too. Here the outer is abandoned, so
    // "innerOfAbandoned" goes with it.
    KeyValueStore::Transaction outerAbandoned{store};
    // Declared after the outer one and so destroyed before it, which keeps the nesting in order.
    KeyValueStore::Transaction inner{store};
    store.SetInt("innerOfAbandoned", 1);
    EXPECT_TRUE(inner.Commit());
  }

  // What another process sees.
  KeyValueStore other{file};
  EXPECT_EQ(other.GetInt("Money"), 575);
  EXPECT_EQ(other.GetInt("CompletedRides"), 1);
  EXPECT_EQ(other.GetInt("outer"), 1);
  EXPECT_EQ(other.GetInt("inner"), 1);
  EXPECT_FALSE(other.HasKey("innerAbandoned"));
  EXPECT_FALSE(other.HasKey("innerOfAbandoned"));
  // The store that abandoned the change to 900 must agree with the file, not just the other
  // reader.
  EXPECT_EQ(store.GetInt("Money"), 575);
}

// A child pays inside a transaction and is killed before (or after) it commits.
TEST_F(KeyValueStoreTest, AKillInsideATransactionKeepsNoneOfItsWrites) {
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "killed after the commit" : "killed before the commit");
    {
      KeyValueStore store{file};
      // Clears what the round before left, since "CompletedRides" must be absent when the kill
      // comes before the commit.
      store.DeleteAll();
      store.SetInt("Money", 250);
    }
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      KeyValueStore store{file};
      KeyValueStore::Transaction ride{store};
      store.SetInt("Money", 575);
      store.SetInt("CompletedRides", 1);
      if (commit) {
        ride.Commit();
      }
      // Sent after the writes, and after the commit in the second round, so the parent's kill
      // cannot come too early.
      const char written = 'w';
      [[maybe_unused]] const ssize_t told = write(pipeEnds[1], &written, 1);
      // Keeps the transaction object alive until the kill; leaving the block would run its
      // destructor, and the test would show an orderly rollback instead of a crash.
      pause();
      _exit(0);
    }
    close(pipeEnds[1]);
    char written = 0;
    // Blocks until the child has reported. Should the child die first, read returns 0, because the
    // parent has closed its own write end.
    ASSERT_EQ(read(pipeEnds[0], &written, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);

    KeyValueStore store{file};
    ASSERT_TRUE(store.CheckIntegrity());
    EXPECT_EQ(store.GetInt("Money"), commit ? 575 : 250);
    EXPECT_EQ(store.HasKey("CompletedRides"), commit);
  }
}

// The file refuses a transaction half-way, inside an inner one: the run goes on in memory with the
// whole transaction, inner ones and their ends included, and the file gets all of it or none.
TEST_F(KeyValueStoreTest, ATransactionTheFileRefusesHalfWayIsKeptWholeInMemory) {
  {
    KeyValueStore store{file};
    store.SetInt("Money", 250);
    store.Save();
  }
  const std::string huge(4 * 1024 * 1024, 'x');
  EXPECT_TRUE(HoldsOnAFullDisk(256 * 1024, [&] {
    KeyValueStore store{file};
    {
      KeyValueStore::Transaction ride{store};
      store.SetInt("Money", 575);
      {
        // Abandoned while writes still go to the file, so it must not come back when the
        // transaction is carried over to memory.
        KeyValueStore::Transaction abandoned{store};
        store.SetInt("abandonedBefore", 1);
      }
      {
        KeyValueStore::Transaction inner{store};
        // The refusal comes here, two levels deep, with "Money" already written in the outer
        // transaction.
        store.SetString("huge", huge);
        store.SetInt("inner", 1);
        inner.Commit();
      }
      {
        // Opened after the switch, so undoing it has to work on the copy in memory.
        KeyValueStore::Transaction abandoned{store};
        store.SetInt("abandonedAfter", 1);
      }
      store.SetInt("CompletedRides", 1);
      // The outer commit must succeed in memory; giving up here makes the child report failure.
      if (!ride.Commit()) {
        return false;
      }
    }
    {
      // A whole transaction abandoned in memory: "Money" has to stay at 575.
      KeyValueStore::Transaction abandoned{store};
      store.SetInt("Money", 0);
    }
    const bool inMemory = store.GetAccess() == KeyValueStore::Access::Held &&
                          store.GetInt("Money") == 575 && store.GetInt("CompletedRides") == 1 &&
                          store.GetInt("inner") == 1 && !store.HasKey("abandonedBefore") &&
                          !store.HasKey("abandonedAfter");
    bool fileAsItWas = false;
    {
      KeyValueStore onDisk{file};
      // Not even the first write of the ride, which fitted, may show in the file.
      fileAsItWas = onDisk.GetInt("Money") == 250 && !onDisk.HasKey("CompletedRides");
    }
    RoomAgain();
    // `&&` stops at the first false, so the write-back is tried only when the checks before it
    // held.
    return inMemory && fileAsItWas && store.WriteBack();
  }));

  KeyValueStore store{file};
  EXPECT_TRUE(store.CheckIntegrity());
  EXPECT_EQ(store.GetInt("Money"), 575);
  EXPECT_EQ(store.GetInt("CompletedRides"), 1);
  EXPECT_EQ(store.GetInt("inner"), 1);
  EXPECT_EQ(store.GetString("huge"), huge);
  EXPECT_FALSE(store.HasKey("abandonedBefore"));
  EXPECT_FALSE(store.HasKey("abandonedAfter"));
}

// Leaves a save whose last change is only in its log, as a killed game leaves it.
void SaveWithALogAsACrashLeavesIt(const fs::path& file, int checkpointed, int logged) {
  const pid_t child = fork();
  if (child == 0) {
    KeyValueStore store{file};
    store.SetInt("Money", checkpointed);
    // Moves the first value into the database file and empties the log, so that the next write is
    // the only thing in the log.
    store.Save();
    store.SetInt("Money", logged);
    // Skips the store's destructor; closing the database would fold the log into the file and
    // leave nothing for the test to find.
    _exit(0);
  }
  waitpid(child, nullptr, 0);
}

struct UnwritableCase {
  const char* name;
  // Chooses how the save is made: by a child that ends without closing it, or by a store that is
  // closed.
  bool crashLeftALog;
  rlim_t fileSizeLimit;  // 0: not even a copy of the save fits in the temporary folder
  // What the limited run must read. With a log it is 1234 if the save can be copied, and 900, the
  // last checkpoint, if it cannot.
  int moneyRead;
};

TEST_F(KeyValueStoreTest, ASaveThatCannotBeWrittenIsReadAndPlayedInMemory) {
  const UnwritableCase cases[] = {
      {"a cleanly closed save", false, 0, 900},
      {"a crash left its last change in the log", true, 16 * 1024, 1234},
      {"and there is no room for a copy either: the last checkpoint", true, 0, 900},
  };
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows share the fixture's folder, so a log from the row before has to go first.
    fs::remove_all(dir.path);
    fs::create_directories(file.parent_path());
    if (c.crashLeftALog) {
      SaveWithALogAsACrashLeavesIt(file, 900, 1234);
    } else {
      KeyValueStore store{file};
      store.SetInt("Money", 900);
    }
    EXPECT_TRUE(HoldsOnAFullDisk(c.fileSizeLimit, [&] {
      KeyValueStore store{file};
      // ReadOnly means that a save was found and read although nothing can be written to it.
      const bool read = store.GetAccess() == KeyValueStore::Access::ReadOnly &&
                        store.GetInt("Money") == c.moneyRead;
      // Plays on in memory only: the store must read 1 from now on while the file keeps its value.
      store.SetInt("Money", 1);
      store.Save();
      return read && store.GetInt("Money") == 1;
    }));
    // Opened in the parent, which has no limit. The log is intact even when the child could read
    // only 900, so both crash rows give 1234 here.
    KeyValueStore store{file};
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("Money"), c.crashLeftALog ? 1234 : 900) << "the save was written to";
  }
}

TEST_F(KeyValueStoreTest, AFreshInstallOnAFullDiskPlaysInMemory) {
  // A limit of 0 lets no file take a single byte, and there is no save to read, so the state is
  // MemoryOnly and not ReadOnly.
  EXPECT_TRUE(HoldsOnAFullDisk(0, [&] {
    KeyValueStore store{file};
    store.SetInt("Money", 250);
    return store.GetAccess() == KeyValueStore::Access::MemoryOnly && store.GetInt("Money") == 250 &&
           store.Entries().size() == 1;
  }));
}

// Folder and file permissions do not bind root, so this runs only for other users.
TEST_F(KeyValueStoreTest, ASaveThatCanBeNeitherReadNorMovedAsideIsReportedNotReplaced) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "permissions do not bind root";
  }
  fs::create_directories(file.parent_path());
  {
    KeyValueStore store{file};
    store.SetInt("Money", 900);
  }
  // The save is sound but may not be opened; it must not be mistaken for a corrupt one and
  // replaced.
  fs::permissions(file, fs::perms::none);
  {
    KeyValueStore store{file};
    EXPECT_EQ(store.GetAccess(), KeyValueStore::Access::Unreadable);
  }
  // Makes the file writable again, without which the garbage could not be put in.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  WriteFile(file, "garbage in a folder that cannot take the file moved aside");
  // Without write permission on the folder the file in it cannot be renamed, so moving it aside
  // fails.
  fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    KeyValueStore store{file};
    EXPECT_EQ(store.GetAccess(), KeyValueStore::Access::Unreadable);
  }
  // Given back before the test ends, as TempDir could not delete the contents of a folder it may
  // not write to.
  fs::permissions(file.parent_path(), fs::perms::owner_all);
  EXPECT_EQ(ReadFile(file), "garbage in a folder that cannot take the file moved aside");
}

TEST_F(KeyValueStoreTest, PlayerPrefsForwardsToTheInstalledStore) {
  KeyValueStore store{file};
  // Installs a pointer to a local store, so it has to be taken back before the store goes out of
  // scope.
  PlayerPrefs::Install(&store);
  PlayerPrefs::SetInt("coins", 250);
  PlayerPrefs::SetString("bus", "Citaro");
  PlayerPrefs::DeleteKey("bus");
  PlayerPrefs::Save();
  // The facade hands out the very store that was installed, not a copy.
  EXPECT_EQ(&PlayerPrefs::Store(), &store);
  EXPECT_EQ(store.GetInt("coins"), 250);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
  EXPECT_FALSE(PlayerPrefs::HasKey("bus"));
  EXPECT_EQ(PlayerPrefs::GetString("bus"), "");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(store.HasKey("coins"));
  // Later tests run in the same process and would otherwise find a pointer to a store that no
  // longer exists.
  PlayerPrefs::Install(nullptr);
}

TEST(PlayerPrefsDeathTest, UseWithoutAStoreSaysHowToFixIt) {
  // The threadsafe style runs the test binary anew for the dying child instead of only forking,
  // which is sound even if other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  PlayerPrefs::Install(nullptr);
  // The pattern is looked for in what the child prints to stderr, so the message must name the
  // call that is missing.
  EXPECT_DEATH(PlayerPrefs::GetInt("coins"), "PlayerPrefs::Install");
}

TEST(DataDirectoryTest, ResolvesInOrderOfPrecedence) {
  // One setting of the override and the three variables. Unset (nullptr) and set but empty ("")
  // are told apart here, though both must fall through to the next choice.
  struct Case {
    const char* name;
    std::optional<fs::path> override;
    const char* buslineDataDir;  // nullptr: unset
    const char* xdgDataHome;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"override wins", fs::path{"/cli"}, "/env", "/xdg", "/home/p", "/cli"},
      {"then BUSLINE_DATA_DIR", std::nullopt, "/env", "/xdg", "/home/p", "/env"},
      {"empty BUSLINE_DATA_DIR is unset", std::nullopt, "", "/xdg", "/home/p", "/xdg/busline"},
      {"then XDG_DATA_HOME", std::nullopt, nullptr, "/xdg", "/home/p", "/xdg/busline"},
      {"relative XDG_DATA_HOME is ignored", std::nullopt, nullptr, "rel/xdg", "/home/p",
       "/home/p/.local/share/busline"},
      {"empty XDG_DATA_HOME is ignored", std::nullopt, nullptr, "", "/home/p",
       "/home/p/.local/share/busline"},
      {"then HOME", std::nullopt, nullptr, nullptr, "/home/p", "/home/p/.local/share/busline"},
  };

  const char* names[] = {"BUSLINE_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  // Copies, because the pointers from getenv may stop being valid once the environment is changed.
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i) {
    if (const char* value = std::getenv(names[i])) {
      saved[i] = value;
    }
  }
  auto put = [](const char* name, const char* value) {
    if (value == nullptr) {
      unsetenv(name);
    } else {
      // The 1 makes setenv replace a value that is already there.
      setenv(name, value, 1);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The three variables are set or unset for each row, so nothing remains from the row before or
    // from the user's own environment.
    put("BUSLINE_DATA_DIR", c.buslineDataDir);
    put("XDG_DATA_HOME", c.xdgDataHome);
    put("HOME", c.home);
    EXPECT_EQ(DataDirectory::Resolve(c.override), c.expected);
  }
  for (int i = 0; i < 3; ++i) {
    // A variable that was unset before the test is unset again, not left as an empty text.
    put(names[i], saved[i] ? saved[i]->c_str() : nullptr);
  }
  EXPECT_EQ(DataDirectory::PrefsFile("/data"), fs::path{"/data/prefs.db"});
}

}  // namespace
}  // namespace platform
