/*
 * Loads JSON within limits on size and depth, then checks each value's type and range as it is
 * read. ReadFile passes a file's bytes to Parse; a reader over the parsed document steps down
 * through operator[], Members or Items. Each child carries its path from the root, which Fail puts
 * into the message. A failed check throws, so a caller gets a checked value or none.
 */
#include "platform/storage/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "platform/storage/Excerpt.h"

namespace platform {

using Json = nlohmann::json;

Json JsonReader::Parse(std::string_view text, const Limits& limits, std::string_view source) {
  if (text.size() > limits.maxBytes) {
    throw Error(fmt::format("{}: is {} bytes long, more than the {} it may hold", source,
                            text.size(), limits.maxBytes));
  }
  // The parser keeps its own stack on the heap, but the values it builds are destroyed and
  // written out recursively: a deep document is refused at the first container too many.
  const Json::parser_callback_t refuseDeep = [&](int depth, Json::parse_event_t event, Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    // The outermost container has depth 0. With a limit of 2, [[1]] passes and the third bracket
    // of [[[1]]] throws.
    if (opens && depth >= limits.maxDepth) {
      throw Error(fmt::format("{}: is nested deeper than the {} levels it may hold", source,
                              limits.maxDepth));
    }
    // Returning false would silently drop the value from the document.
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), refuseDeep);
  } catch (const Json::exception& broken) {
    // The parser's own message quotes the input; the position says enough.
    const auto* parseError = dynamic_cast<const Json::parse_error*>(&broken);
    throw Error(parseError
                    ? fmt::format("{}: is not valid JSON (at byte {})", source, parseError->byte)
                    : fmt::format("{}: is not valid JSON", source));
  }
}

std::optional<Json> JsonReader::ReadFile(const std::filesystem::path& file, const Limits& limits) {
  std::error_code error;
  // The error code keeps a failing lookup from throwing here. Only a missing file gives none;
  // other trouble shows when the file is opened.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return std::nullopt;
  }
  const std::string source = file.string();
  // On Linux a folder can open as a stream and fail only when read, so it is told apart
  // beforehand.
  if (status.type() == std::filesystem::file_type::directory) {
    throw Error(fmt::format("{}: is a folder, not a file", source));
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw Error(fmt::format("{}: cannot be read", source));
  }
  // One byte past the limit is enough to tell a file that is too large.
  std::string text(limits.maxBytes + 1, '\0');
  // A file shorter than the buffer sets the end and fail flags, which is the normal case; only
  // bad() means a read error, and gcount gives the true length.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    throw Error(fmt::format("{}: cannot be read", source));
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > limits.maxBytes) {
    throw Error(fmt::format("{}: is more than the {} bytes it may hold", source, limits.maxBytes));
  }
  return Parse(text, limits, source);
}

JsonReader::JsonReader(const Json& document, std::string_view sourceName)
    : JsonReader(document, "", sourceName) {}

JsonReader::JsonReader(const Json& node, std::string path, std::string_view sourceName)
    : value(node), where(std::move(path)), source(sourceName) {}

std::string JsonReader::ChildPath(std::string_view key) const {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}

JsonReader JsonReader::operator[](std::string_view key) const {
  if (!value.is_object()) {
    Fail("must be an object of named entries");
  }
  const auto found = value.find(key);
  if (found == value.end()) {
    // The throwaway reader carries the child's path, so the message names the absent entry, such
    // as "window.width", and not its parent.
    JsonReader(value, ChildPath(key), source).Fail("is missing");
  }
  return JsonReader(*found, ChildPath(key), source);
}

// A value that is not an object gives false instead of an error, and an entry holding null counts
// as present.
bool JsonReader::Has(std::string_view key) const {
  return value.is_object() && value.contains(key);
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Members() const {
  if (!value.is_object()) {
    Fail("must be an object of named entries");
  }
  std::vector<std::pair<std::string, JsonReader>> members;
  for (const auto& [key, member] : value.items()) {
    members.emplace_back(key, JsonReader(member, ChildPath(key), source));
  }
  return members;
}

// Both bounds are inclusive and checked before any reader is made. Paths count from 0, so the
// third entry of "stops" is "stops[2]".
std::vector<JsonReader> JsonReader::Items(std::size_t minimum, std::size_t maximum) const {
  if (!value.is_array()) {
    Fail("must be a list");
  }
  if (value.size() < minimum) {
    Fail(fmt::format("needs at least {} entries, has {}", minimum, value.size()));
  }
  if (value.size() > maximum) {
    Fail(fmt::format("may have at most {} entries, has {}", maximum, value.size()));
  }
  std::vector<JsonReader> items;
  items.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    items.push_back(JsonReader(value[i], fmt::format("{}[{}]", where, i), source));
  }
  return items;
}

float JsonReader::Number() const {
  // A double beyond a float's range would become infinite on the way in.
  if (!value.is_number() || !std::isfinite(value.get<double>()) ||
      std::fabs(value.get<double>()) > std::numeric_limits<float>::max()) {
    Fail("must be a number");
  }
  return value.get<float>();
}

float JsonReader::Positive() const {
  const float number = Number();
  if (number <= 0.0f) {
    Fail("must be above 0");
  }
  return number;
}

// Both ends are allowed. Number has already refused NaN, which would slip through these
// comparisons.
float JsonReader::Within(float minimum, float maximum) const {
  const float number = Number();
  if (number < minimum || number > maximum) {
    Fail(fmt::format("must be from {} to {}", minimum, maximum));
  }
  return number;
}

bool JsonReader::Flag() const {
  if (!value.is_boolean()) {
    Fail("must be true or false");
  }
  return value.get<bool>();
}

// The JSON type decides, so 3.0 is refused although its value is whole. Each fail() throws, so the
// conversions below see only values that passed.
int JsonReader::WholeNumber(int minimum, int maximum) const {
  const auto fail = [&] {
    Fail(fmt::format("must be a whole number from {} to {}", minimum, maximum));
  };
  if (!value.is_number_integer()) {
    fail();
  }
  // Unsigned values past the signed range would wrap when read as signed.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() >
          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    fail();
  }
  const std::int64_t number = value.get<std::int64_t>();
  if (number < minimum || number > maximum) {
    fail();
  }
  // Cannot lose anything, as the number lies between two ints.
  return static_cast<int>(number);
}

// An empty string is refused like a wrong type. The limit counts bytes, so a non-ASCII character
// in UTF-8 uses up two or more.
std::string JsonReader::Text(std::size_t maxLength) const {
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    Fail("must be a text");
  }
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() > maxLength) {
    Fail(fmt::format("must be a text of at most {} bytes, has {}", maxLength, text.size()));
  }
  return text;
}

// An empty path means the document itself, so only the source is named. Other paths contain keys
// from the input and go through Excerpt to keep the message short and printable.
void JsonReader::Fail(std::string_view problem) const {
  if (where.empty()) {
    throw Error(fmt::format("{}: {}", source, problem));
  }
  throw Error(fmt::format("{}: {} {}", source, Excerpt::Of(where), problem));
}

}  // namespace platform
