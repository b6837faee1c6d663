// The scene table: the names the rest of the game asks it for, and its lookups by name.
#include "state/SceneTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace busline {
namespace {

// Walks the whole table and checks that it leads back to itself: the kind and variant of an entry,
// and its name, must both find that very entry. Addresses are compared, so a second entry with the
// same pair fails even when its contents are equal.
TEST(SceneTableTest, EachKindAndVariantNamesItsSceneOnce) {
  std::set<std::string> names;
  std::set<int> buildIndices;
  for (const SceneEntry& entry : SceneTable::All()) {
    EXPECT_TRUE(names.insert(std::string(entry.name)).second) << entry.name << " twice";
    // Entries with a negative index are skipped here, so several may share one; from zero up an
    // index may appear once.
    if (entry.buildIndex >= 0) {
      EXPECT_TRUE(buildIndices.insert(entry.buildIndex).second) << entry.name;
    }
    EXPECT_EQ(&SceneTable::Of(entry.kind, entry.variant), &entry) << entry.name;
    EXPECT_EQ(SceneTable::Find(entry.name), &entry);
    EXPECT_FALSE(entry.purpose.empty()) << entry.name;
  }
  // The build starts with the splash, then the preloading bar.
  EXPECT_EQ(SceneTable::Of(SceneKind::kSplash).buildIndex, 0);
  EXPECT_EQ(SceneTable::Of(SceneKind::kPreloading).buildIndex, 1);
}

TEST(SceneTableTest, TellsTheKindOfANamedScene) {
  struct Case {
    std::string name;
    bool driving;
    bool withBus;
  };
  // Parking is the row that keeps the two flags apart: it is entered with a bus and yet is no
  // driving scene. The last two names test the lookup with a name the game does not use and with
  // an empty one.
  const Case cases[] = {{"CareerDayScene", true, true}, {"DayScene", true, true},
                        {"FreeMode", true, true},       {"NightScene", true, true},
                        {"Parking", false, true},       {"Main", false, false},
                        {"Selection", false, false},    {"Splash", false, false},
                        {"Nowhere", false, false},      {"", false, false}};
  for (const Case& scene : cases) {
    SCOPED_TRACE(scene.name);
    const SceneEntry* entry = SceneTable::Find(scene.name);
    EXPECT_EQ(SceneTable::IsDriving(scene.name), scene.driving);
    EXPECT_EQ(entry && entry->EnteredWithBus(), scene.withBus);
  }
  EXPECT_EQ(SceneTable::Name(SceneKind::kOpenWorld, TownVariant::kNight), "NightScene");
  EXPECT_TRUE(SceneTable::Is("FreeMode", SceneKind::kFreeMode));
  EXPECT_FALSE(SceneTable::Is("Nowhere", SceneKind::kFreeMode));
}

}  // namespace
}  // namespace busline
