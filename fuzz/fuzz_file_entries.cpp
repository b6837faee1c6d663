// The committed bus and town files and a full graphics file, with one entry put to what the
// input says: a double, a 64-bit whole number either way, a text, or raw bytes in its place.
// Where fuzzing whole files seldom gets past the syntax, this reaches every entry's own range
// and, for a bus's name, the stored keys it must not meet.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "BusesOracle.h"
#include "FuzzSupport.h"
#include "GraphicsOracle.h"
#include "TownOracle.h"
#include "platform/storage/AssetPaths.h"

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
  const File& file = Files()[data[0] % Files().size()];
  const std::size_t index =
      (static_cast<std::size_t>(data[1]) << 8 | data[2]) % file.entries.size();
  const std::string_view value = busline::fuzz::Text(data + 4, size - 4);
  file.check(Edited(file, file.entries[index], data[3], value));
  return 0;
}
