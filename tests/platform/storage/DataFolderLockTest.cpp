// One game per data folder: the lock is taken once, names its holder, and goes with the holder's
// process however that process ends.
#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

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
