// The game's saved progress: a persistent store of 32-bit integers and strings by key, kept in
// one SQLite database (WAL) so that every write that returned survives a crash.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Failures of the platform (a corrupt file, a full or read-only disk) never escape: they are
// logged and the store answers with defaults, because losing the game over a save is worse than
// losing the save. An unreadable database is moved aside and replaced by a fresh one; a file that
// cannot be opened at all (no permission, locked) is left untouched and the store keeps its data
// in memory for this run.
//
// Calls are serialised by an internal lock, so a store may be shared between threads.
class KeyValueStore {
 public:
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
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every write is already safe from a process crash; this also makes it safe from a power loss
  // by checkpointing the log into the database file with a sync.
  void Save();

  // Every entry, sorted by key (byte order).
  std::vector<Entry> Entries() const;
  // A full integrity check of the database file; true when it is sound.
  bool CheckIntegrity() const;

  const std::filesystem::path& DatabaseFile() const;
  // Where an unreadable database found at opening was moved to, if that happened.
  std::optional<std::filesystem::path> RecoveredCorruptFile() const;
  // False when the file could not be opened and this run keeps its data in memory only.
  bool IsPersistent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace platform
