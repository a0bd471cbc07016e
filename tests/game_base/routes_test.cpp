// The route table: one entry per place, each building the scene it names.
#include <set>
#include <string>

#include "app/game_state.h"
#include "app/routes.h"
#include "engine/director/director.h"
#include "tests/game_support/game_test.h"

namespace {

class RoutesTest : public GameTest {};

TEST_F(RoutesTest, EveryRouteBuildsTheSceneItIsNamedAfter) {
  std::set<std::string> names;
  size_t index = 0;
  for (const RouteEntry& entry : routeTable()) {
    // The table must follow the enum's order: the entry at position n holds the route with value
    // n.
    EXPECT_EQ(static_cast<size_t>(entry.route), index++) << entry.name << " is out of order";
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
    EXPECT_EQ(routeNamed(entry.name), entry.route);
    EXPECT_EQ(sceneFor(entry.route)->name(), entry.name);
  }
  // After the loop `index` is the number of entries, so this ties the table's length to
  // HiddenObject being the last route.
  EXPECT_EQ(index, static_cast<size_t>(Route::HiddenObject) + 1);
  EXPECT_EQ(routeNamed("NoSuchScene"), std::nullopt);
}

TEST_F(RoutesTest, ArrivingSetsWhatTheWayThereWouldHaveSet) {
  routeEntry(Route::HiddenObject).arrive(3);
  EXPECT_TRUE(isHiddenLevelScrenn);
  EXPECT_EQ(whichHiddenObject, 3);
  // Level 0 is turned into room 1 instead of being stored.
  routeEntry(Route::HiddenObject).arrive(0);
  EXPECT_EQ(whichHiddenObject, 1);

  // Cleared first, so that the 1 expected below can only come from arrive.
  how_open = 0;
  routeEntry(Route::CardColouring).arrive(4);
  EXPECT_EQ(Maintain_Image, 4);
  EXPECT_EQ(how_open, 1);
  // Card colouring is entered from the card game, which stays beneath it.
  EXPECT_EQ(routeEntry(Route::CardColouring).pushedOver, Route::Card);
}

}  // namespace
