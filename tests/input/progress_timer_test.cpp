// The loading bar: a progress timer that shows part of its sprite.
#include <memory>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/action/action.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/progress_timer.h"
#include "tests/input/input_fixture.h"

namespace ff::test {
namespace {

// Checks the bar from three sides: the percentage an action gives it, the fraction of the picture
// it shows, and the quad that reaches the renderer.
class ProgressTimerTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    bar = layer->addChild(ProgressTimer::create(Sprite::create(picture("bar.png", 200, 20))));
    bar->setPosition(512, 100);  // covers x 412..612, y 90..110
  }

  // The quad the bar draws this frame.
  NullRenderer::DrawnQuad drawnBar() {
    auto recorder = std::make_unique<NullRenderer>();
    recorder->setRecording(true);
    // Ownership passes to the Director in the next step; this pointer is kept to read the
    // recording afterwards.
    NullRenderer* rec = recorder.get();
    Director::shared().setRenderer(std::move(recorder));
    Director::shared().drawFrame();
    // Expects the bar to be the only thing drawn. The check is not fatal because the function
    // returns a value, hence the empty quad as a fallback.
    EXPECT_EQ(rec->quads().size(), 1u);
    return rec->quads().empty() ? NullRenderer::DrawnQuad{} : rec->quads().front();
  }

  ProgressTimer* bar = nullptr;
};

TEST_F(ProgressTimerTest, LoadingBarFillsFromTheLeftOverFourSeconds) {
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->runAction(progressFromTo(4.0, 0, 100));
  step(1.0);
  // One second of four is 25 percent, and a quarter of the 200 wide bar is 50, so the right edge
  // lies at 412 + 50 = 462 while the left edge stays put.
  EXPECT_NEAR(bar->percentage(), 25, 1e-3);
  const auto quarter = drawnBar();
  EXPECT_NEAR(quarter.quad.bl.pos.x, 412, 1e-3);
  EXPECT_NEAR(quarter.quad.br.pos.x, 462, 1e-3);
  EXPECT_NEAR(quarter.quad.tl.pos.y, 110, 1e-3);
  // A quarter of the picture, stretched by nothing, wherever its page holds it.
  const Rect pic = bar->sprite()->textureRect();
  // Texture coordinates are fractions of the whole page, so the picture's pixel offsets are
  // divided by the page width.
  const float pageWidth = static_cast<float>(bar->sprite()->texture()->width());
  EXPECT_NEAR(quarter.quad.bl.u, pic.minX() / pageWidth, 1e-5);
  EXPECT_NEAR(quarter.quad.br.u, (pic.minX() + pic.size.width / 4) / pageWidth, 1e-5);
  step(3.0);
  // Compared exactly: once the four seconds are up the action must land on its end value.
  EXPECT_EQ(bar->percentage(), 100);
  nlohmann::json out;
  bar->describe(out);
  EXPECT_EQ(out["percentage"], 100);
}

TEST_F(ProgressTimerTest, ShownPartGrowsFromTheMidpointAtTheChangeRate) {
  struct Case {
    Vec2 midpoint, rate;
    float pct;
    Rect shown;
  };
  // On each axis the rows fit size = 1 - rate * (1 - pct / 100) and start = midpoint * (1 - size).
  // In the second row size is 1 - 0.6 = 0.4 and start is 1 * 0.6 = 0.6, so the bar grows from the
  // right. A rate of 0 shows the full extent, and a rate of 0.5 still shows half at 0 percent.
  for (const Case& c : {
           Case{{0, 0.5f}, {1, 0}, 40, {0, 0, 0.4f, 1}},
           Case{{1, 0.5f}, {1, 0}, 40, {0.6f, 0, 0.4f, 1}},
           Case{{0.5f, 0}, {0, 1}, 50, {0, 0, 1, 0.5f}},
           Case{{0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
           Case{{0, 0}, {0.5f, 0}, 0, {0, 0, 0.5f, 1}},
       }) {
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.pct);
    const Rect r = bar->shownFraction();
    EXPECT_NEAR(r.minX(), c.shown.minX(), 1e-5);
    EXPECT_NEAR(r.minY(), c.shown.minY(), 1e-5);
    EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-5);
    EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-5);
  }
}

TEST_F(ProgressTimerTest, ProgressToStartsFromTheCurrentValueAndPercentagesClamp) {
  bar->setPercentage(150);
  EXPECT_EQ(bar->percentage(), 100);
  bar->setPercentage(60);
  // Starts from the 60 set just before: halfway to 20 after one of two seconds is 40.
  bar->runAction(progressTo(2.0, 20));
  step(1.0);
  EXPECT_NEAR(bar->percentage(), 40, 1e-3);
  step(1.0);
  EXPECT_NEAR(bar->percentage(), 20, 1e-3);
  // The lower end clamps as well, to 0, just as 150 became 100 above.
  bar->setPercentage(-5);
  EXPECT_EQ(bar->percentage(), 0);
}

}  // namespace
}  // namespace ff::test
