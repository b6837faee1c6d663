// The translations of one language, read from a gettext ".mo" file as msgfmt compiles it: each
// message by its id (and context), with its plural forms and the language's plural rule.
//
// The game reads the file itself instead of calling glibc's gettext(): glibc translates only
// when the system has the language's locale generated (a fresh desktop often has none but
// C.UTF-8), and it cannot switch the language cleanly while the game runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/PluralRule.h"

namespace platform {

class MoCatalogue {
 public:
  // Empty, with the reason in `error`, when the bytes are not a whole, sound catalogue.
  static std::optional<MoCatalogue> Parse(std::string_view bytes, std::string& error);
  static std::optional<MoCatalogue> Load(const std::filesystem::path& file, std::string& error);

  // Null when the catalogue has no translation (an empty one counts as none).
  const std::string* Find(std::string_view context, std::string_view msgid) const;
  // The form for `n` by the catalogue's rule; null when the message is not translated.
  const std::string* FindPlural(std::string_view context, std::string_view msgid,
                                std::uint64_t n) const;
  std::size_t size() const { return messages.size(); }

 private:
  static std::string Key(std::string_view context, std::string_view msgid);

  // By "context\x04msgid" (the id without context when there is none); every plural form.
  std::unordered_map<std::string, std::vector<std::string>> messages;
  PluralRule plural;
};

}  // namespace platform
