// The prefs subcommands: each opens the store, does one thing and saves.
#include "platform/app/PrefsCommand.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>

#include "platform/app/ExitCode.h"
#include "platform/app/PrefsValue.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Excerpt.h"
#include "platform/storage/KeyValueStore.h"

namespace platform {

namespace {

// `list` is one line per key with tab-separated fields, so a value's own tabs and line breaks
// are escaped to keep it readable by a script, and other control bytes (a NUL of a hand-edited
// value) so that it stays text on a terminal; `get` prints a value the same way.
std::string Escaped(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        result += "\\\\";
        break;
      case '\t':
        result += "\\t";
        break;
      case '\n':
        result += "\\n";
        break;
      case '\r':
        result += "\\r";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          result += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
          result += c;
        }
    }
  }
  return result;
}

std::optional<KeyValueStore::Entry> FindEntry(const KeyValueStore& store, std::string_view key) {
  auto entries = store.Entries();
  auto found = std::find_if(entries.begin(), entries.end(),
                            [&](const KeyValueStore::Entry& entry) { return entry.key == key; });
  if (found == entries.end()) {
    return std::nullopt;
  }
  return std::move(*found);
}

// Why the save in `dataDir` cannot be read without making it, or nothing when it is there: a
// look must not leave an empty save (or a folder) behind where there was none.
std::optional<std::string> NothingToRead(const std::filesystem::path& dataDir) {
  std::error_code error;
  if (!std::filesystem::is_directory(dataDir, error)) {
    return fmt::format("there is no data folder {}", dataDir.string());
  }
  const std::filesystem::path file = DataDirectory::PrefsFile(dataDir);
  if (!std::filesystem::exists(file, error)) {
    return fmt::format("there is no saved progress in {} (no {})", dataDir.string(),
                       file.filename().string());
  }
  return std::nullopt;
}

}  // namespace

PrefsCommand::PrefsCommand(CLI::App& app) {
  prefs = app.add_subcommand("prefs", "Show or change the saved progress");
  // Lets --data-dir, defined on the main command, also be given after the subcommands.
  prefs->fallthrough();
  prefs->require_subcommand(1);

  list = prefs->add_subcommand("list", "Print every key: KEY<TAB>int|string<TAB>VALUE");
  get = prefs->add_subcommand("get", "Print the value of a key");
  get->add_option("KEY", key, "The key")->required();
  set = prefs->add_subcommand(
      "set", "Store a value: an int when it is a whole number (which must fit 32 bits), else text");
  set->add_option("KEY", key, "The key")->required();
  set->add_option("VALUE", value, "The value")->required();
  set->add_flag("--string", forceString, "Store VALUE as a string even when it reads as an int");
  remove = prefs->add_subcommand("delete", "Delete a key");
  remove->add_option("KEY", key, "The key")->required();
  reset = prefs->add_subcommand("reset", "Delete every key");

  // CLI11 alone answers `prefs bogus` with "A subcommand is required"; naming the word and the
  // choices is clearer. Stray words after a subcommand fall through to here as well. The error is
  // thrown rather than returned because a returned one would come out prefixed with the name of
  // this hidden option, which is empty.
  prefs->add_option("WORD", strayWords)
      ->group("")
      ->check([this](const std::string& word) -> std::string {
        if (prefs->get_subcommands().empty()) {
          throw CLI::ExtrasError("unknown prefs subcommand " + Excerpt::Of(word) +
                                     " (use list, get, set, delete or reset)",
                                 CLI::ExitCodes::ExtrasError);
        }
        throw CLI::ExtrasError("unexpected argument " + Excerpt::Of(word),
                               CLI::ExitCodes::ExtrasError);
      });
}

bool PrefsCommand::Selected() const {
  return prefs->parsed();
}

int PrefsCommand::Run(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  const bool writes = set->parsed() || remove->parsed() || reset->parsed();
  if (const std::optional<std::string> problem = DataDirectory::Unusable(dataDir)) {
    err << "busline prefs: the data folder " << dataDir.string() << " " << *problem << "\n";
    return Code(ExitCode::CommandFailed);
  }
  if (const std::optional<std::string> nothing = writes ? std::nullopt : NothingToRead(dataDir)) {
    err << "busline prefs: " << *nothing << "\n";
    return Code(ExitCode::CommandFailed);
  }
  // Reading while a game plays is safe; a write would be overwritten by the game or overwrite it.
  std::optional<DataFolderLock> lock;
  if (writes) {
    lock.emplace(dataDir);
    if (lock->GetState() == DataFolderLock::State::InUse) {
      err << "busline prefs: a game (" << lock->Holder() << ") is playing the data folder "
          << dataDir.string() << "; close it before changing the saved progress\n";
      return Code(ExitCode::DataFolderInUse);
    }
  }
  KeyValueStore store{DataDirectory::PrefsFile(dataDir)};
  const std::string file = store.DatabaseFile().string();
  const KeyValueStore::Access access = store.GetAccess();
  if (access == KeyValueStore::Access::MemoryOnly || access == KeyValueStore::Access::Unreadable) {
    err << "busline prefs: cannot open the saved progress at " << file << "\n";
    return Code(ExitCode::CommandFailed);
  }
  if (writes && access != KeyValueStore::Access::ReadWrite) {
    err << "busline prefs: the saved progress at " << file
        << " can be read but not written (a read-only folder or a full disk?)\n";
    return Code(ExitCode::CommandFailed);
  }

  if (list->parsed()) {
    for (const auto& entry : store.Entries()) {
      out << Escaped(entry.key) << '\t' << (entry.isInt ? "int" : "string") << '\t'
          << (entry.isInt ? std::to_string(entry.intValue) : Escaped(entry.stringValue)) << '\n';
    }
    return 0;
  }
  if (get->parsed()) {
    const auto entry = FindEntry(store, key);
    if (!entry) {
      err << "busline prefs get: no key " << Excerpt::Of(key) << " in " << file << "\n";
      return Code(ExitCode::CommandFailed);
    }
    out << (entry->isInt ? std::to_string(entry->intValue) : Escaped(entry->stringValue)) << '\n';
    return 0;
  }
  if (set->parsed()) {
    const PrefsValue parsed = PrefsValue::Parse(value, forceString);
    if (parsed.kind == PrefsValue::Kind::Refused) {
      err << "busline prefs set: " << parsed.refusal << "\n";
      return Code(ExitCode::Refused);
    }
    const std::optional<int> number =
        parsed.kind == PrefsValue::Kind::Int ? std::optional<int>(parsed.number) : std::nullopt;
    if (number) {
      store.SetInt(key, *number);
    } else {
      store.SetString(key, value);
    }
    store.Save();
    // The store logs and carries on in memory when a write fails; a command has to say it failed.
    const auto written = FindEntry(store, key);
    const bool stored = written && written->isInt == number.has_value() &&
                        (number ? written->intValue == *number : written->stringValue == value);
    if (!stored || !store.IsPersistent()) {
      err << "busline prefs set: could not write " << Excerpt::Of(key) << " to " << file << "\n";
      return Code(ExitCode::CommandFailed);
    }
    return 0;
  }
  if (remove->parsed()) {
    if (!store.HasKey(key)) {
      err << "busline prefs delete: no key " << Excerpt::Of(key) << " in " << file << "\n";
      return Code(ExitCode::CommandFailed);
    }
    store.DeleteKey(key);
    store.Save();
    if (!store.IsPersistent() || store.HasKey(key)) {
      err << "busline prefs delete: could not delete " << Excerpt::Of(key) << " in " << file
          << "\n";
      return Code(ExitCode::CommandFailed);
    }
    return 0;
  }
  if (reset->parsed()) {
    const std::size_t count = store.Entries().size();
    store.DeleteAll();
    store.Save();
    if (!store.IsPersistent() || !store.Entries().empty()) {
      err << "busline prefs reset: could not delete the keys in " << file << "\n";
      return Code(ExitCode::CommandFailed);
    }
    out << "deleted " << count << (count == 1 ? " key" : " keys") << '\n';
    return 0;
  }
  err << "busline prefs: choose one of list, get, set, delete, reset\n";
  return Code(ExitCode::Refused);
}

}  // namespace platform
