// Menus of picture buttons: what a tap on an item does and when it does nothing.
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "tests/input/input_fixture.h"

namespace ff::test {
namespace {

// One item in a menu at z 5, over a layer listener that claims everything it is offered. A tap
// should therefore show up either in fired or in layerTouches.
class MenuTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    item = MenuItemImage::create(picture("btn.png", 100, 60), picture("btn_pressed.png", 100, 60),
                                 [this](MenuItem*) { ++fired; });
    item->setPosition(300, 200);  // covers x 250..350, y 170..230
    menu = layer->addChild(Menu::create({item}), 5);
    auto below = TouchListener::create();
    below->onBegan = [this](Touch&) {
      ++layerTouches;
      return true;
    };
    Director::shared().dispatcher().addTouchListener(below, layer);
  }

  // Looks at both pictures, so a state with both shown or both hidden does not count as pressed.
  bool showsPressed() const {
    return item->pressedImage()->isVisible() && !item->normalImage()->isVisible();
  }

  RefPtr<MenuItemImage> item;
  Menu* menu = nullptr;
  int fired = 0;
  int layerTouches = 0;
};

// The callback belongs to the lift, not to the touch down, and the finger may come up at another
// point as long as it is still inside.
TEST_F(MenuTest, FiresWhenTheFingerIsLiftedInsideAndSwallowsTheTouch) {
  touchDown({310, 210});
  EXPECT_TRUE(showsPressed());
  EXPECT_EQ(fired, 0);
  touchUp({320, 190});
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(showsPressed());
  EXPECT_EQ(layerTouches, 0);
  tap({100, 100});  // away from the item the layer gets it
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(layerTouches, 1);
}

// The picture follows the finger off the item, back on and off again; x 400 lies beyond the right
// edge at 350. What counts for firing is where the finger is lifted.
TEST_F(MenuTest, SlidingOffReleasesThePictureAndLiftingOutsideDoesNotFire) {
  touchDown({300, 200});
  touchMove({400, 200});
  EXPECT_FALSE(showsPressed());
  touchMove({300, 200});
  EXPECT_TRUE(showsPressed());
  touchMove({400, 200});
  touchUp({400, 200});
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(showsPressed());
}

TEST_F(MenuTest, ItemsThatCannotBeTappedLetTheTouchThrough) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  // The actions read the fixture's members when they run, so they act on the menu and item rebuilt
  // for their own case.
  const Case cases[] = {
      {"menu disabled", [this] { menu->setEnabled(false); }},
      {"item disabled", [this] { item->setEnabled(false); }},
      {"item invisible", [this] { item->setVisible(false); }},
      {"layer invisible", [this] { layer->setVisible(false); }},
      {"item scale 0", [this] { item->setScale(0); }},
      {"menu scale 0", [this] { menu->setScale(0); }},
      {"menu parked", [this] { menu->setPosition(1e8f, 1e8f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilds the scene by hand, so one case's change cannot leak into the next. SetUp does not
    // reset the counters, which is why they are cleared separately.
    TearDown();
    SetUp();
    fired = layerTouches = 0;
    c.spoil();
    tap({300, 200});  // the item's own centre
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(showsPressed());
    // Shows that the tap was passed down, not just ignored by the item.
    EXPECT_EQ(layerTouches, 1);
  }
}

TEST_F(MenuTest, DisablingTheMenuWhileHeldCancelsThePress) {
  touchDown({300, 200});
  // The normal picture returns at once, without waiting for the lift, and the later lift finds no
  // press to complete.
  menu->setEnabled(false);
  EXPECT_FALSE(showsPressed());
  touchUp({300, 200});
  EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, ItemsFollowTheMenuAndOnlyTheTopmostFires) {
  int otherFired = 0;
  // Both picture files were already written by SetUp, so the plain names are enough.
  auto other =
      MenuItemImage::create("btn.png", "btn_pressed.png", [&](MenuItem*) { ++otherFired; });
  other->setPosition(320, 200);  // overlaps the first item, drawn above it
  menu->addChild(other);
  menu->setPosition(60, 100);
  // With the menu moved by (60, 100) the first item covers x 310..410 and the other 330..430. This
  // tap at x 350 lies in both, and the one drawn on top wins; the later one at x 315 lies only in
  // the first.
  tap({60 + 290, 100 + 200});
  EXPECT_EQ(otherFired, 1);
  EXPECT_EQ(fired, 0);
  tap({60 + 255, 100 + 200});  // only the first item is there
  EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
  item->setCallback([this](MenuItem*) {
    ++fired;
    menu->removeFromParent();
  });
  // Gives up the fixture's reference, so removing the menu inside the callback may free the item
  // while its own callback is running.
  item = nullptr;
  tap({300, 200});
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(layer->children().size(), 0u);
  tap({300, 200});
  EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ReplacedNormalPictureKeepsPlaceAndShowsInDumps) {
  // A scale other than 1 shows that swapping the picture resets neither the scale nor the
  // position.
  item->setScale(0.5f);
  item->setNormalImage(picture("btn_off.png", 100, 60));
  EXPECT_EQ(item->position(), (Vec2{300, 200}));
  EXPECT_EQ(item->scaleX(), 0.5f);
  nlohmann::json out;
  item->describe(out);
  EXPECT_EQ(out["normal"], "btn_off.png");
  EXPECT_EQ(out["pressed"], "btn_pressed.png");
  EXPECT_EQ(out["enabled"], true);
  item->setEnabled(false);
  // Writes into the same object again, so the old "enabled" value must be overwritten.
  item->describe(out);
  EXPECT_EQ(out["enabled"], false);
}

}  // namespace
}  // namespace ff::test
