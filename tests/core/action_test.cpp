/*
 * Checks the timing and end values of node actions by running them on a real Director. A test
 * starts actions on a node in the running scene, moves time on with step, stepFrames or tick, then
 * reads the node's properties and its count of running actions. runAction only registers an
 * action; the first effect comes with the next tick, so a test must advance time before it expects
 * a change. A count of zero shows that an action has ended and been dropped, not merely reached
 * its last value.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

using test::kFrame;

class ActionTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = Scene::create();
    Director::shared().runWithScene(scene);
    // The node joins a scene that is already running, because actions on a node outside it don't
    // advance.
    node = scene->addChild(Node::create());
  }
  RefPtr<Scene> scene;
  // Not owning: the scene keeps the node alive, so the pointer is good only while the node is its
  // child.
  Node* node = nullptr;
};

// One row of the table: how to build an action, which property to read, and the values expected
// before the first tick, at 0.5 s and at 1 s.
struct PropertyCase {
  std::string name;
  // A factory and not a finished action, so that the action is built only when its case runs.
  std::function<IntervalPtr()> make;
  std::function<float(const Node&)> read;
  float start, half, end;
};

TEST_F(ActionTest, PropertyActionsStartUntouchedPassHalfwayAndLandExactly) {
  const std::vector<PropertyCase> cases = {
      {"moveTo",
       [] {
         return moveTo(1, {300, 0});
       },
       [](const Node& n) { return n.position().x; }, 100, 200, 300},
      {"moveBy",
       [] {
         return moveBy(1, {-50, 0});
       },
       [](const Node& n) { return n.position().x; }, 100, 75, 50},
      {"scaleTo", [] { return scaleTo(1, 3); }, [](const Node& n) { return n.scaleY(); }, 1, 2, 3},
      {"scaleTo xy", [] { return scaleTo(1, 2, 5); }, [](const Node& n) { return n.scaleY(); }, 1,
       3, 5},
      {"rotateTo is literal", [] { return rotateTo(1, 720); },
       [](const Node& n) { return n.rotation(); }, 0, 360, 720},
      {"rotateBy", [] { return rotateBy(1, -90); }, [](const Node& n) { return n.rotation(); }, 0,
       -45, -90},
      {"fadeTo", [] { return fadeTo(1, 55); },
       [](const Node& n) { return static_cast<float>(n.opacity()); }, 255, 155, 55},
      {"fadeOut", [] { return fadeOut(1); },
       [](const Node& n) { return static_cast<float>(n.opacity()); }, 255, 128, 0},
      {"jumpBy lands on the line",
       [] {
         return jumpBy(1, {0, 0}, 80, 2);
       },
       [](const Node& n) { return n.position().y; }, 0, 0, 0},
      {"jumpTo peaks mid-jump",
       [] {
         return jumpTo(1.0, {100, 0}, 80, 1);
       },
       [](const Node& n) { return n.position().y; }, 0, 80, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one node, so each property goes back to its start value first. From x 100,
    // for example, moveBy -50 must pass 75 and end at 50.
    node->setPosition(100, 0);
    node->setScale(1);
    node->setRotation(0);
    node->setOpacity(255);
    node->runAction(c.make());
    EXPECT_FLOAT_EQ(c.read(*node), c.start) << "changed before the first tick";
    step(0.5);
    // Halfway through fadeOut the exact value is 127.5. The tolerance accepts 128 but not 127, so
    // the opacity has to round up. jumpBy with two jumps is back on the ground here, while the
    // single jump of jumpTo is at its peak of 80.
    EXPECT_NEAR(c.read(*node), c.half, 0.5f);
    step(0.5);
    // The end must be met without rounding error, whatever the steps in between added up to.
    EXPECT_FLOAT_EQ(c.read(*node), c.end);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
  }
}

TEST_F(ActionTest, EasingsKeepTheirEndsAndShowTheirShape) {
  struct EaseCase {
    std::string name;
    std::function<IntervalPtr(IntervalPtr)> ease;
    // The move covers 100 units, so the number is also the eased progress in percent: easeIn at
    // rate 2 gives 0.3 * 0.3 = 0.09, so 9.
    float at30;  // position after 0.3 s of a 1 s move from 0 to 100
  };
  const std::vector<EaseCase> cases = {
      {"backIn dips below the start", easeBackIn, -8.0f},
      {"backOut", easeBackOut, 90.7f},
      {"backInOut", easeBackInOut, -7.9f},
      {"bounceIn", easeBounceIn, 6.9f},
      {"bounceOut", easeBounceOut, 68.1f},
      {"bounceInOut", easeBounceInOut, 4.5f},
      {"easeIn rate 2", [](IntervalPtr a) { return easeIn(std::move(a), 2); }, 9.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    node->setPosition(0, 0);
    node->runAction(c.ease(moveTo(1, {100, 0})));
    step(0.3);
    EXPECT_NEAR(node->position().x, c.at30, 0.5f);
    step(0.7);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
  }
  // The back overshoot really passes the end before settling.
  node->setPosition(0, 0);
  node->runAction(easeBackOut(moveTo(1, {100, 0})));
  // The table only looks at 0.3 s, where backOut is at 90.7 and not yet past the end. At 0.7 s it
  // stands near 108, the mirror image of backIn's -8.
  step(0.7);
  EXPECT_GT(node->position().x, 100);
}

TEST_F(ActionTest, DelayThenCallFiresOnTheTickWhereTwoSecondsHavePassed) {
  int fired = 0;
  double firedAt = -1;
  node->runAction(sequence(delay(2.0), call([&] {
                             ++fired;
                             firedAt = Director::shared().time();
                           })));
  // 119 frames of a sixtieth are just short of 2 s and the 120th reaches it. The call must run in
  // that same tick, not one frame later.
  stepFrames(119);
  EXPECT_EQ(fired, 0);
  stepFrames(1);
  EXPECT_EQ(fired, 1);
  EXPECT_DOUBLE_EQ(firedAt, 2.0);
}

TEST_F(ActionTest, SequenceHandsLeftoverTimeToTheNextChildOnUnevenSteps) {
  node->setPosition(0, 0);
  std::vector<double> calls;
  node->runAction(sequence(moveBy(0.5, {100, 0}),
                           call([&] { calls.push_back(node->position().x); }),
                           moveBy(0.5, {100, 0})));
  // tick is called directly because step goes in even frames, and these tests need steps that end
  // in the middle of a child.
  Director& d = Director::shared();
  d.tick(0.3);
  EXPECT_FLOAT_EQ(node->position().x, 60);
  d.tick(0.3);  // 0.2 s finishes the first move, 0.1 s goes into the second
  ASSERT_EQ(calls.size(), 1u);
  // The call sees 100, not 120: it runs after the first move has landed and before the leftover
  // time moves the node on.
  EXPECT_FLOAT_EQ(calls[0], 100);
  EXPECT_FLOAT_EQ(node->position().x, 120);
  // The steps add up to 1.15 s for a 1 s sequence; the extra 0.15 s must not carry the node beyond
  // 200.
  d.tick(0.55);  // past the end: lands exactly
  EXPECT_FLOAT_EQ(node->position().x, 200);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ZeroLengthActionsTakeEffectWithinTheFirstStep) {
  node->setVisible(true);
  node->runAction(sequence(hide(), place({7, 8}), moveTo(0, {9, 9}), delay(0), scaleTo(0, 2)));
  // Still visible, since even an instant action waits for a tick.
  EXPECT_TRUE(node->isVisible());
  stepFrames(1);
  EXPECT_FALSE(node->isVisible());
  // The children ran in order within one frame: place put the node at (7, 8), then the zero-length
  // move took it to (9, 9).
  EXPECT_EQ(node->position(), Vec2(9, 9));
  EXPECT_FLOAT_EQ(node->scaleX(), 2);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnRunsSideBySideAndEndsWithItsLongestChild) {
  node->setPosition(0, 0);
  int done = 0;
  node->runAction(sequence(spawn(moveTo(0.5, {50, 0}), scaleTo(1.0, 2)), call([&] { ++done; })));
  step(0.5);
  EXPECT_FLOAT_EQ(node->position().x, 50);
  EXPECT_NEAR(node->scaleX(), 1.5f, 1e-4f);
  // The move is finished but the scale is not, so the spawn still holds back the call that follows
  // it.
  EXPECT_EQ(done, 0);
  step(0.5);
  EXPECT_FLOAT_EQ(node->scaleX(), 2);
  EXPECT_EQ(done, 1);
}

TEST_F(ActionTest, RepeatCountsAreRealUnsignedCounts) {
  int twice = 0, huge = 0, forever = 0;
  Node* a = scene->addChild(Node::create());
  Node* b = scene->addChild(Node::create());
  Node* c = scene->addChild(Node::create());
  a->runAction(repeat(sequence(delay(0.1), call([&] { ++twice; })), 2));
  // The largest 32-bit unsigned count. Read as a signed number it would be -1, and the repeat
  // could end at once.
  b->runAction(repeat(sequence(delay(0.1), call([&] { ++huge; })), 4294967295u));
  c->runAction(repeatForever(sequence(delay(0.25), call([&] { ++forever; }))));
  step(1.0);
  EXPECT_EQ(twice, 2);
  EXPECT_EQ(a->numberOfRunningActions(), 0u);
  // 1.0 s holds ten rounds of 0.1 s, so no round may lose time to the next.
  EXPECT_EQ(huge, 10);
  EXPECT_EQ(b->numberOfRunningActions(), 1u);
  EXPECT_EQ(forever, 4);
  EXPECT_EQ(c->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ASequenceMayEndInAnEndlessBob) {
  node->setPosition(0, 0);
  int bobs = 0;
  node->runAction(
      sequence(moveTo(0.5, {70, 0}), repeatForever(sequence(delay(0.25), call([&] { ++bobs; })))));
  step(0.5);
  EXPECT_FLOAT_EQ(node->position().x, 70);
  // The bob's first 0.25 s begins only when the move ends, so nothing has been counted yet.
  EXPECT_EQ(bobs, 0);
  step(1.0);
  EXPECT_EQ(bobs, 4);
  // The sequence never finishes because its last child doesn't; it ends only when stopped or when
  // its node goes.
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, JellyPulseRepeatsAndReturnsToTheOriginalScale) {
  node->setScale(1.0f);
  node->runAction(repeat(sequence(scaleTo(0.3, 1.1f, 0.9f), scaleTo(0.3, 1.0f, 1.0f)), 3));
  step(0.3);
  EXPECT_FLOAT_EQ(node->scaleX(), 1.1f);
  EXPECT_FLOAT_EQ(node->scaleY(), 0.9f);
  // Three pulses of 0.6 s take 1.8 s, and 0.3 s has passed already. scaleTo aims at fixed values,
  // so repeating it doesn't build up drift.
  step(1.5);
  EXPECT_FLOAT_EQ(node->scaleX(), 1.0f);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StoppingByTagByPointerAndAllEndsActionsWithoutTheirCalls) {
  int calls = 0;
  Action* tagged = node->runAction(sequence(delay(1), call([&] { ++calls; })));
  tagged->setTag(7);
  Action* other = node->runAction(sequence(delay(1), call([&] { ++calls; })));
  node->runAction(sequence(delay(1), call([&] { ++calls; })));
  EXPECT_EQ(node->numberOfRunningActions(), 3u);
  EXPECT_EQ(node->getActionByTag(7), tagged);
  node->stopActionByTag(7);
  node->stopAction(other);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  node->stopAllActions();
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  // Runs well past the 1 s delays, so a call that survived its stop would show in the count.
  step(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, RemovingTheNodeFromItsOwnCallEndsTheRestOfTheSequence) {
  int after = 0;
  // The node leaves the scene while its own sequence is being run, so the runner must drop the
  // rest and not go on to the next child.
  node->runAction(
      sequence(delay(0.5), call([&] { node->removeFromParent(); }), call([&] { ++after; })));
  Node* other = scene->addChild(Node::create());
  // The same for an endless action: removing its node is what ends it, at 0.1 s, before the first
  // node goes at 0.5 s.
  other->runAction(repeatForever(sequence(delay(0.1), call([&] { other->removeFromParent(); }))));
  step(1.0);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(scene->children().empty());
}

TEST_F(ActionTest, FrameAnimationShowsEachPictureForItsTime) {
  auto s = Sprite::create();
  scene->addChild(s);
  s->runAction(animate({"a.png", "b.png", "c.png"}, 0.2));
  // One extra frame puts the later checks just past each change, at about 0.217 and 0.417 s, and
  // not right on it.
  stepFrames(1);
  EXPECT_EQ(s->pictureName(), "a.png");
  step(0.2);
  EXPECT_EQ(s->pictureName(), "b.png");
  step(0.2);
  EXPECT_EQ(s->pictureName(), "c.png");
  step(1.0);
  // The last picture stays when the animation ends; the first doesn't come back.
  EXPECT_EQ(s->pictureName(), "c.png");
  EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
  auto loose = Node::create();
  loose->runAction(moveTo(0.5, {100, 0}));
  // Time spent outside the scene is not saved up: after entering, the move still needs its full
  // 0.5 s.
  step(1.0);
  EXPECT_FLOAT_EQ(loose->position().x, 0);
  scene->addChild(loose);
  step(0.5);
  EXPECT_FLOAT_EQ(loose->position().x, 100);
}

}  // namespace
}  // namespace ff
