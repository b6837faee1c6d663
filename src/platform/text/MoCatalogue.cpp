/*
 * Turns the bytes of a compiled message file into a table of translations and answers lookups from
 * it. Load checks the size and reads the file; Parse then checks the header and takes its numbers
 * and strings through Words, which refuses reads outside the file. A catalogue is handed out only
 * when the whole file was read without an error. Find and FindPlural build their key the way the
 * file's own ids are written, so both sides must agree on the context separator.
 */
#include "platform/text/MoCatalogue.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>

namespace platform {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
// Far above what a game's texts need; a bigger file is not the game's catalogue.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
constexpr char kContextEnd = '\x04';

// A bounds-checked reader of the file's 32-bit numbers and strings. It borrows the bytes, so they
// must outlive it; Parse copies the texts it keeps.
class Words {
 public:
  Words(std::string_view source, bool swapped) : bytes(source), swap(swapped) {}

  std::optional<std::uint32_t> At(std::uint64_t offset) const {
    if (offset + 4 > bytes.size()) {
      return std::nullopt;
    }
    std::uint32_t value = 0;
    // Putting the value together byte by byte makes it independent of the machine's byte order and
    // of alignment. Unswapped, the bytes DE 12 04 95 give 0x950412de; swapped, the first byte
    // becomes the highest.
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint8_t>(bytes[offset + static_cast<std::uint64_t>(i)]);
      value |= static_cast<std::uint32_t>(byte) << (swap ? 8 * (3 - i) : 8 * i);
    }
    return value;
  }

  // The string the table entry at `entry` (its length, then its offset) points to.
  std::optional<std::string_view> String(std::uint64_t entry) const {
    const auto length = At(entry);
    const auto offset = At(entry + 4);
    // The sum is taken in 64 bits, as two large 32-bit values would wrap past the check. An end
    // equal to the size is refused too, because the closing NUL must lie inside the file.
    if (!length || !offset || std::uint64_t{*offset} + *length >= bytes.size() ||
        bytes[*offset + std::uint64_t{*length}] != '\0') {
      return std::nullopt;
    }
    return bytes.substr(*offset, *length);
  }

 private:
  std::string_view bytes;
  bool swap;
};

// Splits at each NUL, so "Fahrt\0Fahrten" gives two forms. Even an empty text gives one form,
// which is why Find may call front() without a check.
std::vector<std::string> Forms(std::string_view joined) {
  std::vector<std::string> forms;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = joined.find('\0', start);
    forms.emplace_back(joined.substr(start, end - start));
    if (end == std::string_view::npos) {
      return forms;
    }
    start = end + 1;
  }
}

// The value of one "Name: value" line of the header entry.
std::string_view HeaderField(std::string_view header, std::string_view name) {
  std::size_t at = 0;
  while (at < header.size()) {
    // The last line may lack its newline; it then ends with the header, and the step past it ends
    // the loop.
    const std::size_t end = std::min(header.find('\n', at), header.size());
    const std::string_view line = header.substr(at, end - at);
    if (line.starts_with(name) && line.substr(name.size()).starts_with(":")) {
      return line.substr(name.size() + 1);
    }
    at = end + 1;
  }
  return {};
}

}  // namespace

std::optional<MoCatalogue> MoCatalogue::Parse(std::string_view bytes, std::string& error) {
  // The magic is read as little-endian first. If it comes out reversed, the file has the other
  // byte order and every later number is swapped.
  const auto magic = Words(bytes, false).At(0);
  if (!magic || (*magic != kMagic && *magic != kSwappedMagic)) {
    error = "it is not a compiled message catalogue";
    return std::nullopt;
  }
  const Words words(bytes, *magic == kSwappedMagic);
  const auto revision = words.At(4);
  const auto count = words.At(8);
  const auto originals = words.At(12);
  const auto translations = words.At(16);
  if (!revision || !count || !originals || !translations) {
    error = "its header is cut short";
    return std::nullopt;
  }
  // The upper 16 bits hold the major revision; a different minor one does not stop the reading.
  if ((*revision >> 16) > 1) {
    error = fmt::format("its format revision {} is newer than this game reads", *revision >> 16);
    return std::nullopt;
  }
  MoCatalogue catalogue;
  for (std::uint64_t i = 0; i < *count; ++i) {
    // A table entry is two 32-bit words, hence the step of 8. A count larger than the file can
    // hold fails here at the first entry out of bounds.
    const auto original = words.String(*originals + 8 * i);
    const auto translation = words.String(*translations + 8 * i);
    if (!original || !translation) {
      error = fmt::format("message {} of {} lies outside the file", i + 1, *count);
      return std::nullopt;
    }
    // The id of a plural message is "singular\0plural"; it is looked up by its singular.
    const std::string_view id = original->substr(0, original->find('\0'));
    // The entry with the empty id is the catalogue's header, not a message. Without a Plural-Forms
    // line the catalogue keeps the default rule, English's.
    if (id.empty()) {
      const std::string_view rule = HeaderField(*translation, "Plural-Forms");
      if (!rule.empty()) {
        auto parsed = PluralRule::Parse(rule);
        if (!parsed) {
          error = fmt::format("its plural rule \"{}\" cannot be read", rule);
          return std::nullopt;
        }
        catalogue.plural = std::move(*parsed);
      }
      continue;
    }
    if (!translation->empty()) {
      // If an id occurs twice, the later entry wins.
      catalogue.messages.insert_or_assign(std::string(id), Forms(*translation));
    }
  }
  return catalogue;
}

std::optional<MoCatalogue> MoCatalogue::Load(const std::filesystem::path& file,
                                             std::string& error) {
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
  if (sizeError) {
    error = sizeError.message();
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    error =
        fmt::format("it is {} bytes, more than the {} a catalogue may have", size, kMaxFileBytes);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that could not be opened gives no bytes; without this check Parse would report it as a
  // wrong format.
  if (!in.good() && !in.eof()) {
    error = "it cannot be read";
    return std::nullopt;
  }
  return Parse(bytes, error);
}

std::string MoCatalogue::Key(std::string_view context, std::string_view msgid) {
  if (context.empty()) {
    return std::string(msgid);
  }
  std::string key;
  key.reserve(context.size() + 1 + msgid.size());
  key.append(context).push_back(kContextEnd);
  key.append(msgid);
  return key;
}

const std::string* MoCatalogue::Find(std::string_view context, std::string_view msgid) const {
  const auto found = messages.find(Key(context, msgid));
  // A plural whose forms are all empty is stored as bare NULs, which Parse does not count as
  // empty, so the form itself is checked here.
  return found == messages.end() || found->second.front().empty() ? nullptr
                                                                  : &found->second.front();
}

const std::string* MoCatalogue::FindPlural(std::string_view context, std::string_view msgid,
                                           std::uint64_t n) const {
  const auto found = messages.find(Key(context, msgid));
  if (found == messages.end()) {
    return nullptr;
  }
  // The rule may count more forms than this message carries: form 2 of a message with two strings
  // gives null, not a read past the end.
  const auto form = static_cast<std::size_t>(plural.FormFor(n));
  const std::vector<std::string>& forms = found->second;
  return form < forms.size() && !forms[form].empty() ? &forms[form] : nullptr;
}

}  // namespace platform
