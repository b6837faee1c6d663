/*
 * Walks a JSON document through small views, each holding a reference to one node, its path and
 * the file's name. Load reads a file and passes its text to the caller's function, which can call
 * Parse and step down with operator[] and Items. The typed readers check a value before converting
 * it. A wrong entry ends in Fail, which throws Error; Load turns that into a log line, the error
 * text and false.
 */
#include "state/JsonReader.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace busline {

using nlohmann::json;

JsonReader::JsonReader(const json& node, std::string path, std::string_view source)
    : value(node), where(std::move(path)), file(source) {}

json JsonReader::Parse(std::string_view text, std::string_view source) {
  // With exceptions switched off the library returns a discarded value for broken text, which is
  // turned into an Error naming the source.
  json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    throw Error(fmt::format("{}: is not valid JSON", source));
  }
  return document;
}

bool JsonReader::Load(const std::filesystem::path& file, std::string_view what, std::string& error,
                      const std::function<void(std::string_view, std::string_view)>& parse) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot be read", file.string());
  } else {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
      parse(text, file.string());
      return true;
    } catch (const Error& broken) {
      // Only Error is caught; any other exception from `parse` passes through to the caller.
      // Whatever `parse` changed before it threw stays changed.
      error = broken.what();
    }
  }
  spdlog::error("{} is unusable: {}", what, error);
  return false;
}

JsonReader JsonReader::operator[](std::string_view key) const {
  // The root has an empty path, so its entries get no leading dot: "buses" first, then "buses[2]"
  // and "mass" give "buses[2].mass".
  const std::string path = where.empty() ? std::string(key) : where + "." + std::string(key);
  if (!Has(key)) {
    Fail(path, "is missing");
  }
  return JsonReader(value.at(std::string(key)), path, file);
}

bool JsonReader::Has(std::string_view key) const {
  // False for a list or a plain value too, so operator[] on one reports a missing entry rather
  // than a type error of the library.
  return value.is_object() && value.contains(key);
}

std::vector<JsonReader> JsonReader::Items(std::size_t minimum) const {
  if (!value.is_array()) {
    Fail("must be a list");
  }
  if (value.size() < minimum) {
    Fail(fmt::format("needs at least {} entries, has {}", minimum, value.size()));
  }
  std::vector<JsonReader> items;
  for (std::size_t i = 0; i < value.size(); ++i) {
    items.emplace_back(value[i], fmt::format("{}[{}]", where, i), file);
  }
  return items;
}

float JsonReader::Number() const {
  if (!value.is_number() || !std::isfinite(value.get<double>())) {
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

float JsonReader::Within(float minimum, float maximum) const {
  const float number = Number();
  if (number < minimum || number > maximum) {
    Fail(fmt::format("must be from {} to {}", minimum, maximum));
  }
  return number;
}

int JsonReader::Whole(int minimum, int maximum) const {
  // A value written as 3.0 is refused, since the library holds it as a floating-point number. The
  // range is checked in long long before narrowing, so 4294967297 cannot pass as 1.
  if (!value.is_number_integer() || value.get<long long>() < minimum ||
      value.get<long long>() > maximum) {
    Fail(fmt::format("must be a whole number from {} to {}", minimum, maximum));
  }
  return value.get<int>();
}

bool JsonReader::Flag() const {
  if (!value.is_boolean()) {
    Fail("must be true or false");
  }
  return value.get<bool>();
}

std::string JsonReader::Text() const {
  // An empty string is refused like a wrong type.
  if (!value.is_string() || value.get<std::string>().empty()) {
    Fail("must be a text");
  }
  return value.get<std::string>();
}

void JsonReader::Fail(std::string_view message) const {
  Fail(where, message);
}

void JsonReader::Fail(std::string_view entry, std::string_view message) const {
  throw Error(fmt::format("{}: \"{}\" {}", file, entry, message));
}

}  // namespace busline
