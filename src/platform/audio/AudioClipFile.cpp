/*
 * Works out a sound's length without decoding it: the file is read whole, the rate comes from its
 * first page and the sample count from its last, and Seconds divides the two. Load always returns
 * a clip, even when that fails.
 */
#include "platform/audio/AudioClipFile.h"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

namespace platform {

namespace {

// The layout of an Ogg page header and of the Vorbis identification packet it starts with.
constexpr std::string_view kPageMark = "OggS";
constexpr std::size_t kGranuleOffset = 6;
constexpr std::size_t kSegmentCountOffset = 26;
constexpr std::size_t kPageHeaderSize = 27;
constexpr std::string_view kVorbisIdentification = "\x01vorbis";
// Counted from the start of the packet, unlike the page offsets above: 7 bytes of mark, 4 of
// version and 1 of channels come first.
constexpr std::size_t kRateOffset = 12;

// Goes from the last byte down, so 44 AC 00 00 gives 0xAC44, or 44100. The cast stops bytes from
// 0x80 up from being sign-extended. Callers check the bounds.
std::uint64_t ReadLittleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = size; i-- > 0;) {
    value = value << 8u | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return value;
}

// The sample rate from the first page, which must hold the identification packet.
std::optional<std::uint64_t> SampleRate(std::string_view bytes) {
  if (bytes.size() < kPageHeaderSize || !bytes.starts_with(kPageMark)) {
    return std::nullopt;
  }
  // One size byte per segment follows the header, so with a single segment the packet starts at
  // 28.
  const std::size_t packet =
      kPageHeaderSize + static_cast<std::uint8_t>(bytes[kSegmentCountOffset]);
  if (bytes.size() < packet + kRateOffset + 4 ||
      bytes.substr(packet, kVorbisIdentification.size()) != kVorbisIdentification) {
    return std::nullopt;
  }
  const std::uint64_t rate = ReadLittleEndian(bytes, packet + kRateOffset, 4);
  // A rate of 0 is refused because Seconds divides by it.
  return rate > 0 ? std::optional{rate} : std::nullopt;
}

// The granule position of the last page: the number of samples of the whole stream.
std::optional<std::uint64_t> SampleCount(std::string_view bytes) {
  const std::size_t last = bytes.rfind(kPageMark);
  if (last == std::string_view::npos || bytes.size() < last + kPageHeaderSize) {
    return std::nullopt;
  }
  return ReadLittleEndian(bytes, last + kGranuleOffset, 8);
}

}  // namespace

std::optional<double> AudioClipFile::Seconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as empty and fails the checks in SampleRate.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::optional<std::uint64_t> rate = SampleRate(bytes);
  const std::optional<std::uint64_t> samples = SampleCount(bytes);
  if (!rate || !samples) {
    return std::nullopt;
  }
  return static_cast<double>(*samples) / static_cast<double>(*rate);
}

AudioClipPtr AudioClipFile::Load(std::string name, const std::filesystem::path& file) {
  const std::optional<double> seconds = Seconds(file);
  if (!seconds) {
    spdlog::error("audio: \"{}\" is missing or not an OGG Vorbis file; the clip {} stays silent",
                  file.string(), name);
  }
  return std::make_shared<AudioClip>(std::move(name), static_cast<float>(seconds.value_or(0.0)),
                                     file.string());
}

}  // namespace platform
