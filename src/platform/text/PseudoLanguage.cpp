#include "platform/text/PseudoLanguage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// Look-alikes from Latin-1 and Latin Extended-A, which the game's font atlas holds.
constexpr std::array<std::string_view, 26> kLower{"å", "b", "ç", "ð", "é", "f", "ĝ", "ĥ", "î",
                                                  "ĵ", "ķ", "ļ", "m", "ñ", "ö", "þ", "q", "ŕ",
                                                  "š", "ţ", "û", "v", "ŵ", "x", "ý", "ž"};
constexpr std::array<std::string_view, 26> kUpper{"Å", "B", "Ç", "Ð", "É", "F", "Ĝ", "Ĥ", "Î",
                                                  "Ĵ", "Ķ", "Ļ", "M", "Ñ", "Ö", "Þ", "Q", "Ŕ",
                                                  "Š", "Ţ", "Û", "V", "Ŵ", "X", "Ý", "Ž"};
constexpr double kGrowth = 0.4;
constexpr std::size_t kMarksPerWord = 6;

}  // namespace

std::string PseudoLanguage::Stretch(std::string_view text) {
  std::string out(1, kOpen);
  std::size_t letters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      const std::size_t end = text.find('}', i);
      if (end != std::string_view::npos) {
        out.append(text.substr(i, end - i + 1));
        i = end;
        continue;
      }
    }
    ++letters;
    if (c >= 'a' && c <= 'z') {
      out.append(kLower[static_cast<std::size_t>(c - 'a')]);
    } else if (c >= 'A' && c <= 'Z') {
      out.append(kUpper[static_cast<std::size_t>(c - 'A')]);
    } else {
      out.push_back(c);
    }
  }
  // The brackets count towards the growth; a short word still grows by one mark at least. The
  // marks come as words of a language's length, so a long text still wraps as a real one would.
  auto marks = static_cast<std::size_t>(
      std::max(1.0, std::round(static_cast<double>(letters) * kGrowth) - 3.0));
  while (marks > 0) {
    const std::size_t word = std::min(marks, kMarksPerWord);
    out.push_back(' ');
    out.append(word, '~');
    marks -= word;
  }
  out.push_back(kClose);
  return out;
}

}  // namespace platform
