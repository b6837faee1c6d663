// Figures written the way the language in use writes them: "1,250" in English, "1.250" in
// German and Spanish, "1 250" (a narrow no-break space) in French. Every label that shows a
// figure goes through here.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class Number {
 public:
  static std::string Whole(std::int64_t value);
  // Rounded to at most `places` after the separator, without trailing zeros: a distance of
  // 8.5 m reads "8,5" in German, one of 12 m reads "12".
  static std::string Decimal(double value, int places);
  // 0.45 → "45%" in English, "45 %" in the languages that keep a space before the sign.
  static std::string Percent(double fraction);
  // A duration as minutes and seconds, "04:07"; at least "00:00".
  static std::string Clock(double seconds);
};

}  // namespace platform
