// The committed bus and town files and a full graphics file, with one entry put to what the
// input says: a double, a 64-bit whole number either way, a text, or raw bytes in its place.
// Where fuzzing whole files seldom gets past the syntax, this reaches every entry's own range
// and, for a bus's name, the stored keys it must not meet. Its mutator adds, now and then, the
// two values random bytes seldom make: a stored key as a text, and an entry's own whole number
// plus a multiple of 2^32, which reads as the same number once cut to 32 bits.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "BusesOracle.h"
#include "FuzzSupport.h"
#include "GraphicsOracle.h"
#include "TownOracle.h"
#include "platform/storage/AssetPaths.h"
#include "state/PlayerPrefsHandler.h"

// libFuzzer's own mutation, for the custom mutator to fall back on.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using nlohmann::json;

// Stands for the raw bytes in the written document until they replace it.
constexpr std::string_view kRawMark = "\x01raw\x01";

struct File {
  json document;
  std::vector<json::json_pointer> entries;  // every value that is no object or list
  void (*check)(std::string_view text);
};

void Collect(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& to) {
  if (!value.is_structured()) {
    to.push_back(at);
    return;
  }
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      Collect(member, at / key, to);
    }
    return;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    Collect(value[i], at / i, to);
  }
}

File Described(json document, void (*check)(std::string_view)) {
  File file{std::move(document), {}, check};
  Collect(file.document, json::json_pointer(), file.entries);
  return file;
}

json Committed(const char* name) {
  std::ifstream in(platform::AssetPaths::Resolve(name));
  return json::parse(in);
}

const std::vector<File>& Files() {
  static const std::vector<File> files = [] {
    std::vector<File> made;
    made.push_back(Described(Committed("buses.json"), busline::fuzz::BusesOracle::Check));
    made.push_back(Described(Committed("town.json"), busline::fuzz::TownOracle::Check));
    made.push_back(Described(json{{"preset", "high"},
                                  {"renderScale", 60},
                                  {"shadowMapSize", 2048},
                                  {"shadowTaps", 2},
                                  {"lampsPerPixel", 2},
                                  {"fog", false},
                                  {"fps", 30}},
                             busline::fuzz::GraphicsOracle::Check));
    return made;
  }();
  return files;
}

// The entry an input edits, and how its value is read.
struct Edit {
  const File& file;
  const json::json_pointer& entry;
  std::uint8_t how;
  std::string_view value;
};

Edit EditOf(const std::uint8_t* data, std::size_t size) {
  const File& file = Files()[data[0] % Files().size()];
  const std::size_t index =
      (static_cast<std::size_t>(data[1]) << 8 | data[2]) % file.entries.size();
  return {file, file.entries[index], data[3], busline::fuzz::Text(data + 4, size - 4)};
}

// A stored key, as it stands or with an index after it, as a text.
std::string StoredKeyText(std::minstd_rand& random) {
  const busline::StoredKey& key = busline::kStoredKeys[random() % busline::kStoredKeys.size()];
  std::string text(key.name);
  if (key.indexed && random() % 2 == 0) {
    text += std::to_string(random() % 20);
  }
  return text;
}

// The entry's whole number, plus a multiple of 2^32, written raw; none for an entry that holds
// no whole number.
std::optional<std::string> WrappedNumber(const Edit& edit, std::minstd_rand& random) {
  const json& current = edit.file.document[edit.entry];
  if (!current.is_number_integer()) {
    return std::nullopt;
  }
  const auto turns = static_cast<std::int64_t>(random() % 255 + 1);
  return std::to_string(current.get<std::int64_t>() + (turns << 32));
}

template <class T>
T Bytes(std::string_view value) {
  T number{};
  std::memcpy(&number, value.data(), std::min(sizeof number, value.size()));
  return number;
}

// The document with the entry set from `how` and `value`.
std::string Edited(const File& file, const json::json_pointer& entry, std::uint8_t how,
                   std::string_view value) {
  json document = file.document;
  switch (how % 5) {
    case 0:
      document[entry] = Bytes<double>(value);
      break;
    case 1:
      document[entry] = Bytes<std::int64_t>(value);
      break;
    case 2:
      document[entry] = Bytes<std::uint64_t>(value);
      break;
    case 3:
      document[entry] = std::string(value);
      break;
    default: {
      document[entry] = std::string(kRawMark);
      std::string text = document.dump();
      const std::string quotedMark = json(std::string(kRawMark)).dump();
      text.replace(text.find(quotedMark), quotedMark.size(), value);
      return text;
    }
  }
  // A double that is no number is written as null, which the readers refuse like any text.
  return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) {
    return 0;
  }
  const Edit edit = EditOf(data, size);
  edit.file.check(Edited(edit.file, edit.entry, edit.how, edit.value));
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  constexpr std::uint8_t kAsText = 3;
  constexpr std::uint8_t kAsRawBytes = 4;
  std::minstd_rand random(seed);
  if (size < 4 || random() % 8 != 0) {
    return LLVMFuzzerMutate(data, size, maxSize);
  }
  std::optional<std::string> value;
  if (random() % 2 == 0) {
    data[3] = kAsText;
    value = StoredKeyText(random);
  } else if ((value = WrappedNumber(EditOf(data, size), random))) {
    data[3] = kAsRawBytes;
  }
  if (!value || 4 + value->size() > maxSize) {
    return LLVMFuzzerMutate(data, size, maxSize);
  }
  std::memcpy(data + 4, value->data(), value->size());
  return 4 + value->size();
}
