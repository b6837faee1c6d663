// Figures as each language writes them.
#include "platform/text/Number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text/Translator.h"

namespace platform {
namespace {

// Checks how whole numbers, decimals, percentages and clock times are written. The figures follow
// the language last given to Translator::Use, which is shared by the whole process, so a test
// picks its language before formatting and TearDown puts English back for the next one.
class NumberTest : public ::testing::Test {
 protected:
  // The pseudo-language writes figures as French does and needs no catalogue.
  void TearDown() override { Translator::Use(Languages::kEnglish); }
};

TEST_F(NumberTest, WholeNumbersAreGroupedByThree) {
  Translator::Use(Languages::kEnglish);
  struct Case {
    std::int64_t value;
    const char* shown;
  };
  // The smallest 64-bit value has no positive counterpart in its type, so simply negating it to
  // group the digits would overflow.
  const Case cases[] = {{0, "0"},
                        {999, "999"},
                        {1000, "1,000"},
                        {1250, "1,250"},
                        {-1250, "-1,250"},
                        {100000, "100,000"},
                        {2147483647, "2,147,483,647"},
                        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Number::Whole(c.value), c.shown);
  }
}

TEST_F(NumberTest, EachLanguageHasItsSeparators) {
  struct Case {
    std::string_view language;
    const char* whole;
    const char* decimal;
    const char* percent;
  };
  // 1234.46 rounds to one decimal as 1234.5 and 0.451 to 45 percent. U+202F is the narrow no-break
  // space, used here between groups and before the percent sign.
  const Case cases[] = {{"en", "1,250", "1,234.5", "45%"},
                        {"xx", "1\u202F250", "1\u202F234,5", "45\u202F%"}};
  for (const Case& c : cases) {
    Translator::Use(c.language);
    EXPECT_EQ(Number::Whole(1250), c.whole) << c.language;
    EXPECT_EQ(Number::Decimal(1234.46, 1), c.decimal) << c.language;
    EXPECT_EQ(Number::Percent(0.451), c.percent) << c.language;
  }
  // A playable language other than English and French must group with a dot, so adding one that
  // does not means extending this choice.
  for (const Language& language : Languages::Playable()) {
    EXPECT_EQ(language.code == "en"   ? ","
              : language.code == "fr" ? "\u202F"
                                      : ".",
              language.groupSeparator)
        << language.code;
  }
}

TEST_F(NumberTest, DecimalsAndClocksRoundAndClampSensibly) {
  Translator::Use(Languages::kEnglish);
  EXPECT_EQ(Number::Decimal(-0.04, 1), "0") << "no minus on a figure that rounds to zero";
  // A tie goes to the even neighbour: -2.5 lies between -3 and -2 and gives -2.
  EXPECT_EQ(Number::Decimal(-2.5, 0), "-2");
  // Rounding carries into a new digit, 9999.96 to 10000.0, so grouping has to follow rounding.
  EXPECT_EQ(Number::Decimal(9999.96, 1), "10,000") << "no trailing zeros";
  EXPECT_EQ(Number::Decimal(8.5, 1), "8.5");
  EXPECT_EQ(Number::Decimal(1200, 1), "1,200") << "zeros before the point stay";
  EXPECT_EQ(Number::Decimal(7, 0), "7");
  EXPECT_EQ(Number::Percent(std::nan("")), "0%");
  EXPECT_EQ(Number::Clock(0), "00:00");
  // Seconds are cut off, not rounded, or 59.9 would show as 01:00.
  EXPECT_EQ(Number::Clock(59.9), "00:59");
  EXPECT_EQ(Number::Clock(247), "04:07");
  EXPECT_EQ(Number::Clock(3600), "60:00") << "minutes are not wrapped into hours";
  EXPECT_EQ(Number::Clock(-5), "00:00");
  EXPECT_EQ(Number::Clock(std::numeric_limits<double>::infinity()), "00:00");
}

}  // namespace
}  // namespace platform
