// The ad network's published form of an identifier: "ca-app-pub-", the 16-digit account, then
// "/" and the 10-digit ad unit ("~" and the 10-digit app for an app identifier). The kit
// hands identifiers to the network as they are, so anything else is refused where it is read.
#pragma once

#include <string>
#include <string_view>

#include "platform/storage/JsonReader.h"

namespace platform {

class AdUnitId {
 public:
  static bool HasPublishedForm(std::string_view id);
  // The identifier at `node`; throws JsonReader::Error naming it when it is not one.
  static std::string Read(const JsonReader& node);
};

}  // namespace platform
