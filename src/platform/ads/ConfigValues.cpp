/*
 * Parsed text goes through the same object check as a ready document, and only that check's
 * success replaces the stored values, so refused input leaves lookups unchanged.
 */
#include "platform/ads/ConfigValues.h"

#include <spdlog/spdlog.h>

namespace platform {

bool ConfigValues::TakeText(std::string_view text, std::string_view source) {
  try {
    return TakeDocument(JsonReader::Parse(text, kLimits, source), source);
  } catch (const JsonReader::Error& refused) {
    spdlog::warn("remote configuration: {}; keeping the last values", refused.what());
    return false;
  }
}

bool ConfigValues::TakeDocument(nlohmann::json document, std::string_view source) {
  if (!document.is_object()) {
    spdlog::warn(
        "remote configuration: {}: must be a JSON object of values by key; keeping the "
        "last values",
        source);
    return false;
  }
  // Only an object gets here; in any other kind of JSON, find() would match no key.
  values = std::move(document);
  return true;
}

std::string ConfigValues::GetJson(std::string_view key, std::string_view defaultValue) const {
  const auto found = values.find(key);
  if (found == values.end()) {
    return std::string(defaultValue);
  }
  // dump() would put quotes round a string; a stored null comes back as "null", not the default.
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace platform
