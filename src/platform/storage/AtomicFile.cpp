/*
 * Writes the new text to a sibling file ending in ".new" and renames it over the target, so a
 * failed write leaves the old contents in place.
 */
#include "platform/storage/AtomicFile.h"

#include <fstream>
#include <system_error>

namespace platform {

std::optional<std::string> AtomicFile::Replace(const std::filesystem::path& file,
                                               std::string_view text) {
  std::filesystem::path written = file;
  written += ".new";
  std::error_code error;
  {
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(written, error);
      return "cannot be written";
    }
  }
  std::filesystem::rename(written, file, error);
  if (error) {
    // The message is copied first because the remove below reuses `error` and would overwrite it.
    const std::string reason = error.message();
    std::filesystem::remove(written, error);
    return "cannot be written (" + reason + ")";
  }
  return std::nullopt;
}

}  // namespace platform
