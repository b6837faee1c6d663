// Reads a designer's JSON file entry by entry, so that every wrong value is reported with the
// file and the entry's path ("buses[2].mass") instead of a bare parse error.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace busline {

class JsonReader {
 public:
  // What is wrong with a data file, naming the file and the entry.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // `node` of the document read from `source`; both outlive the reader and every reader made
  // from it (the parsing function holds them).
  JsonReader(const nlohmann::json& node, std::string path, std::string_view source);

  // The document in `text`; throws Error naming `source` when it is not JSON.
  static nlohmann::json Parse(std::string_view text, std::string_view source);
  // Reads `file` and hands its text to `parse`, which throws Error on a wrong entry; a missing
  // or broken file is logged as `what` and told in `error`. True when `parse` went through.
  static bool Load(
      const std::filesystem::path& file, std::string_view what, std::string& error,
      const std::function<void(std::string_view text, std::string_view source)>& parse);

  JsonReader operator[](std::string_view key) const;
  bool Has(std::string_view key) const;
  std::vector<JsonReader> Items(std::size_t minimum = 0) const;

  float Number() const;
  float Positive() const;
  // A number from `minimum` to `maximum`, both included.
  float Within(float minimum, float maximum) const;
  int Whole(int minimum, int maximum) const;
  bool Flag() const;
  std::string Text() const;

  const std::string& path() const { return where; }
  [[noreturn]] void Fail(std::string_view message) const;

 private:
  [[noreturn]] void Fail(std::string_view entry, std::string_view message) const;

  const nlohmann::json& value;
  std::string where;
  std::string_view file;
};

}  // namespace busline
