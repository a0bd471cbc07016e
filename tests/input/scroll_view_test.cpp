// The vertical scroll list of the more-games panel: rows of buttons that
// scroll with the finger, bounce at the ends and clip to their window.
#include <algorithm>
#include <memory>
#include <vector>

#include <gmock/gmock.h>

#include "engine/render/null_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "tests/input/input_fixture.h"

namespace ff::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using Type = TouchEventType;

// A 400 x 300 window at (100, 100) onto six 140-high rows, 150 apart.
// At the top, row 0 is centred at (300, 330) on screen.
class ScrollViewTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    list = layer->addChild(ScrollView::create(), 1);
    list->setPosition(100, 100);
    list->setContentSize({400, 300});
    list->setInnerContainerSize({400, 900});
    list->setBounceEnabled(true);
    rowEvents.assign(6, {});
    for (int i = 0; i < 6; ++i) {
      Button* row = list->innerContainer()->addChild(Button::create(picture("row.png", 400, 140)));
      row->setPosition(200, 830 - 150 * i);
      row->addTouchEventListener([this, i](Button*, Type t) { rowEvents[i].push_back(t); });
    }
    auto below = TouchListener::create();
    below->onBegan = [this](Touch&) {
      ++layerTouches;
      return true;
    };
    Director::shared().dispatcher().addTouchListener(below, layer);
  }

  // Pressed, perhaps moved a little, then cancelled: never ended.
  static void expectCanceledPress(const std::vector<Type>& events) {
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), Type::Began);
    EXPECT_EQ(events.back(), Type::Canceled);
    EXPECT_THAT(events, Not(Contains(Type::Ended)));
    EXPECT_EQ(std::count(events.begin(), events.end(), Type::Canceled), 1);
  }

  ScrollView* list = nullptr;
  std::vector<std::vector<Type>> rowEvents;
  int layerTouches = 0;
};

TEST_F(ScrollViewTest, TapOnARowPressesItsButton) {
  tap({300, 330});
  EXPECT_THAT(rowEvents[0], ElementsAre(Type::Began, Type::Ended));
  EXPECT_EQ(list->scrolledDistance(), 0);
}

TEST_F(ScrollViewTest, SmallWobbleStillCountsAsATap) {
  touchDown({300, 330});
  touchMove({305, 336});
  touchUp({305, 336});
  EXPECT_THAT(rowEvents[0], ElementsAre(Type::Began, Type::Moved, Type::Ended));
  EXPECT_EQ(list->scrolledDistance(), 0);
}

TEST_F(ScrollViewTest, DragStartedOnARowScrollsAndCancelsTheRow) {
  // Row 1 follows the finger, which stays on it inside the window.
  drag({300, 180}, {300, 280}, 10, 1.0 / 60);
  expectCanceledPress(rowEvents[1]);
  EXPECT_FALSE(list->isDragging());
  const float scrolled = list->scrolledDistance();
  EXPECT_GE(scrolled, 100 - ScrollView::kDragThreshold - 1);
  EXPECT_LE(scrolled, 100);
  step(2);
  // The list has come to rest; row 2 is where it scrolled to and takes a tap.
  const float rowTwoY = 330 - 300 + list->scrolledDistance();
  tap({300, rowTwoY});
  EXPECT_THAT(rowEvents[2], ElementsAre(Type::Began, Type::Ended));
  EXPECT_EQ(layerTouches, 0);
}

TEST_F(ScrollViewTest, PulledPastTheTopItSpringsBack) {
  touchDown({300, 330});
  for (int i = 1; i <= 10; ++i) {
    stepFrames(1);
    touchMove({300, 330.0f - 10 * i});
  }
  const float pulled = list->scrolledDistance();
  EXPECT_LT(pulled, -20);
  EXPECT_GT(pulled, -100);  // it follows the finger at reduced speed past the end
  touchUp({300, 230});
  step(1.5);
  EXPECT_EQ(list->scrolledDistance(), 0);
  expectCanceledPress(rowEvents[0]);
}

TEST_F(ScrollViewTest, WithoutBounceItStopsAtBothEnds) {
  list->setBounceEnabled(false);
  drag({300, 330}, {300, 200}, 10, 1.0 / 60);
  EXPECT_EQ(list->scrolledDistance(), 0);
  step(1);
  list->jumpToTop();
  drag({300, 120}, {300, 390}, 10, 1.0 / 60);
  drag({300, 120}, {300, 390}, 10, 1.0 / 60);
  drag({300, 120}, {300, 390}, 10, 1.0 / 60);
  step(2);
  EXPECT_EQ(list->scrolledDistance(), 600);  // the bottom row is shown
}

TEST_F(ScrollViewTest, FlungListGlidesOnAndComesToRest) {
  drag({300, 150}, {300, 350}, 4, 1.0 / 60);  // fast: 200 units in 4 frames
  const float atRelease = list->scrolledDistance();
  step(0.2);
  const float gliding = list->scrolledDistance();
  EXPECT_GT(gliding, atRelease);
  step(5);
  const float rest = list->scrolledDistance();
  step(0.5);
  EXPECT_EQ(list->scrolledDistance(), rest);
  EXPECT_GE(rest, 0);
  EXPECT_LE(rest, 600);
}

TEST_F(ScrollViewTest, RowsOutsideTheWindowCannotBeTapped) {
  // Row 2 reaches from y -40 to 100 on screen; the window begins at 100.
  tap({300, 60});
  EXPECT_THAT(rowEvents[2], ElementsAre());
  EXPECT_EQ(layerTouches, 1);
}

TEST_F(ScrollViewTest, DrawsItsContentInsideAClipOfItsWindow) {
  auto recorder = std::make_unique<NullRenderer>();
  recorder->setRecording(true);
  NullRenderer* rec = recorder.get();
  Director::shared().setRenderer(std::move(recorder));
  list->setScrollBarOpacity(0);
  Director::shared().drawFrame();
  ASSERT_FALSE(rec->quads().empty());
  const auto& mask = rec->quads().front();
  EXPECT_EQ(mask.texture, 0u);
  EXPECT_EQ(mask.quad.bl.pos, (Vec2{100, 100}));
  EXPECT_EQ(mask.quad.tr.pos, (Vec2{500, 400}));
}

}  // namespace
}  // namespace ff::test
