/*
 * Drives the shared Director on a stepped clock and checks how it runs, replaces, pushes and pops
 * scenes, fades between them and orders its frame work. Scene changes after the first are requests
 * carried out at the next tick, so the tests ask, step one frame and then look. Small screens with
 * a one-second timer, and sometimes a flag set on destruction, show whether a scene was running,
 * paused or gone, and the recorded events show how each scene came up.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

using test::kFrame;

// A screen that records what happens to it.
struct Screen {
  // The scene owns the layer, so the plain layer pointer is good only while the scene lives. A
  // test that clears this reference leaves the scene to the Director.
  RefPtr<Scene> scene;
  Layer* layer = nullptr;
  int timerFired = 0;
  double enteredAt = -1;
};

// Tells a test when a scene's tree is really destroyed, not just taken off the screen. The flag
// must outlive the node.
class DestroyFlag : public Node {
 public:
  explicit DestroyFlag(bool* flag) : flag_(flag) {}
  ~DestroyFlag() override { *flag_ = true; }

 private:
  bool* flag_;
};

class DirectorTest : public test::EngineTest {
 protected:
  // The screen is held by unique_ptr so that its address stays fixed for the timer callback, which
  // keeps a plain pointer to it. It must therefore outlive any tick in which its scene can still
  // run.
  std::unique_ptr<Screen> makeScreen(const std::string& name, bool* destroyed = nullptr) {
    auto s = std::make_unique<Screen>();
    s->scene = Scene::create();
    s->layer = s->scene->addChild(Layer::create());
    // Scene events report this name, although it is set on the layer and not on the scene.
    s->layer->setName(name);
    if (destroyed) s->layer->addChild(RefPtr<Node>(new DestroyFlag(destroyed)));
    Screen* raw = s.get();
    s->layer->scheduleOnce([raw] { ++raw->timerFired; }, 1.0, "timer");
    return s;
  }
  // Draws one frame and returns the quads it drew.
  std::vector<NullRenderer::DrawnQuad> drawnQuads() {
    // The Director takes ownership of the renderer; the plain pointer kept here serves to read the
    // quads after drawing. They are returned as a copy, so a later renderer change does not affect
    // them.
    auto r = std::make_unique<NullRenderer>();
    r->setRecording(true);
    NullRenderer* rec = r.get();
    Director::shared().setRenderer(std::move(r));
    Director::shared().drawFrame();
    return rec->quads();
  }
  Director& d = Director::shared();
};

TEST_F(DirectorTest, EngineTimeOfSixtiethStepsIsExact) {
  stepFrames(120);
  // Compared exactly on purpose: 120 steps of a sixtieth must give 2.0 without the drift of
  // repeated addition. The odd step and 60 more frames then give 2.0 + 0.25 + 1.0 = 3.25.
  EXPECT_EQ(d.time(), 2.0);
  d.tick(0.25);
  stepFrames(60);
  EXPECT_EQ(d.time(), 3.25);
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextTickAndEndsTheOldScene) {
  bool oldGone = false;
  auto a = makeScreen("Splash_Screen", &oldGone);
  auto b = makeScreen("loadingScreen");
  d.runWithScene(a->scene);
  EXPECT_EQ(d.runningScene(), a->scene.get());
  // Kept for comparing addresses until the next tick; after that the old scene is gone and the
  // pointer must not be followed.
  Scene* oldScene = a->scene.get();
  // Gives up the test's own reference, so that the destroy flag depends on when the Director lets
  // go.
  a->scene = nullptr;
  step(0.5);
  d.replaceScene(b->scene);
  EXPECT_EQ(d.runningScene(), oldScene) << "the asking handler finishes on the old scene";
  stepFrames(1);
  EXPECT_EQ(d.runningScene(), b->scene.get());
  EXPECT_TRUE(oldGone);
  EXPECT_EQ(a->timerFired, 0);
  const auto scenes = events.named("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0]["name"], "Splash_Screen");
  EXPECT_EQ(scenes[0]["via"], "run");
  EXPECT_EQ(scenes[1]["name"], "loadingScreen");
  EXPECT_EQ(scenes[1]["via"], "replace");
  // The new scene's timer counts from the moment it entered.
  step(1.0 - 2 * kFrame);
  // The tick in which the scene entered counts as its first frame: 1 + 58 frames are still short
  // of one second, and the 60th fires the timer.
  EXPECT_EQ(b->timerFired, 0);
  stepFrames(1);
  EXPECT_EQ(b->timerFired, 1);
}

TEST_F(DirectorTest, FadeRunsBothScenesHoldsInputAndEndsTheOldOneAtTheEnd) {
  bool oldGone = false;
  auto a = makeScreen("Main_Screen", &oldGone);
  auto b = makeScreen("Level_Screen");
  int oldSceneMidFade = 0;
  // Due in the middle of the one-second fade, so it can fire only if the outgoing scene is still
  // updated.
  a->layer->scheduleOnce([&] { ++oldSceneMidFade; }, 0.5, "mid");
  d.runWithScene(a->scene);
  a->scene = nullptr;
  d.replaceScene(b->scene, Transition::fade(1.0));
  stepFrames(1);
  EXPECT_TRUE(d.isTransitioning());
  // The incoming scene is already the running one from the first tick of the fade, while the old
  // one is still alive.
  EXPECT_EQ(d.runningScene(), b->scene.get());
  EXPECT_TRUE(b->scene->isRunning());
  const auto scene = events.named("scene").back();
  EXPECT_EQ(scene["via"], "fade");
  EXPECT_DOUBLE_EQ(scene["duration"].get<double>(), 1.0);

  step(1.0 - 2 * kFrame);
  // One frame and then 58 make 59 of the 60 frames; the next one ends the fade and releases the
  // old scene.
  EXPECT_TRUE(d.isTransitioning());
  EXPECT_FALSE(oldGone);
  stepFrames(1);
  EXPECT_FALSE(d.isTransitioning());
  EXPECT_TRUE(oldGone);
  EXPECT_EQ(b->timerFired, 1) << "timers started with the transition";
  EXPECT_EQ(oldSceneMidFade, 1) << "the old scene kept running during the fade";
}

TEST_F(DirectorTest, FadeDrawsThroughBlackAndCrossFadeBlendsTheNewSceneIn) {
  // An opaque white picture gives each scene exactly one quad, so a second quad must come from the
  // transition.
  auto picture = [](Layer* l) {
    Image img{2, 2, std::vector<uint8_t>(16, 255)};
    l->addChild(Sprite::createWithTexture(Texture::fromImage(img)));
  };
  struct Case {
    Transition transition;
    double at;
    size_t quads;
    uint8_t lastAlpha;
  };
  // A fade spends its first half darkening and its second half clearing: at 0.25 s of 1.0 the
  // black is at 0.25 / 0.5, half of 255 or about 128. A cross fade runs over the whole length, so
  // 0.25 gives about 64.
  const std::vector<Case> cases = {
      {Transition::fade(1.0), 0.25, 2, 128},      // old scene, black at half strength
      {Transition::fade(1.0), 0.75, 2, 128},      // new scene, black fading away
      {Transition::crossFade(1.0), 0.25, 2, 64},  // old scene, new one at a quarter
  };
  for (const auto& c : cases) {
    // The case before left its scenes with the shared Director, so each case starts from a reset
    // one.
    d.reset();
    auto a = makeScreen("A");
    auto b = makeScreen("B");
    picture(a->layer);
    picture(b->layer);
    d.runWithScene(a->scene);
    d.replaceScene(b->scene, c.transition);
    stepFrames(1);
    // The frame that began the transition already used one step of its time.
    step(c.at - kFrame);
    const auto quads = drawnQuads();
    ASSERT_EQ(quads.size(), c.quads);
    EXPECT_NEAR(quads.back().quad.tl.color.a, c.lastAlpha, 2);
    EXPECT_EQ(quads.front().quad.tl.color.a, 255);
  }
}

TEST_F(DirectorTest, ZeroLengthTransitionSwapsAtOnce) {
  bool oldGone = false;
  auto a = makeScreen("A", &oldGone);
  auto b = makeScreen("B");
  d.runWithScene(a->scene);
  a->scene = nullptr;
  // A length of zero has no middle: the tick that carries out the request also ends the old scene.
  d.replaceScene(b->scene, Transition::fade(0));
  stepFrames(1);
  EXPECT_FALSE(d.isTransitioning());
  EXPECT_TRUE(oldGone);
  EXPECT_EQ(d.runningScene(), b->scene.get());
}

TEST_F(DirectorTest, PushPausesTheSceneUnderneathAndPopResumesIt) {
  auto card = makeScreen("Christmas_CardView");
  auto tint = makeScreen("Christmas_Card_Tintora");
  card->layer->setPosition(0, 0);
  card->layer->runAction(moveTo(1.0, {100, 0}));
  d.runWithScene(card->scene);
  step(0.5);
  d.pushScene(tint->scene);
  stepFrames(1);
  EXPECT_EQ(d.runningScene(), tint->scene.get());
  EXPECT_TRUE(card->layer->isPaused());
  // Read after the push has taken effect, so the check covers just the time spent underneath.
  const float x = card->layer->position().x;
  step(3.0);
  EXPECT_FLOAT_EQ(card->layer->position().x, x);
  EXPECT_EQ(card->timerFired, 0);
  EXPECT_EQ(tint->timerFired, 1);

  d.popScene();
  stepFrames(1);
  EXPECT_EQ(d.runningScene(), card->scene.get());
  EXPECT_FALSE(tint->scene->isRunning());
  // Half a second of the move and of the timer was used up before the push, so the other half
  // finishes both; the three seconds underneath do not count.
  step(0.5);
  EXPECT_FLOAT_EQ(card->layer->position().x, 100);
  EXPECT_EQ(card->timerFired, 1);
  const auto scenes = events.named("scene");
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[1]["via"], "push");
  EXPECT_EQ(scenes[2]["via"], "pop");
  // A pop reports the scene that comes back, not the one that leaves.
  EXPECT_EQ(scenes[2]["name"], "Christmas_CardView");
}

TEST_F(DirectorTest, ASaveQueuedBeforeAPopIsOnDiskWhenTheSceneUnderneathUpdates) {
  auto card = makeScreen("Christmas_CardView");
  auto tint = makeScreen("Christmas_Card_Tintora");
  const std::string path = writableDir() + "ScreenShot2.png";
  std::vector<bool> seenByCard;
  card->layer->schedule([&](double) { seenByCard.push_back(files().exists(path)); }, "poll");
  d.runWithScene(card->scene);
  d.pushScene(tint->scene);
  stepFrames(2);
  // Forgets the polls made before the push took effect, so that what follows was seen after the
  // pop.
  seenByCard.clear();
  // The colouring screen's done handler: save the canvas, then go back.
  d.queueFrameWork([&](Renderer&) {
    EXPECT_EQ(d.runningScene(), tint->scene.get()) << "saved while its scene is still shown";
    std::ofstream(path) << "png";
  });
  // Queued after the save, and the tick below comes without a draw: the Director must finish
  // pending frame work before it swaps scenes, or the card would look for a file not yet written.
  d.popScene();
  d.tick(kFrame);  // a host that ticks before it draws
  // One entry means that the uncovered scene updates in the very tick of the pop.
  ASSERT_EQ(seenByCard.size(), 1u);
  EXPECT_TRUE(seenByCard[0]);
}

TEST_F(DirectorTest, StoppedAnimationFreezesEverythingUntilRestarted) {
  auto a = makeScreen("A");
  d.runWithScene(a->scene);
  step(0.5);
  d.stopAnimation();
  step(5.0);
  EXPECT_DOUBLE_EQ(d.time(), 0.5);
  EXPECT_EQ(a->timerFired, 0);
  d.startAnimation();
  // The timer had half its second left, and the five stopped seconds took nothing from it.
  step(0.5);
  EXPECT_EQ(a->timerFired, 1);
}

TEST_F(DirectorTest, FrameWorkRunsAfterTheSceneIsDrawnOnTheNextFrame) {
  auto a = makeScreen("A");
  Image img{1, 1, std::vector<uint8_t>(4, 255)};
  a->layer->addChild(Sprite::createWithTexture(Texture::fromImage(img)));
  d.runWithScene(a->scene);
  auto r = std::make_unique<NullRenderer>();
  r->setRecording(true);
  NullRenderer* rec = r.get();
  d.setRenderer(std::move(r));
  // A starting value that no drawing here gives, so a callback that did not run cannot pass for
  // one that saw a single quad.
  size_t quadsSeen = 99;
  d.queueFrameWork([&](Renderer&) { quadsSeen = rec->quads().size(); });
  EXPECT_TRUE(d.needsDraw());
  stepFrames(1);  // the fixture draws because work is queued
  EXPECT_EQ(quadsSeen, 1u);
  EXPECT_FALSE(d.needsDraw());
}

}  // namespace
}  // namespace ff
