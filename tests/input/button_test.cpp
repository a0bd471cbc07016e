// Widget buttons: the touch phases their handler hears.
#include <vector>

#include <gmock/gmock.h>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "tests/input/input_fixture.h"

namespace ff::test {
namespace {

using ::testing::ElementsAre;
using Type = TouchEventType;

// The button sits above a layer listener that claims whatever reaches it, so layerTouches counts
// exactly the touches the button let through.
class ButtonTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    button = layer->addChild(Button::create(picture("yes.png", 80, 40)), 3);
    button->setPosition(500, 300);  // covers x 460..540, y 280..320
    button->setTag(501);
    button->addTouchEventListener([this](Button* b, Type type) {
      EXPECT_EQ(b->tag(), 501);
      events.push_back(type);
    });
    auto below = TouchListener::create();
    below->onBegan = [this](Touch&) {
      ++layerTouches;
      return true;
    };
    // Owned by the layer, the button's parent, so the button is asked before it.
    Director::shared().dispatcher().addTouchListener(below, layer);
  }

  Button* button = nullptr;
  std::vector<Type> events;
  int layerTouches = 0;
};

TEST_F(ButtonTest, ReleaseInsideEndsAndSwallows) {
  touchDown({510, 310});
  touchMove({520, 300});
  touchUp({520, 300});
  // The lift at (520, 300) is within the button, hence Ended; the count of 0 below shows that the
  // layer was never asked.
  EXPECT_THAT(events, ElementsAre(Type::Began, Type::Moved, Type::Ended));
  EXPECT_EQ(layerTouches, 0);
}

// Two ways to lose a press. The first finger slides to x 700, past the right edge at 540, and the
// button still hears that move before the lift cancels. The second finger never leaves the button,
// and the host's cancel alone ends the press.
TEST_F(ButtonTest, ReleaseOutsideOrHostCancelIsCanceled) {
  touchDown({500, 300});
  touchMove({700, 300});
  touchUp({700, 300});
  touchDown({500, 300});
  touchCancel();
  EXPECT_THAT(events,
              ElementsAre(Type::Began, Type::Moved, Type::Canceled, Type::Began, Type::Canceled));
}

TEST_F(ButtonTest, ZoomsThePictureWhilePressedUnlessSwitchedOff) {
  Sprite* pic = button->normalImage();
  touchDown({500, 300});
  EXPECT_FLOAT_EQ(pic->scaleX(), 1.1f);
  // The zoom goes on the inner picture; the button's own scale stays at 1.
  EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);
  // Sliding off undoes the zoom at once, before the finger is lifted.
  touchMove({700, 300});
  EXPECT_FLOAT_EQ(pic->scaleX(), 1.0f);
  touchUp({700, 300});
  button->setZoomOnTouchDown(false);
  touchDown({500, 300});
  EXPECT_FLOAT_EQ(pic->scaleX(), 1.0f);
  touchUp({500, 300});
}

TEST_F(ButtonTest, HiddenByAScaleZeroPopupItIsNeverHit) {
  // The exit popup: a layer at scale 0 about the screen centre holds the button.
  Node* popup = layer->addChild(Layer::create(), 1000);
  // Holds the button between leaving the layer and joining the popup; without it the removal could
  // free the button.
  RefPtr<Button> keep(button);
  button->removeFromParent();
  popup->addChild(button);
  popup->setAnchorPoint({0.5f, 0.5f});
  popup->setScale(0);
  tap({500, 300});
  // At scale 0 the whole popup shrinks onto its centre, so this tap hits the one point where the
  // button could still be found.
  tap({512, 384});
  EXPECT_THAT(events, ElementsAre());
  EXPECT_EQ(layerTouches, 2);
  popup->setScale(1);
  tap({500, 300});
  EXPECT_THAT(events, ElementsAre(Type::Began, Type::Ended));
}

// Swallowing depends on the button being enabled, not on having a handler: the first tap leaves
// the layer's count at 0, the second, with the button disabled, raises it to 1.
TEST_F(ButtonTest, ButtonWithoutHandlerStillSwallows) {
  button->addTouchEventListener(nullptr);
  tap({500, 300});
  EXPECT_EQ(layerTouches, 0);
  button->setEnabled(false);
  tap({500, 300});
  EXPECT_EQ(layerTouches, 1);
}

}  // namespace
}  // namespace ff::test
