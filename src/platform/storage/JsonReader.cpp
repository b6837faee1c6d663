#include "platform/storage/JsonReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "platform/storage/Excerpt.h"
#include "platform/storage/FileKind.h"

namespace platform {

using Json = nlohmann::json;

namespace {

void RefuseUnlessRegular(const struct stat& status, std::string_view source) {
  if (const std::optional<std::string_view> kind = FileKind::NotAFile(status.st_mode)) {
    throw JsonReader::Error(fmt::format("{}: is {}, not a file", source, *kind));
  }
}

JsonReader::Error CannotRead(std::string_view source) {
  return JsonReader::Error(fmt::format("{}: cannot be read: {}", source, std::strerror(errno)));
}

// Closes the file however the read ends.
struct OpenFile {
  explicit OpenFile(int opened) : descriptor(opened) {}
  ~OpenFile() {
    if (descriptor >= 0) {
      close(descriptor);
    }
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int descriptor;
};

// Up to `most` bytes of the file open as `descriptor`.
std::string ReadUpTo(int descriptor, std::size_t most, std::string_view source) {
  std::string text(most, '\0');
  std::size_t length = 0;
  while (length < text.size()) {
    const ssize_t got = read(descriptor, text.data() + length, text.size() - length);
    if (got == 0) {
      break;
    }
    if (got < 0 && errno != EINTR) {
      throw CannotRead(source);
    }
    length += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
  }
  text.resize(length);
  return text;
}

}  // namespace

Json JsonReader::Parse(std::string_view text, const Limits& limits, std::string_view source) {
  if (text.size() > limits.maxBytes) {
    throw Error(fmt::format("{}: is {} bytes long, more than the {} it may hold", source,
                            text.size(), limits.maxBytes));
  }
  // The parser takes a NUL byte for the end of the text and would accept what came before it;
  // JSON holds no raw NUL anywhere, even inside a string.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    throw Error(fmt::format("{}: is not valid JSON (a NUL byte at byte {})", source, nul + 1));
  }
  // The parser keeps its own stack on the heap, but the values it builds are destroyed and
  // written out recursively: a deep document is refused at the first container too many.
  const Json::parser_callback_t refuseDeep = [&](int depth, Json::parse_event_t event, Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= limits.maxDepth) {
      throw Error(fmt::format("{}: is nested deeper than the {} levels it may hold", source,
                              limits.maxDepth));
    }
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
  const std::string source = file.string();
  // Checked before opening, so that a device is never opened, and again on what was opened, in
  // case the path changed between the two.
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) {
    if (errno == ENOENT) {
      return std::nullopt;
    }
    throw CannotRead(source);
  }
  RefuseUnlessRegular(status, source);
  // Without blocking: a named pipe put there after the check must not wait for a writer.
  const OpenFile in(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (in.descriptor < 0 || fstat(in.descriptor, &status) != 0) {
    throw CannotRead(source);
  }
  RefuseUnlessRegular(status, source);
  // One byte past the limit is enough to tell a file that is too large.
  const std::string text = ReadUpTo(in.descriptor, limits.maxBytes + 1, source);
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

float JsonReader::Within(Range range) const {
  const float number = Number();
  if (number < range.least || number > range.most) {
    Fail(fmt::format("must be from {} to {}", range.least, range.most));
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
