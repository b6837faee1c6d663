// The saved progress on any sequence of operations with any keys and values (NUL bytes, invalid
// UTF-8, empty keys), nested transactions kept or abandoned, and a disk that fills and empties
// at any point: after each, the store answers as a plain map of what was written would, and once
// the disk has room the file holds that map.
#include <errno.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzSupport.h"
#include "platform/storage/KeyValueStore.h"

namespace {

using busline::fuzz::Check;

using platform::KeyValueStore;
using Value = std::variant<int, std::string>;
using Model = std::map<std::string, Value>;

// Every write of SQLite's files fails as on a full disk while this holds.
bool diskFull = false;
using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);
Pwrite realPwrite = nullptr;

ssize_t PwriteUnlessFull(int fd, const void* bytes, size_t size, off_t offset) {
  if (diskFull) {
    errno = ENOSPC;
    return -1;
  }
  return realPwrite(fd, bytes, size, offset);
}

void InstallDiskFaults() {
  sqlite3_initialize();
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  realPwrite = reinterpret_cast<Pwrite>(vfs->xGetSystemCall(vfs, "pwrite64"));
  Check(realPwrite != nullptr);
  vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&PwriteUnlessFull));
}

// A folder of the run's own, removed when the run ends. Memory-backed when the machine has it:
// the store writes through on every change.
struct ScratchFolder {
  std::filesystem::path path =
      (std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path()) /
      ("busline-fuzz-store-" + std::to_string(getpid()));
  ~ScratchFolder() { std::filesystem::remove_all(path); }
};

// One store for the whole run, emptied for each input: opening one costs more than an input.
// The folder is declared first, so it is removed after the store has closed its files.
struct Scratch {
  ScratchFolder folder;
  KeyValueStore store{folder.path / "prefs.db"};
  KeyValueStore onDisk{folder.path / "prefs.db"};  // what another program reads from the file
};

Scratch& Stores() {
  static Scratch scratch;
  return scratch;
}

KeyValueStore& Store() {
  return Stores().store;
}

// Takes bytes from the front of the input; what runs out reads as zeros and empty texts.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : rest(reinterpret_cast<const char*>(data), size) {}

  bool empty() const { return rest.empty(); }
  std::uint8_t Byte() {
    if (rest.empty()) {
      return 0;
    }
    const auto byte = static_cast<std::uint8_t>(rest.front());
    rest.remove_prefix(1);
    return byte;
  }
  int Int() {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      bits = bits << 8 | Byte();
    }
    return static_cast<int>(bits);
  }
  // A text of up to 63 bytes; short keys make the operations meet on the same key.
  std::string Text() {
    const std::size_t length = std::min<std::size_t>(Byte() % 64, rest.size());
    std::string text(rest.substr(0, length));
    rest.remove_prefix(length);
    return text;
  }

 private:
  std::string_view rest;
};

void CheckEntries(const KeyValueStore& store, const Model& model) {
  const std::vector<KeyValueStore::Entry> entries = store.Entries();
  Check(entries.size() == model.size());
  auto expected = model.begin();
  for (const KeyValueStore::Entry& entry : entries) {
    Check(entry.key == expected->first);
    if (const int* number = std::get_if<int>(&expected->second)) {
      Check(entry.isInt && entry.intValue == *number);
    } else {
      Check(!entry.isInt && entry.stringValue == std::get<std::string>(expected->second));
    }
    ++expected;
  }
}

// The open transactions, innermost last, each with the model as it was when it began.
struct Transactions {
  std::vector<std::unique_ptr<KeyValueStore::Transaction>> open;
  std::vector<Model> before;

  void Begin(const Model& model) {
    open.push_back(std::make_unique<KeyValueStore::Transaction>(Store()));
    before.push_back(model);
  }
  void End(bool keep, Model& model) {
    if (open.empty()) {
      return;
    }
    if (keep) {
      Check(open.back()->Commit());
    } else {
      model = before.back();
    }
    open.pop_back();
    before.pop_back();
  }
};

void Step(Input& input, Model& model, Transactions& transactions) {
  const std::uint8_t operation = input.Byte() % 12;
  const std::string key = input.Text();
  const auto found = model.find(key);
  switch (operation) {
    case 0: {
      const int value = input.Int();
      Store().SetInt(key, value);
      model[key] = value;
      break;
    }
    case 1: {
      const std::string value = input.Text();
      Store().SetString(key, value);
      model[key] = value;
      break;
    }
    case 2:
      Check(Store().GetInt(key) ==
            (found != model.end() && std::holds_alternative<int>(found->second)
                 ? std::get<int>(found->second)
                 : 0));
      break;
    case 3:
      Check(Store().GetString(key) ==
            (found != model.end() && std::holds_alternative<std::string>(found->second)
                 ? std::get<std::string>(found->second)
                 : std::string()));
      break;
    case 4:
      Check(Store().HasKey(key) == (found != model.end()));
      break;
    case 5:
      Store().DeleteKey(key);
      model.erase(key);
      break;
    case 6:
      CheckEntries(Store(), model);
      break;
    case 7:
      transactions.Begin(model);
      break;
    case 8:
      transactions.End(true, model);
      break;
    case 9:
      transactions.End(false, model);
      break;
    case 10:
      diskFull = !diskFull;
      break;
    default:
      Store().Save();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool installed = (InstallDiskFaults(), true);
  Check(installed && Store().IsPersistent());
  Store().DeleteAll();
  Model model;
  Transactions transactions;
  Input input(data, size);
  while (!input.empty()) {
    Step(input, model, transactions);
  }
  while (!transactions.open.empty()) {
    transactions.End(false, model);
  }
  CheckEntries(Store(), model);
  diskFull = false;
  Check(Store().WriteBack());
  CheckEntries(Stores().onDisk, model);
  return 0;
}
