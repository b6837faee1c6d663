// The game's saved progress: a persistent store of 32-bit integers and strings by key, kept in
// one SQLite database (WAL) so that every write that returned survives a crash.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

// Failures of the platform (a corrupt file, a full or read-only disk) never escape: they are
// logged and the store answers with defaults, because losing the game over a save is worse than
// losing the save. An unreadable database is moved aside and replaced by a fresh one. A sound
// file that cannot be written (read-only folder, full disk) is left untouched and read into
// memory, where this run's changes stay. A write that fails later in the run (the disk fills,
// another program holds the file's write lock) does the same from then on: the file keeps what
// it had, the run goes on in memory, and WriteBack() puts the run's progress into the file in one
// transaction once it can. A lock held by another program is waited for a few milliseconds at
// most, so that no write holds a frame.
//
// Calls are serialised by an internal lock, so a store may be shared between threads.
class KeyValueStore {
 public:
  // How the file could be opened.
  enum class Access {
    ReadWrite,   // changes reach the file
    ReadOnly,    // the file was read but cannot be written: changes of this run stay in memory
    MemoryOnly,  // there is no file and none can be made: this run starts empty, in memory
    Unreadable,  // there is a file that can be neither read nor moved aside: the store is empty
                 // and in memory, and showing it as the player's progress would hide theirs
    Held,        // the file was written until a write failed: changes since then are in memory,
                 // waiting for WriteBack()
  };

  // What a key holds.
  enum class Kind {
    Absent,
    Int,
    String,
    Other,  // a real number, a blob or an integer past 32 bits: only a hand-edited file has one
  };

  // Groups writes so that they reach the file together or not at all: until Commit() a crash
  // keeps none of them, and leaving the scope without committing takes them all back. For what
  // must agree, such as coins and the counter they were paid for. An inner transaction hands its
  // writes to the outer one. Other threads wait for the store while one is open, so keep it short
  // and end it on the thread that began it.
  class Transaction {
   public:
    // The caller keeps `store` alive until the transaction ends.
    explicit Transaction(KeyValueStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Keeps the writes; false (and logged) when they cannot be kept, and then none is. Writes
    // the file refuses are kept in memory with the rest of the run (the store becomes Held).
    bool Commit();

   private:
    KeyValueStore* store;
    bool ended = false;
  };

  struct Entry {
    std::string key;
    bool isInt = false;
    int intValue = 0;
    std::string stringValue;
  };

  // Opens the database, creating it and its parent folders when missing.
  explicit KeyValueStore(std::filesystem::path databaseFile);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // 0 when the key is absent or holds a string.
  int GetInt(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  // "" when the key is absent or holds an integer.
  std::string GetString(std::string_view key) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  Kind KindOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every write is already safe from a process crash; this also makes it safe from a power loss
  // by checkpointing the log into the database file with a sync. A Held store is written back
  // first; so is one that goes away.
  void Save();
  // For a Held store: the file's table replaced by what is in memory, in one transaction, and
  // changes written through again from then on. True when the file is up to date, false while it
  // still cannot be written (or never could: ReadOnly, MemoryOnly, Unreadable).
  bool WriteBack();
  // Raised once each time a failed write leaves the file behind (the store becomes Held), on the
  // thread of that write. The log says why.
  Event<>& heldInMemory();

  // Every entry, sorted by key (byte order).
  std::vector<Entry> Entries() const;
  // A full integrity check of the database file; true when it is sound.
  bool CheckIntegrity() const;

  const std::filesystem::path& DatabaseFile() const;
  // Where an unreadable database found at opening was moved to, if that happened.
  std::optional<std::filesystem::path> RecoveredCorruptFile() const;
  Access GetAccess() const;
  // True when changes reach the file.
  bool IsPersistent() const { return GetAccess() == Access::ReadWrite; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace platform
