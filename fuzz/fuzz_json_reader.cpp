// The reader of outside JSON on any bytes: parsing under limits, then every way of reading a
// value, and the excerpt messages quote.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/storage/Excerpt.h"
#include "platform/storage/JsonReader.h"

namespace {

using busline::fuzz::Check;

using platform::JsonReader;

constexpr JsonReader::Limits kLimits{4096, 6};
// A message names the source, an excerpt of the path and the problem.
constexpr std::size_t kMaxMessage = 600;

template <class Read>
void Try(Read read) {
  try {
    read();
  } catch (const JsonReader::Error& refused) {
    Check(std::string_view(refused.what()).size() < kMaxMessage);
  }
}

int Depth(const nlohmann::json& value) {
  int deepest = 0;
  if (value.is_structured()) {
    for (const nlohmann::json& item : value) {
      deepest = std::max(deepest, Depth(item));
    }
    return deepest + 1;
  }
  return 0;
}

void Walk(const JsonReader& node) {
  Try([&] {
    const float number = node.Within({-2.5f, 1e6f});
    Check(number >= -2.5f && number <= 1e6f);
  });
  Try([&] {
    const int number = node.WholeNumber(-5, 5);
    Check(number >= -5 && number <= 5);
  });
  Try([&] { Check(node.Text(8).size() <= 8); });
  Try([&] { node["key"]; });
  Try([&] {
    for (const auto& [name, member] : node.Members()) {
      Walk(member);
    }
  });
  Try([&] {
    for (const JsonReader& item : node.Items(0, 4)) {
      Walk(item);
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = busline::fuzz::Text(data, size);
  Check(platform::Excerpt::Of(text).size() <= 4 * platform::Excerpt::kBytes + 40);
  Try([&] {
    const nlohmann::json document = JsonReader::Parse(text, kLimits, "fuzz");
    // JSON holds no raw NUL: text after one would have been taken unread.
    Check(text.find('\0') == std::string_view::npos);
    Check(Depth(document) <= kLimits.maxDepth);
    Walk(JsonReader(document, "fuzz"));
    document.dump();
  });
  return 0;
}
