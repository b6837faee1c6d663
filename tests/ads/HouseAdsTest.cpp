// The desktop's house ads from the game's own bus catalogue.
#include "ads/HouseAds.h"
#include "platform/text/Number.h"

#include <gtest/gtest.h>

#include <string>

namespace busline {
namespace {

TEST(HouseAdsTest, EveryModeAndEveryBusOnSaleWithItsPriceAndNoPlacementName) {
  std::string error;
  const std::optional<BusCatalog> catalog = BusCatalog::Load(BusCatalog::DefaultFile(), error);
  // Stops the test on failure, as the catalogue is dereferenced next.
  ASSERT_TRUE(catalog) << error;
  const auto ads = HouseAds::For(*catalog);
  // All texts are joined so that the searches below depend neither on the order of the ads nor on
  // which ad holds a phrase.
  std::string all;
  for (const auto& ad : ads) {
    EXPECT_FALSE(ad.title.empty());
    EXPECT_EQ(ad.title.find('_'), std::string::npos) << ad.title;
    EXPECT_EQ(ad.message.find('_'), std::string::npos) << ad.message;
    all += ad.title + "\n" + ad.message + "\n";
  }
  for (const char* mode : {"Career", "Parking", "by night", "Free mode"}) {
    EXPECT_NE(all.find(mode), std::string::npos) << mode;
  }
  int onSale = 0;
  for (const BusCatalog::Bus& bus : catalog->buses) {
    if (!bus.owned) {
      ++onSale;
      EXPECT_NE(all.find(platform::Number::Whole(bus.price) + " coins"), std::string::npos)
          << bus.name;
    }
  }
  // With no bus on sale the price checks above would be skipped and prove nothing.
  EXPECT_GT(onSale, 0);
  // One ad for each of the four modes and one for each bus on sale: three on sale would make
  // seven. An ad for a bus already owned would break the count.
  EXPECT_EQ(ads.size(), 4u + static_cast<std::size_t>(onSale));
}

}  // namespace
}  // namespace busline
