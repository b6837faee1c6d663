/*
 * Swaps SQLite's pwrite64 for a function that counts each write, then passes it on or makes it
 * fail. The counters are global, so one instance at a time can be installed.
 */
#include "support/WriteFaults.h"

#include <errno.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace busline::testsupport {

namespace {

using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);

// SQLite calls the file layer from C: the state of the one installed instance.
struct State {
  WriteFaults::Fault fault = WriteFaults::Fault::Kill;
  int firstFaulty = INT_MAX;
  int count = 0;
  Pwrite original = nullptr;
};
State state;

// The count rises before the comparison: with `firstFaulty` 3, writes 1 and 2 go through and the
// third is the first to fail.
ssize_t FaultyPwrite(int fd, const void* bytes, size_t size, off_t offset) {
  if (++state.count >= state.firstFaulty) {
    if (state.fault == WriteFaults::Fault::Kill) {
      // SIGKILL cannot be caught, so no destructor or exit handler tidies up the files.
      raise(SIGKILL);
    }
    errno = ENOSPC;
    return -1;
  }
  return state.original(fd, bytes, size, offset);
}

sqlite3_vfs& FileLayer() {
  // Registers the default file layer, which the lookup needs.
  sqlite3_initialize();
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  if (vfs == nullptr || vfs->xSetSystemCall == nullptr) {
    std::fputs("WriteFaults: SQLite's default file layer takes no system call hooks\n", stderr);
    std::abort();
  }
  return *vfs;
}

}  // namespace

WriteFaults::WriteFaults(Fault fault, int firstFaulty) {
  sqlite3_vfs& vfs = FileLayer();
  // The original is fetched before the hook goes in; afterwards the lookup would return
  // FaultyPwrite itself.
  state =
      State{fault, firstFaulty, 0, reinterpret_cast<Pwrite>(vfs.xGetSystemCall(&vfs, "pwrite64"))};
  if (state.original == nullptr) {
    std::fputs("WriteFaults: this SQLite does not write with pwrite64\n", stderr);
    std::abort();
  }
  vfs.xSetSystemCall(&vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&FaultyPwrite));
}

WriteFaults::~WriteFaults() {
  sqlite3_vfs& vfs = FileLayer();
  vfs.xSetSystemCall(&vfs, "pwrite64", nullptr);  // back to SQLite's own
}

void WriteFaults::Clear() {
  state.firstFaulty = INT_MAX;
}

int WriteFaults::Count() const {
  return state.count;
}

}  // namespace busline::testsupport
