// The one way JSON from outside the program is read (files players and designers edit, the
// remote configuration): its size and nesting are bounded before any value is built, and values
// are then read one by one, each refusal naming the source and the path of the value.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class JsonReader {
 public:
  // What a source may hold. Nesting counts containers: {"a": [1]} is 2 deep.
  struct Limits {
    std::size_t maxBytes = 0;
    int maxDepth = 0;
  };

  // What is wrong with a document: "source: \"path\" problem", input quoted in excerpts.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // The document in `text`; throws Error when it is larger or deeper than `limits` or not JSON.
  // Depth is refused while parsing, before a deep value is built.
  static nlohmann::json Parse(std::string_view text, const Limits& limits, std::string_view source);
  // The document in `file`, nullopt when there is no such file; throws Error as Parse does, when
  // the file cannot be read, and at once when the path names no regular file (a folder, a named
  // pipe, a device): nothing waits on what the path names. Reads no more of a file than the
  // limits let through.
  static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file,
                                                const Limits& limits);

  // A reader of the root of `document`. The document and the text `source` names must outlive
  // this reader and every reader it hands out.
  JsonReader(const nlohmann::json& document, std::string_view source);

  // The member `key` of this object; throws Error when this is no object or it is missing.
  JsonReader operator[](std::string_view key) const;
  bool Has(std::string_view key) const;
  // The members of this object by name; throws Error when this is no object.
  std::vector<std::pair<std::string, JsonReader>> Members() const;
  // The items of this list; throws Error when this is no list or its length is out of bounds.
  std::vector<JsonReader> Items(std::size_t minimum = 0,
                                std::size_t maximum = kUnboundedItems) const;
  bool IsObject() const { return value.is_object(); }
  bool IsText() const { return value.is_string(); }
  bool IsList() const { return value.is_array(); }

  // The bounds of a number, both included: every number from outside has them, so that a value
  // no one could mean (a force of 3e38 N, a time of 1e-30 s) is refused with its path named.
  struct Range {
    float least = 0.0f;
    float most = 0.0f;
  };

  // A number within `range`.
  float Within(Range range) const;
  // A whole number from `minimum` to `maximum`.
  int WholeNumber(int minimum, int maximum) const;
  bool Flag() const;
  // A text of 1 to `maxLength` bytes.
  std::string Text(std::size_t maxLength) const;
  // The value as it was given, for a value passed on whole; its depth is within the limits.
  const nlohmann::json& json() const { return value; }

  // Throws Error naming this value.
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  static constexpr std::size_t kUnboundedItems = static_cast<std::size_t>(-1);

  // A finite number that a float holds.
  float Number() const;

  JsonReader(const nlohmann::json& node, std::string path, std::string_view source);
  std::string ChildPath(std::string_view key) const;

  const nlohmann::json& value;
  std::string where;  // "grid.buildingHeights[2]"; "" at the root
  std::string_view source;
};

}  // namespace platform
