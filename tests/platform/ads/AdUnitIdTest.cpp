// The ad network's published form of an identifier, the only one handed to the kit.
#include <gtest/gtest.h>

#include "platform/ads/AdUnitId.h"

namespace platform {
namespace {

TEST(AdUnitIdTest, OnlyThePublishedFormPasses) {
  const struct {
    const char* id;
    bool published;
  } cases[] = {
      {"ca-app-pub-3940256099942544/6300978111", true},
      {"ca-app-pub-3940256099942544~3347511713", true},  // an app identifier
      {"ca-app-pub-3940256099942544/630097811", false},  // a unit digit short
      {"ca-app-pub-3940256099942544/63009781111", false},
      {"ca-app-pub-394025609994254/6300978111", false},  // an account digit short
      {"ca-app-pub-394025609994254x/6300978111", false},
      {"ca-app-pub-3940256099942544-6300978111", false},
      {"ca-app-pob-3940256099942544/6300978111", false},
      {"acct/1111111111", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AdUnitId::HasPublishedForm(c.id), c.published) << c.id;
  }
}

}  // namespace
}  // namespace platform
