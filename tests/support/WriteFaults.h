// Faults at the writes of the saved progress, as strace's fault injection places them at the
// system calls but without a tracer: from a chosen write on, every write of SQLite's files kills
// the process as a crash would, or fails as on a full disk. Installed into SQLite's own file
// layer, so that every store of the process meets it while it lives.
#pragma once

namespace busline::testsupport {

class WriteFaults {
 public:
  enum class Fault { Kill, DiskFull };

  // Writes are counted from 1; write `firstFaulty` and every later one meets `fault`.
  WriteFaults(Fault fault, int firstFaulty);
  ~WriteFaults();
  WriteFaults(const WriteFaults&) = delete;
  WriteFaults& operator=(const WriteFaults&) = delete;

  // The disk has room again: later writes go through.
  void Clear();
  // Writes attempted so far, the refused ones included.
  int Count() const;
};

}  // namespace busline::testsupport
