// The hint hand's gestures as the child sees them on the clock.
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/particle/particle_emitter.h"
#include "overlay/hand_indication.h"
#include "tests/overlay/overlay_fixture.h"

namespace overlay_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the hint gestures on a stepped clock and samples position, opacity and scale at chosen
// moments, which pins down the delay, phases and end of each gesture. The fixture puts one
// Hand_Indication on a scene; each test starts gestures on it and moves time forward with at(). A
// finished or hidden sprite must be back in the parked state, while an endless one has to be
// hidden or replaced.
constexpr ff::Vec2 kFrom{100, 100};
constexpr ff::Vec2 kTo{400, 300};
// Halfway between the two, (100 + 400) / 2 and (100 + 300) / 2: where an even move stands at half
// its time.
constexpr ff::Vec2 kMid{250, 200};

struct Sample {
  double t;
  ff::Vec2 position;
  int opacity;
};

// Where the sprite stands and how opaque it is at moments of the clock.
class HandIndicationTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    ff::RefPtr<ff::Scene> s = ff::Scene::create();
    hints = s->addChild(Hand_Indication::create(), 10);
    ff::Director::shared().runWithScene(s);
    events.clear();
  }

  // Steps the clock to `t` seconds after the test's start.
  void at(double t) {
    // Times are absolute and turned into a whole frame number, so rounding does not add up over
    // many calls. Calls must go forward in time, or the step count turns negative.
    const long target = std::lround(t / ff::test::kFrame);
    stepFrames(static_cast<int>(target - frames_));
    frames_ = target;
  }

  // All three conditions matter: a transparent sprite with an action still running could appear
  // again later.
  static bool parked(const ff::Node* n) {
    return n->position() == kParking && n->opacity() == 0 && n->numberOfRunningActions() == 0;
  }

  // Samples must be listed in rising time order, because each one moves the clock through at().
  void expectSamples(const ff::Node* sprite, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) {
      at(s.t);
      SCOPED_TRACE("at " + std::to_string(s.t) + " s");
      EXPECT_NEAR(sprite->position().x, s.position.x, 0.5f);
      EXPECT_NEAR(sprite->position().y, s.position.y, 0.5f);
      EXPECT_NEAR(sprite->opacity(), s.opacity, 3);
    }
  }

  Hand_Indication* hints = nullptr;

 private:
  long frames_ = 0;
};

TEST_F(HandIndicationTest, EverySpriteStartsParkedAndTransparent) {
  EXPECT_TRUE(parked(hints->hand()));
  EXPECT_TRUE(parked(hints->ring()));
  EXPECT_TRUE(parked(hints->arrow()));
  EXPECT_EQ(hints->hand()->anchorPoint(), (ff::Vec2{0.3f, 1.0f}));
  EXPECT_EQ(hints->arrow()->anchorPoint(), (ff::Vec2{0.5f, 0.0f}));
  EXPECT_EQ(hints->hand()->scaleX(), 0.0f);
}

TEST_F(HandIndicationTest, OneWayMoveTwiceAfterASecondThenParks) {
  ff::Sprite* hand = hints->hand();
  hints->OneWayMove(kFrom, kTo, 30, 1.0f, 0.8f, 2);
  EXPECT_EQ(hand->position(), kFrom);
  EXPECT_FLOAT_EQ(hand->rotation(), 30.0f);
  EXPECT_FLOAT_EQ(hand->scaleX(), 0.8f);
  // The 1.0 s delay comes once, then each round takes 1.5 s: 1.0 s of moving and 0.5 s of fading
  // out at the target. Round one runs from 1.0 to 2.5 s and round two from 2.5 to 4.0 s, so 2.25
  // and 3.75 s are both half faded.
  expectSamples(hand, {{0.9, kFrom, 0},
                       {1.5, kMid, 255},
                       {2.0, kTo, 255},
                       {2.25, kTo, 128},
                       {3.0, kMid, 255},
                       {3.75, kTo, 128}});
  at(4.1);
  EXPECT_TRUE(parked(hand));
}

TEST_F(HandIndicationTest, EndlessRepeatStillRunsAfterAMinuteUntilHidden) {
  ff::Sprite* hand = hints->hand();
  hints->OneWayMove(kFrom, kTo, 0, 1.0f, 1.0f, -1);
  at(60.0);  // 59 s of 1.5 s rounds: half a second into one
  EXPECT_NEAR(hand->position().x, 250.0f, 0.5f);
  EXPECT_EQ(hand->opacity(), 255);
  hints->HideHand();
  EXPECT_TRUE(parked(hand));
}

TEST_F(HandIndicationTest, TowWayMoveGoesThereAndBackThenParks) {
  ff::Sprite* hand = hints->hand();
  hints->TowWayMove(kFrom, kTo, 0, 0.5f, 1.0f, 1);
  // After the 0.5 s delay the way there lasts until 1.5 s and the way back until 2.5 s, so the
  // middle is passed at 1.0 and again at 2.0 s.
  expectSamples(hand, {{0.4, kFrom, 0}, {1.0, kMid, 255}, {1.5, kTo, 255}, {2.0, kMid, 255}});
  at(2.6);
  EXPECT_TRUE(parked(hand));
}

TEST_F(HandIndicationTest, MovesRunOnTopOfARunningGestureButBlinkStopsIt) {
  ff::Sprite* hand = hints->hand();
  hints->OneWayMove(kFrom, kTo, 0, 0.0f, 1.0f, -1);
  at(0.5);
  hints->TowWayMove(kFrom, kTo, 0, 0.0f, 1.0f, -1);
  // The second move is added without stopping the first, so both endless actions run at once.
  EXPECT_EQ(hand->numberOfRunningActions(), 2u);

  // Blink first clears the running actions; the endless moves would otherwise go on pulling the
  // hand away from its new spot.
  hints->Blink({700, 500}, 45, 0.0f, 1.2f, 1);
  EXPECT_EQ(hand->numberOfRunningActions(), 1u);
  EXPECT_EQ(hand->position(), (ff::Vec2{700, 500}));
  EXPECT_FLOAT_EQ(hand->rotation(), 45.0f);
  EXPECT_FLOAT_EQ(hand->scaleX(), 1.2f);
  // It was fully shown mid-move, so the blink's fade-in keeps it shown.
  expectSamples(hand, {{0.75, {700, 500}, 255}, {1.0, {700, 500}, 255}, {1.25, {700, 500}, 128}});
  // The blink began at 0.5 s and was half faded at 1.25 s, so its fade-out ends at 1.5 s.
  at(1.6);
  EXPECT_TRUE(parked(hand));
}

TEST_F(HandIndicationTest, UpsideDownArrowHangsFromItsFootAndBounces) {
  ff::Sprite* arrow = hints->arrow();
  const ff::Vec2 spot{500, 400};
  hints->ArrowHint(spot, 180, 0.0f, 1.0f, 1);
  // The arrow's anchor is the middle of its foot. Turned by 180 degrees about it, the picture lies
  // below the spot, so the top edge of its box touches the spot.
  const ff::Rect box = arrow->boundingBox();
  EXPECT_NEAR(box.origin.y + box.size.height, spot.y, 0.5f);
  EXPECT_NEAR(box.size.height, arrow->contentSize().height, 0.5f);

  // Halfway through a 0.1 s fade-in.
  at(0.05);
  EXPECT_NEAR(arrow->opacity(), 128, 3);
  // Each jump lasts 0.25 s and rises 5 points: the first runs from 0.1 to 0.35 s with its top at
  // 0.225 s, the second ends at 0.6 s.
  at(0.1 + 0.125);  // top of the first jump
  EXPECT_NEAR(arrow->position().y, spot.y + 5, 0.5f);
  EXPECT_EQ(arrow->opacity(), 255);
  at(0.35);  // down again between the two jumps
  EXPECT_NEAR(arrow->position().y, spot.y, 0.5f);
  at(0.7);
  EXPECT_TRUE(parked(arrow));
}

TEST_F(HandIndicationTest, RingPulsesFromItsOwnScaleThenParks) {
  ff::Sprite* ring = hints->ring();
  hints->Round1Indi1({300, 300}, 0.5f, 1);
  EXPECT_EQ(ring->position(), (ff::Vec2{300, 300}));
  at(0.4);
  EXPECT_EQ(ring->opacity(), 0);
  // Half a second after the 0.5 s delay the ring is at its largest; by 1.4 s it has shrunk below
  // its normal size.
  at(1.0);
  EXPECT_EQ(ring->opacity(), 255);
  EXPECT_NEAR(ring->scaleX(), 1.1f, 0.01f);
  at(1.4);
  EXPECT_NEAR(ring->scaleX(), 0.9f, 0.01f);
  at(1.5);
  EXPECT_TRUE(parked(ring));
}

// Each hide operation parks its sprite at once, mid-gesture or idle.
TEST_F(HandIndicationTest, HideOperationsActAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> start;
    std::function<void()> hide;
    ff::Sprite* sprite;
  };
  const std::vector<Case> cases = {
      {"hand", [&] { hints->Blink(kMid, 0, 0.0f, 1.0f, -1); }, [&] { hints->HideHand(); },
       hints->hand()},
      {"arrow", [&] { hints->ArrowHint(kMid, 0, 0.0f, 1.0f, -1); }, [&] { hints->HideArrow(); },
       hints->arrow()},
      {"ring", [&] { hints->Round1Indi1(kMid, 0.0f, -1); }, [&] { hints->HideRound1(); },
       hints->ring()},
  };
  // Runs on across the cases, since at() counts from the start of the test: the first case checks
  // at 0.75 and 1.25 s, the next at 2.0 and 2.5 s.
  double t = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide();  // nothing shown: nothing changes
    EXPECT_TRUE(parked(c.sprite));
    c.start();
    t += 0.75;
    at(t);
    EXPECT_GT(c.sprite->opacity(), 0);
    c.hide();
    EXPECT_TRUE(parked(c.sprite));
    // Waiting on after the hide would reveal an endless gesture that had survived it.
    t += 0.5;
    at(t);
    EXPECT_TRUE(parked(c.sprite));
  }
}

// Collects the layer's emitters in child order, which the test below takes as the order of the
// requests. The pointers are borrowed and hold only while the layer keeps its children.
std::vector<ff::ParticleEmitter*> emittersOf(ff::Node* layer) {
  std::vector<ff::ParticleEmitter*> out;
  for (const auto& child : layer->children()) {
    if (auto* e = dynamic_cast<ff::ParticleEmitter*>(child.get())) out.push_back(e);
  }
  return out;
}

TEST_F(HandIndicationTest, CelebrationStartsAtOnceAndBurstWaitsForItsDelay) {
  // The last argument chooses the effect: true gives the falling stars, false the tool burst, each
  // with its own sound.
  hints->Particle(winCentre(), 0.0f, true);
  hints->Particle({200, 200}, 0.5f, false);
  const auto emitters = emittersOf(hints);
  ASSERT_EQ(emitters.size(), 2u);
  EXPECT_EQ(emitters[0]->plist(), "fallingstar.plist");
  EXPECT_EQ(emitters[1]->plist(), "toolComplete.plist");

  at(ff::test::kFrame);
  EXPECT_EQ(emitters[0]->restarts(), 1u);
  EXPECT_EQ(emitters[1]->restarts(), 0u);
  EXPECT_THAT(sounds(), ElementsAre("ending particle.mp3"));
  // Both requests were made at time zero, so this is exactly the second one's delay.
  at(0.5);
  EXPECT_EQ(emitters[1]->restarts(), 1u);
  EXPECT_THAT(sounds(), ElementsAre("ending particle.mp3", "tool_particle.mp3"));
}

}  // namespace
}  // namespace overlay_test
