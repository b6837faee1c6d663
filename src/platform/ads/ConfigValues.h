// The values of a remote configuration: one JSON object of values by key, as a file or a
// configuration service holds it, replaced whole by each document that is taken.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/storage/JsonReader.h"

namespace platform {

class ConfigValues {
 public:
  // A configuration holds a few records of a few hundred bytes each.
  static constexpr JsonReader::Limits kLimits{64 * 1024, 8};

  // Takes the values of `text`; false (and a warning naming `source`) when it is not a JSON
  // object within the limits, keeping the last values.
  bool TakeText(std::string_view text, std::string_view source);
  // As above, for a document already parsed within the limits.
  bool TakeDocument(nlohmann::json document, std::string_view source);
  // A string value is returned as its text (a service stores JSON records as strings); any
  // other value as its JSON text.
  std::string GetJson(std::string_view key, std::string_view defaultValue) const;
  const nlohmann::json& document() const { return values; }

 private:
  nlohmann::json values = nlohmann::json::object();
};

}  // namespace platform
