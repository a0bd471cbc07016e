// How touches and key releases reach the listeners of the running scene.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/node.h"
#include "tests/input/input_fixture.h"

namespace ff::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sends simulated touches and key presses through the director's dispatcher and checks which
// listeners hear them and in what order. The helpers add listeners owned by scene nodes, and each
// callback appends one "name:event" entry to a shared journal, which a test then compares as a
// whole. The journal grows through a test, so a test with several phases either clears it between
// them or lists the earlier entries again. The tests cover draw order, claiming and swallowing,
// paused, removed and covered owners, the global switch, cancelling, and the silence around scene
// changes.
class DispatcherTest : public InputTest {
 protected:
  // A listener on `owner` that writes "<name>:<phase>" into the journal and
  // claims when `claims` is true.
  TouchListener* listen(Node* owner, const std::string& name, bool claims = true,
                        bool swallows = false) {
    auto l = TouchListener::create();
    l->setSwallowTouches(swallows);
    // The name and the claim flag are captured by value, because both parameters are gone by the
    // time a touch arrives.
    l->onBegan = [this, name, claims](Touch&) {
      journal.push_back(name + ":began");
      return claims;
    };
    l->onMoved = [this, name](Touch&) { journal.push_back(name + ":moved"); };
    l->onEnded = [this, name](Touch&) { journal.push_back(name + ":ended"); };
    l->onCancelled = [this, name](Touch&) { journal.push_back(name + ":cancelled"); };
    Director::shared().dispatcher().addTouchListener(l, owner);
    // The local handle ends here, so the plain pointer is good only while the dispatcher still
    // holds the listener.
    return l.get();
  }

  // Only the release is recorded, so one key press gives one entry per listener that hears it. The
  // key is written as its number: the back key and Escape both show as key6, Enter as key35.
  KeyListener* listenKeys(Node* owner, const std::string& name) {
    auto l = KeyListener::create();
    l->onReleased = [this, name](KeyCode k) {
      journal.push_back(name + ":key" + std::to_string(static_cast<int>(k)));
    };
    Director::shared().dispatcher().addKeyListener(l, owner);
    return l.get();
  }

  // One finger's whole touch: a claimer adds three entries (began, moved, ended), a decliner only
  // began.
  static void press() {
    touchDown({100, 100});
    touchMove({120, 100});
    touchUp({120, 100});
  }

  std::vector<std::string> journal;
};

TEST_F(DispatcherTest, TopMostDrawnNodeIsAskedFirst) {
  // Draw order: under (z -1 child of a), a, over (z 0 child of a), b, top (z 2, added first).
  Node* top = layer->addChild(Node::create(), 2);
  Node* a = layer->addChild(Node::create());
  Node* b = layer->addChild(Node::create());
  Node* under = a->addChild(Node::create(), -1);
  Node* over = a->addChild(Node::create());
  for (auto [node, name] :
       {std::pair{under, "under"}, {a, "a"}, {over, "over"}, {b, "b"}, {top, "top"}}) {
    // Nobody claims or swallows, so the touch goes on down to the last listener and the journal
    // shows the full order of asking.
    listen(node, name, false);
  }
  // Added last on purpose: plain order of adding would put "under" first, and its reverse would
  // put "b2" first, so neither can pass for draw order.
  listen(b, "b2", false);  // a second listener of b comes after b's first
  touchDown({1, 1});
  EXPECT_THAT(journal, ElementsAre("top:began", "b:began", "b2:began", "over:began", "a:began",
                                   "under:began"));
}

TEST_F(DispatcherTest, OnlyClaimersHearTheRestOfTheTouch) {
  Node* upper = layer->addChild(Node::create(), 1);
  listen(upper, "declines", false);
  // The layer is drawn before its child, so it is asked second; it gets the touch because the
  // child declined it.
  listen(layer, "layer");
  press();
  EXPECT_THAT(journal, ElementsAre("declines:began", "layer:began", "layer:moved", "layer:ended"));
}

TEST_F(DispatcherTest, SwallowingClaimHidesTheTouchFromLowerListeners) {
  Node* button = layer->addChild(Node::create(), 1);
  listen(button, "button", true, true);
  listen(layer, "layer");
  press();
  // The layer has no entry at all: a swallowed touch is not even offered to it as began.
  EXPECT_THAT(journal, ElementsAre("button:began", "button:moved", "button:ended"));
}

TEST_F(DispatcherTest, ClaimWithoutSwallowLetsLowerListenersClaimToo) {
  Node* overlay = layer->addChild(Node::create(), 1);
  listen(overlay, "overlay");
  listen(layer, "layer");
  press();
  // Each phase goes to both claimers, upper one first, before the next phase starts.
  EXPECT_THAT(journal, ElementsAre("overlay:began", "layer:began", "overlay:moved", "layer:moved",
                                   "overlay:ended", "layer:ended"));
}

TEST_F(DispatcherTest, PausedDetachedAndCoveredOwnersHearNothing) {
  Node* paused = layer->addChild(Node::create());
  paused->pause();
  listen(paused, "paused");
  // No parent holds this node, so the handle keeps it alive while its listener is registered.
  RefPtr<Node> detached = Node::create();
  listen(detached.get(), "detached");
  // No key is pressed in the first half; this listener is there to show later that a covered scene
  // misses the back key too.
  listenKeys(layer, "below");
  listen(layer, "below");
  press();
  EXPECT_THAT(journal, ElementsAre("below:began", "below:moved", "below:ended"));

  journal.clear();
  auto cover = Scene::create();
  Node* coverLayer = cover->addChild(Layer::create());
  listen(coverLayer, "cover");
  Director::shared().pushScene(cover);
  // One frame is enough here: the cover is expected to hear touches straight after a push, while
  // the pop below has to wait out the guard.
  stepFrames(1);
  press();
  pressBack();
  EXPECT_THAT(journal, ElementsAre("cover:began", "cover:moved", "cover:ended"));

  journal.clear();
  paused->removeFromParent();
  Director::shared().popScene();
  step(EventDispatcher::kSceneChangeGuard);  // touches right after a pop reach nothing
  press();
  // The layer's listener was not added again: being covered only silenced it.
  EXPECT_THAT(journal, ElementsAre("below:began", "below:moved", "below:ended"));
}

TEST_F(DispatcherTest, SwitchedOffNothingArrivesAndTheSwitchOutlivesTheScene) {
  auto& dispatcher = Director::shared().dispatcher();
  listen(layer, "old");
  dispatcher.setEnabled(false);
  press();
  pressBack();
  EXPECT_THAT(journal, IsEmpty());

  auto next = Scene::create();
  Node* nextLayer = next->addChild(Layer::create());
  listen(nextLayer, "next");
  listenKeys(nextLayer, "next");
  Director::shared().replaceScene(next);
  // Waiting out the guard while still switched off leaves the switch as the only reason for the
  // silence that follows.
  step(EventDispatcher::kSceneChangeGuard);  // touches right after a change reach nothing
  EXPECT_FALSE(dispatcher.isEnabled());
  press();
  pressBack();
  EXPECT_THAT(journal, IsEmpty());

  dispatcher.setEnabled(true);
  press();
  pressBack();
  // The listeners added while input was off work once it is on, and "old" went with its scene.
  EXPECT_THAT(journal, ElementsAre("next:began", "next:moved", "next:ended", "next:key6"));
}

TEST_F(DispatcherTest, LiftWhileSwitchedOffIsLostButTheNextTouchWorks) {
  auto& dispatcher = Director::shared().dispatcher();
  listen(layer, "layer");
  touchDown({100, 100});
  dispatcher.setEnabled(false);
  touchMove({110, 100});
  touchUp({110, 100});
  dispatcher.setEnabled(true);
  touchMove({120, 100});  // that finger is gone
  // The claimer hears neither ended nor cancelled for the lost finger, so its next entry is a
  // second began with no end between.
  EXPECT_THAT(journal, ElementsAre("layer:began"));
  press();
  EXPECT_THAT(journal, ElementsAre("layer:began", "layer:began", "layer:moved", "layer:ended"));
}

TEST_F(DispatcherTest, NothingArrivesDuringASceneTransition) {
  auto next = Scene::create();
  Node* nextLayer = next->addChild(Layer::create());
  listen(nextLayer, "next");
  listenKeys(nextLayer, "next");
  Director::shared().replaceScene(next, Transition::fade(1.0));
  stepFrames(1);
  // Proves that the fade is still running; otherwise the empty journal would say nothing about
  // transitions.
  ASSERT_TRUE(Director::shared().isTransitioning());
  press();
  pressBack();
  EXPECT_THAT(journal, IsEmpty());
  step(1.1);
  ASSERT_FALSE(Director::shared().isTransitioning());
  // A key is enough to show that input is back; touches also have the guard after a scene change
  // to wait for.
  pressBack();
  EXPECT_THAT(journal, ElementsAre("next:key6"));
}

TEST_F(DispatcherTest, BackKeyReachesEveryEnabledLayerListener) {
  Node* overlay = layer->addChild(Layer::create(), 10);
  listenKeys(layer, "game");
  KeyListener* muted = listenKeys(overlay, "overlay");
  muted->setEnabled(false);
  pressBack();
  pressKey(KeyCode::Escape);
  muted->setEnabled(true);
  pressKey(KeyCode::Enter);
  // Back and Escape reach only the game while the overlay is muted. Enter then reaches both,
  // overlay first, since neither swallows.
  EXPECT_THAT(journal, ElementsAre("game:key6", "game:key6", "overlay:key35", "game:key35"));
}

TEST_F(DispatcherTest, SwallowingKeyListenerKeepsTheKeyFromTheListenersBelowIt) {
  struct Case {
    bool swallows;
    bool enabled;
    std::vector<std::string> heard;
  };
  // A switched-off listener holds nothing back even when it swallows, so the second case leaves
  // the key to the game alone.
  for (const Case& c : {Case{true, true, {"popup:key6"}}, Case{true, false, {"game:key6"}},
                        Case{false, true, {"popup:key6", "game:key6"}}}) {
    SCOPED_TRACE(testing::Message() << "swallows " << c.swallows << ", enabled " << c.enabled);
    RefPtr<Node> popup = Layer::create();
    layer->addChild(popup.get(), 10);
    listenKeys(layer, "game");
    KeyListener* top = listenKeys(popup.get(), "popup");
    top->setSwallowKeys(c.swallows);
    top->setEnabled(c.enabled);
    pressBack();
    EXPECT_EQ(journal, c.heard);
    // The layer outlives each round, so the popup, the layer's listener and the journal are
    // cleared by hand; otherwise the next case would hear "game" twice.
    popup->removeFromParent();
    Director::shared().dispatcher().removeListenersFor(layer);
    journal.clear();
  }
}

TEST_F(DispatcherTest, TouchCarriesViewAndDesignLocations) {
  struct Case {
    Size frame;
    Vec2 view;
    Vec2 design;
  };
  // View y runs down from the top, design y up from the bottom of a 1024 x 768 area. On the 800 x
  // 600 frame the scale is 1.28, so view (400, 150) becomes x 400 * 1.28 = 512 and y 768 - 150 *
  // 1.28 = 576.
  for (const Case& c :
       {Case{{1024, 768}, {0, 0}, {0, 768}}, Case{{2048, 1536}, {200, 1336}, {100, 100}},
        Case{{800, 600}, {400, 150}, {512, 576}}}) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    Director::shared().setFrameSize(c.frame);
    std::vector<Touch> seen;
    auto l = TouchListener::create();
    l->onBegan = [&seen](Touch& t) {
      seen.push_back(t);
      return true;
    };
    l->onMoved = [&seen](Touch& t) { seen.push_back(t); };
    Director::shared().dispatcher().addTouchListener(l, layer);
    auto& d = Director::shared().dispatcher();
    d.touchDown(3, c.view);
    d.touchMove(3, c.view + Vec2{8, 0});
    d.touchUp(3, c.view);
    // The callbacks refer to the local list, so the listener goes before the list does, and before
    // the assertion that could leave the test early.
    Director::shared().dispatcher().removeTouchListener(l.get());
    // Two entries, began and moved: the lift is sent too, but no callback records it.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id(), 3);
    EXPECT_EQ(seen[0].locationInView(), c.view);
    EXPECT_NEAR(seen[0].location().x, c.design.x, 1e-3);
    EXPECT_NEAR(seen[0].location().y, c.design.y, 1e-3);
    EXPECT_EQ(seen[1].previousLocationInView(), c.view);
    EXPECT_EQ(seen[1].previousLocation(), seen[0].location());
    // Eight view units are 4 design units on the 2048 frame and 10.24 on the 800 one.
    EXPECT_NEAR(seen[1].location().x - seen[0].location().x, 8 * 1024 / c.frame.width, 1e-3);
  }
}

TEST_F(DispatcherTest, ListenerOwnerRemovedDuringATouchIsForgotten) {
  RefPtr<Node> doomed = Node::create();
  layer->addChild(doomed.get(), 1);
  listen(doomed.get(), "doomed");
  auto remover = TouchListener::create();
  remover->onBegan = [](Touch&) { return true; };
  // Drops the node from inside the delivery of the move, while the dispatcher is still working
  // through that touch's claimers.
  remover->onMoved = [&doomed](Touch&) { doomed = nullptr; };
  Director::shared().dispatcher().addTouchListener(remover, layer);
  // The last reference goes while the touch is held: the node's listener
  // must not be called afterwards.
  touchDown({5, 5});
  // From here only the test's handle keeps the node; being out of the scene already costs its
  // listener the coming move.
  layer->removeChild(doomed.get());
  touchMove({6, 5});
  touchUp({6, 5});
  EXPECT_THAT(journal, ElementsAre("doomed:began"));
}

// A popup opening over a drag takes the fingers away: each claimer hears the
// cancel once, and the rest of those fingers reaches nobody.
TEST_F(DispatcherTest, CancellingTakesEveryFingerInProgressAway) {
  Node* a = layer->addChild(Node::create());
  listen(layer, "layer");
  // Asked first for each finger but declining, so it hears no cancel.
  listen(a, "a", false);
  touchDown({100, 100}, 1);
  touchDown({200, 100}, 2);
  // The layer claimed two fingers and so hears two cancels, one for each.
  Director::shared().dispatcher().cancelTouches();
  touchMove({110, 100}, 1);
  touchUp({110, 100}, 1);
  touchUp({200, 100}, 2);
  EXPECT_THAT(journal, ElementsAre("a:began", "layer:began", "a:began", "layer:began",
                                   "layer:cancelled", "layer:cancelled"));
  journal.clear();
  press();
  EXPECT_THAT(journal, ElementsAre("a:began", "layer:began", "layer:moved", "layer:ended"));
}

// After a scene change the finger that caused it and the touches of the next
// 0.3 s reach nothing on the new scene; later touches do.
TEST_F(DispatcherTest, TouchesRightAfterASceneChangeReachNothing) {
  listen(layer, "old");
  touchDown({100, 100});  // the tap that leaves
  auto next = Scene::create();
  listen(next->addChild(Layer::create()), "next");
  Director::shared().replaceScene(next);
  stepFrames(1);
  // The old listener claimed this finger, yet hears no move, end or cancel once its scene is
  // replaced.
  touchMove({110, 100});
  touchUp({110, 100});
  step(0.25);
  press();  // a second tap, still within the guard
  EXPECT_THAT(journal, ElementsAre("old:began"));
  // The 0.25 s before was inside the 0.3 s guard; this brings the wait to at least 0.35 s, past
  // it.
  step(0.1);
  press();
  EXPECT_THAT(journal, ElementsAre("old:began", "next:began", "next:moved", "next:ended"));
}

}  // namespace
}  // namespace ff::test
