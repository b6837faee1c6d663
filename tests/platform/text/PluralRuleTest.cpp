// The plural rules of gettext's languages, evaluated as C would, and the rules that are refused.
#include "platform/text/PluralRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(PluralRuleTest, EachLanguagesRuleGivesItsForms) {
  struct Case {
    const char* header;
    std::vector<std::pair<std::uint64_t, int>> forms;  // count, form
  };
  const Case cases[] = {
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {1250, 1}}},
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
      {"nplurals=1; plural=0;", {{0, 0}, {7, 0}}},
      // Russian: 1, 21 | 2-4, 22-24 | 5-20, 11-14, 25
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
       "n%100>=20) ? 1 : 2);",
       {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {24, 1}, {12, 2}, {5, 2}, {25, 2}, {111, 2}}},
      // Arabic's six forms, as gettext ships it.
      {"nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
       "n%100>=11 ? 4 : 5;",
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {110, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}}},
      // Precedence: * before +, + before <, unary minus and not.
      {"nplurals=3; plural=n*2+1 < 5 ? !n : -n + n + 2;", {{0, 1}, {1, 0}, {2, 2}}},
      // A form past the last, or a division by zero, reads as the first.
      {"nplurals=2; plural=n;", {{1, 1}, {5, 0}}},
      {"nplurals=2; plural=(1/(n-1));", {{0, 0}, {1, 0}, {2, 1}}},
  };
  for (const Case& c : cases) {
    const auto rule = PluralRule::Parse(c.header);
    ASSERT_TRUE(rule) << c.header;
    for (const auto& [n, form] : c.forms) {
      EXPECT_EQ(rule->FormFor(n), form) << c.header << " n=" << n;
    }
  }
}

TEST(PluralRuleTest, RulesThatAreNoRuleAreRefused) {
  const std::string deep =
      "nplurals=2; plural=" + std::string(500, '(') + "n" + std::string(500, ')') + ";";
  std::string longChain = "nplurals=2; plural=n";
  for (int i = 0; i < 5000; ++i) {
    longChain += "+n";
  }
  longChain += ";";
  for (const std::string& header :
       {std::string(""), std::string("plural=(n != 1);"), std::string("nplurals=2;"),
        std::string("nplurals=0; plural=0;"), std::string("nplurals=2; plural=(n != 1;"),
        std::string("nplurals=2; plural=n ? 1;"), std::string("nplurals=2; plural=x;"),
        std::string("nplurals=2; plural=n n;"), std::string("nplurals=two; plural=n;"), deep,
        longChain}) {
    EXPECT_FALSE(PluralRule::Parse(header)) << header.substr(0, 60);
  }
}

TEST(PluralRuleTest, WithoutAHeaderEnglishsRuleHolds) {
  const PluralRule english;
  EXPECT_EQ(english.FormFor(1), 0);
  EXPECT_EQ(english.FormFor(0), 1);
  EXPECT_EQ(english.FormFor(2), 1);
}

}  // namespace
}  // namespace platform
