// One game per data folder: the lock is taken once, names its holder, and goes with the holder's
// process however that process ends.
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/GameFixture.h"

namespace platform {
namespace {

using State = DataFolderLock::State;

class DataFolderLockTest : public ::testing::Test {
 protected:
  std::filesystem::path dataDir() const { return folder.path() / "data"; }

  busline::testsupport::TempFolder folder;
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndTheOthersAreToldWhichProcess) {
  std::optional<DataFolderLock> first{std::in_place, dataDir()};
  ASSERT_EQ(first->GetState(), State::Held);

  const DataFolderLock second{dataDir()};
  EXPECT_EQ(second.GetState(), State::InUse);
  EXPECT_EQ(second.Holder(), "process " + std::to_string(getpid()));

  first.reset();
  EXPECT_EQ(DataFolderLock{dataDir()}.GetState(), State::Held);
}

// The race of a start against a new holder: the holder has the lock but has not yet written its
// id over the id of the game before it, which has ended.
TEST_F(DataFolderLockTest, AnEndedHolderIsNeverNamedForTheOneThatHoldsTheFolderNow) {
  const pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) {
    _exit(0);
  }
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  std::filesystem::create_directories(dataDir());
  const auto file = dataDir() / DataFolderLock::kFileName;
  std::ofstream(file) << ended << "\n";
  const int newHolder = open(file.c_str(), O_RDWR);
  ASSERT_GE(newHolder, 0);
  ASSERT_EQ(flock(newHolder, LOCK_EX | LOCK_NB), 0);

  const DataFolderLock whileUnnamed{dataDir()};
  EXPECT_EQ(whileUnnamed.GetState(), State::InUse);
  EXPECT_EQ(whileUnnamed.Holder(), "another process");

  // Named as soon as it has written its id, even while a start is looking.
  std::thread writesLate([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::string id = std::to_string(getpid()) + "\n";
    EXPECT_EQ(ftruncate(newHolder, 0), 0);
    EXPECT_EQ(pwrite(newHolder, id.data(), id.size(), 0), static_cast<ssize_t>(id.size()));
  });
  const DataFolderLock whileWriting{dataDir()};
  writesLate.join();
  EXPECT_EQ(whileWriting.Holder(), "process " + std::to_string(getpid()));
  close(newHolder);
}

TEST_F(DataFolderLockTest, AKilledHolderLeavesTheFolderFree) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const DataFolderLock lock{dataDir()};
    const char held = lock.GetState() == State::Held ? 'y' : 'n';
    [[maybe_unused]] const ssize_t told = write(pipeEnds[1], &held, 1);
    pause();
    _exit(0);
  }
  close(pipeEnds[1]);
  char held = 0;
  ASSERT_EQ(read(pipeEnds[0], &held, 1), 1);
  close(pipeEnds[0]);
  ASSERT_EQ(held, 'y');
  {
    const DataFolderLock refused{dataDir()};
    EXPECT_EQ(refused.GetState(), State::InUse);
    EXPECT_EQ(refused.Holder(), "process " + std::to_string(child));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);

  const DataFolderLock taken{dataDir()};
  EXPECT_EQ(taken.GetState(), State::Held);
  std::ifstream lockFile{dataDir() / DataFolderLock::kFileName};
  std::string holder;
  lockFile >> holder;
  EXPECT_EQ(holder, std::to_string(getpid()));
}

TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheLockFileIsNoObstacle) {
  // A regular file where the folder should be: no permission trick, so it holds for root too.
  std::ofstream{dataDir()} << "a file, not a folder";
  EXPECT_EQ(DataFolderLock{dataDir()}.GetState(), State::Unavailable);
}

}  // namespace
}  // namespace platform
