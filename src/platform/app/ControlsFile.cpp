/*
 * Turns the controls file into bindings and back. Load and Override both go through Apply, which
 * lays the entries over bindings that already hold values, so whatever is refused simply leaves
 * the earlier value standing. Errors are caught at two levels: one around the whole document, one
 * around each action. Save goes the other way through Written, which stores only differences from
 * the defaults.
 */
#include "platform/app/ControlsFile.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/Excerpt.h"
#include "platform/storage/JsonReader.h"

namespace platform {

namespace {

// Fourteen actions with a few key names each fill about a kilobyte.
constexpr JsonReader::Limits kFileLimits{16 * 1024, 2};

std::string ActionNames() {
  std::string names;
  for (int i = 0; i < static_cast<int>(InputAction::Count); ++i) {
    names += (i == 0 ? "" : ", ") + std::string(InputBindings::NameOf(static_cast<InputAction>(i)));
  }
  return names;
}

// The keys `entry` names: one name or a list of them. Throws JsonReader::Error for anything
// else, for an empty list and for a name that is no key's.
std::vector<KeyCode> KeysIn(const JsonReader& entry) {
  // A single name is wrapped in a list, so "I" and ["I"] take the same path below.
  const std::vector<JsonReader> names =
      entry.IsList() ? entry.Items() : std::vector<JsonReader>{entry};
  if (names.empty()) {
    entry.Fail("lists no keys; its default keys stay (an action without keys cannot be played)");
  }
  std::vector<KeyCode> keys;
  for (const JsonReader& name : names) {
    if (!name.IsText()) {
      entry.Fail("must be a key name or a list of them; its default keys stay");
    }
    const std::string& text = name.json().get_ref<const std::string&>();
    const KeyCode key = InputBindings::KeyNamed(text);
    if (key == KeyCode::None) {
      entry.Fail(
          fmt::format("has {}, which names no key; its default keys stay", Excerpt::Of(text)));
    }
    keys.push_back(key);
  }
  return keys;
}

void Apply(const nlohmann::json& document, std::string_view source, InputBindings& bindings) {
  const JsonReader root(document, source);
  if (!root.IsObject()) {
    spdlog::error("{}: must be a JSON object of actions and key names; the default controls stay",
                  source);
    return;
  }
  // Unknown actions are skipped with a warning, and the entries after them are still applied.
  for (const auto& [name, entry] : root.Members()) {
    const std::optional<InputAction> action = InputBindings::ActionNamed(name);
    if (!action) {
      spdlog::warn("{}: there is no action {} (the actions are {})", source, Excerpt::Of(name),
                   ActionNames());
      continue;
    }
    // KeysIn finishes before Rebind is called, so a refused entry leaves its action untouched
    // rather than half bound. Catching inside the loop keeps one bad entry from ending the others.
    try {
      bindings.Rebind(*action, KeysIn(entry));
    } catch (const JsonReader::Error& refused) {
      spdlog::warn("{}", refused.what());
    }
  }
}

// With only Throttle changed, the result has the one member Throttle; with nothing changed it is
// an empty object, which still replaces the file and so clears earlier overrides.
nlohmann::json Written(const InputBindings& bindings) {
  const InputBindings defaults = InputBindings::Defaults();
  nlohmann::json document = nlohmann::json::object();
  for (int i = 0; i < static_cast<int>(InputAction::Count); ++i) {
    const auto action = static_cast<InputAction>(i);
    const InputBindings::Binding& binding = bindings.binding(action);
    // Leaving defaults out means that an action the player never changed follows the defaults of
    // the running program, not those of the day the file was saved.
    if (binding == defaults.binding(action)) {
      continue;
    }
    nlohmann::json& names = document[std::string(InputBindings::NameOf(action))];
    names = nlohmann::json::array();
    // Keys and buttons share one flat list, as the file has no separate place for buttons; Rebind
    // receives them together again on loading.
    for (const std::vector<KeyCode>* keys : {&binding.keys, &binding.buttons}) {
      for (const KeyCode key : *keys) {
        names.push_back(std::string(InputBindings::NameOf(key)));
      }
    }
  }
  return document;
}

}  // namespace

InputBindings ControlsFile::Load(const std::filesystem::path& file) {
  // Starts complete, so each early way out below still returns playable bindings.
  InputBindings bindings = InputBindings::Defaults();
  try {
    if (const std::optional<nlohmann::json> document = JsonReader::ReadFile(file, kFileLimits)) {
      Apply(*document, file.string(), bindings);
    }
  } catch (const JsonReader::Error& refused) {
    spdlog::error("{}; the default controls stay", refused.what());
  }
  return bindings;
}

void ControlsFile::Override(std::string_view json, std::string_view source,
                            InputBindings& bindings) {
  try {
    Apply(JsonReader::Parse(json, kFileLimits, source), source, bindings);
  } catch (const JsonReader::Error& refused) {
    spdlog::error("{}; the default controls stay", refused.what());
  }
}

bool ControlsFile::Save(const std::filesystem::path& file, const InputBindings& bindings) {
  if (const std::optional<std::string> refused =
          AtomicFile::Replace(file, Written(bindings).dump(2) + "\n")) {
    // The bindings in memory are not touched by a failed write; only the next start misses the
    // change.
    spdlog::error("{}: {}; the controls hold until the game ends", file.string(), *refused);
    return false;
  }
  return true;
}

}  // namespace platform
