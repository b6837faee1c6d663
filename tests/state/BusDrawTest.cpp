// The vehicle-change boost's draw of another bus.
#include "state/BusDraw.h"

#include <gtest/gtest.h>

#include <set>

namespace busline {
namespace {

// The garage's bus is never drawn, the bus in use may be; every catalogue size from two works.
TEST(BusDrawTest, VehicleChangeDrawsAnyBusButTheGaragesOne) {
  for (int catalogue = 2; catalogue <= 6; ++catalogue) {
    for (int garage = 0; garage < catalogue; ++garage) {
      std::set<int> drawn;
      for (int draw = 0; draw < 200; ++draw) {
        drawn.insert(BusDraw::OtherThan(catalogue, garage));
      }
      EXPECT_EQ(static_cast<int>(drawn.size()), catalogue - 1) << catalogue << " buses";
      EXPECT_FALSE(drawn.contains(garage));
      EXPECT_GE(*drawn.begin(), 0);
      EXPECT_LT(*drawn.rbegin(), catalogue);
    }
  }
  EXPECT_EQ(BusDraw::OtherThan(1, 0), -1);  // nothing to change to
  std::set<int> anyBus;                     // a garage bus the scene lacks excludes nothing
  for (int draw = 0; draw < 200; ++draw) {
    anyBus.insert(BusDraw::OtherThan(4, 9));
  }
  EXPECT_EQ(anyBus, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace busline
