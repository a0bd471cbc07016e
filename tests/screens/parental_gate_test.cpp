// Links out of the game wait behind the grown-ups' question: a store page of
// the more-games panel opens only after the right answer, a wrong one asks
// again, the close button and the back key close it, and nothing of the
// game answers while it is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bridge.h"
#include "app/game_state.h"
#include "app/parental_gate.h"
#include "engine/director/director.h"
#include "engine/platform/random.h"
#include "games/decoration/christmas_snowman_decore_view.h"
#include "screens/main_screen.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/gate_answer.h"
#include "tests/support/touch.h"

namespace {

// On the title squeezed to 0.8: the more-games button, the first row's play
// button and the open panel's close button.
constexpr ff::Vec2 kMoreGames{512 + (532 - 512) * 0.8f, 170};
// These two are already screen positions, unlike kMoreGames, whose squeeze about the centre is
// written out: 512 + 20 * 0.8 = 528.
constexpr ff::Vec2 kRowPlay{737, 525};
constexpr ff::Vec2 kPanelClose{852, 683};

class ParentalGateTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    isIphon5 = true;
  }

  // The title with its more-games panel open and the first row's play button
  // tapped; the panel takes touches again a second later.
  void askFromThePanel() {
    run(Main_Screen::createScene());
    step(3.0);
    ff::test::tap(kMoreGames);
    step(0.5);
    ASSERT_TRUE(isPromotionOpen);
    // Starts the record afresh before the tap that asks. A test that calls this twice therefore
    // counts one round's gate events at a time.
    events.clear();
    ff::test::tap(kRowPlay);
    step(1.1);
    ASSERT_NE(ParentalGate::current(), nullptr);
  }

  // Keeps the order in which the events were recorded, so back() on the result is the latest one.
  std::vector<nlohmann::json> gateEvents(const std::string& action) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events.named("gate")) {
      if (e["action"] == action) out.push_back(e);
    }
    return out;
  }
  // Lists the links actually handed to the host, as opposed to links the gate has merely shown.
  std::vector<std::string> openedLinks() const {
    std::vector<std::string> out;
    for (const auto& e : events.named("host")) {
      if (e["call"] == "openURL") out.push_back(e["arg"]);
    }
    return out;
  }
  // Takes the choice after the right one and wraps from the last back to the first. It reads the
  // gate that is open now, so it must be called again after each new question.
  int wrongChoice() const {
    return (rightChoice(*ParentalGate::current()) + 1) % ParentalGate::kChoices;
  }
};

TEST_F(ParentalGateTest, StoreLinkWaitsBehindTheQuestionUntilTheRightAnswer) {
  askFromThePanel();
  const auto shown = gateEvents("shown");
  ASSERT_EQ(shown.size(), 1u);
  // Kept from the "shown" event so that the link opened later can be compared with the one the
  // question was asked for.
  const std::string link = shown[0]["link"];
  EXPECT_TRUE(link.starts_with("https://")) << link;
  EXPECT_EQ(shown[0]["question"], ParentalGate::current()->question());
  EXPECT_GT(sumInWords(shown[0]["question"]), 0) << shown[0]["question"];
  // A negative index would mean that the right answer is not among the choices, and the tap below
  // would have no target.
  ASSERT_GE(rightChoice(*ParentalGate::current()), 0);
  EXPECT_TRUE(openedLinks().empty());

  ff::test::tap(gateChoiceAt(rightChoice(*ParentalGate::current())));
  step(0.5);
  EXPECT_EQ(ParentalGate::current(), nullptr);
  // Comparing the whole list also catches a link that is opened twice.
  EXPECT_EQ(openedLinks(), std::vector<std::string>{link});
  ASSERT_EQ(gateEvents("opened").size(), 1u);
  EXPECT_EQ(gateEvents("opened")[0]["link"], link);
  EXPECT_TRUE(isPromotionOpen) << "the panel stays open behind the page";
}

TEST_F(ParentalGateTest, WrongAnswerOpensNothingAndAsksANewQuestion) {
  askFromThePanel();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::string before = ParentalGate::current()->question();
    // Question and tapped value are read before the tap, because the wrong answer replaces them at
    // once.
    const int tapped = ParentalGate::current()->choices()[wrongChoice()];
    ff::test::tap(gateChoiceAt(wrongChoice()));
    step(0.5);
    ASSERT_NE(ParentalGate::current(), nullptr);
    EXPECT_NE(ParentalGate::current()->question(), before);
    // The record is not cleared between rounds, so the count grows from 1 to 3.
    ASSERT_EQ(gateEvents("wrong").size(), static_cast<size_t>(round + 1));
    EXPECT_EQ(gateEvents("wrong").back()["answer"], tapped);
    // The event pairs the answer just tapped with the question that follows it, not with the one
    // it was given to.
    EXPECT_EQ(gateEvents("wrong").back()["question"], ParentalGate::current()->question());
    EXPECT_GE(rightChoice(*ParentalGate::current()), 0);
  }
  EXPECT_TRUE(openedLinks().empty());
}

TEST_F(ParentalGateTest, CloseButtonAndBackKeyCloseItWithNothingOpened) {
  struct Case {
    const char* by;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*close)();
  };
  for (const Case& c : {Case{"close", [] { ff::test::tap(gateCloseAt()); }},
                        Case{"back", [] { ff::test::pressBack(); }}}) {
    SCOPED_TRACE(c.by);
    // Each round builds the title, the panel and the gate anew, so the second way of closing does
    // not depend on the first.
    askFromThePanel();
    c.close();
    step(0.5);
    EXPECT_EQ(ParentalGate::current(), nullptr);
    ASSERT_EQ(gateEvents("cancelled").size(), 1u);
    EXPECT_EQ(gateEvents("cancelled")[0]["by"], c.by);
    EXPECT_TRUE(openedLinks().empty());
    EXPECT_TRUE(isPromotionOpen) << "the title's back key would have closed the panel";
    // Tapping the panel's own close button shows that touches reach the panel again once the gate
    // has gone.
    ff::test::tap(kPanelClose);
    step(0.5);
    EXPECT_FALSE(isPromotionOpen) << "the panel answers again";
  }
}

TEST_F(ParentalGateTest, NothingUnderTheOpenGateAnswers) {
  askFromThePanel();
  // Removes the "shown" event, so that an empty "gate" list at the end means no answer and no
  // cancelling was recorded either.
  events.clear();
  const std::string question = ParentalGate::current()->question();
  // The panel's close and play buttons, the title's sound button beside the
  // panel, the screen's edges.
  for (ff::Vec2 p : {kPanelClose, kRowPlay, ff::Vec2{512 + (944 - 512) * 0.8f, 170},
                     ff::Vec2{2, 384}, ff::Vec2{1021, 384}, ff::Vec2{512, 2}, ff::Vec2{512, 766}}) {
    ff::test::tap(p);
    step(0.3);
    EXPECT_TRUE(isPromotionOpen) << p.x << "," << p.y;
  }
  // A drag is tried as well as taps, since something underneath could follow a moving touch while
  // ignoring a short one.
  ff::test::drag({200, 300}, {200, 600}, 10, ff::test::kFrame);
  step(0.3);
  EXPECT_EQ(isMusic, 1);
  EXPECT_TRUE(events.named("sound").empty());
  EXPECT_TRUE(events.named("host").empty());
  EXPECT_TRUE(events.named("scene").empty());
  EXPECT_TRUE(events.named("gate").empty());
  ASSERT_NE(ParentalGate::current(), nullptr);
  // A tap that landed on a wrong choice would have changed the question, so the same text shows
  // that none of the points counted as an answer.
  EXPECT_EQ(ParentalGate::current()->question(), question);
}

TEST_F(ParentalGateTest, AnyOtherLinkWaitsTooAndTheGameDoesNotHearTheGatesBackKey) {
  run(Christmas_SnowManDecoreView::createScene());
  step(2.5);  // the game's back key is on
  // The link is requested directly from a running game, without the more-games panel, so the gate
  // has to sit on the way to the host and not in the panel.
  BridgeClass::openURL("https://example.org/page");
  step(0.5);
  ASSERT_NE(ParentalGate::current(), nullptr);
  EXPECT_TRUE(openedLinks().empty());
  // The same key is pressed twice: the first press may close only the gate, the second must reach
  // the game and bring up its exit popup.
  ff::test::pressBack();
  step(0.5);
  EXPECT_EQ(ParentalGate::current(), nullptr);
  EXPECT_FALSE(isExitPopupVisible) << "the game heard the gate's back key";
  ff::test::pressBack();
  step(0.5);
  EXPECT_TRUE(isExitPopupVisible) << "the game's own back key is back";
}

TEST_F(ParentalGateTest, SeededRunsAskTheSameQuestions) {
  run(ff::Scene::create());
  std::vector<std::string> asked[2];
  for (auto& questions : asked) {
    // Seeding again at the top of each round restarts the random sequence, so both rounds draw
    // from the same point. Seeding once before the loop would let the second round carry on where
    // the first stopped.
    ff::seedAll(11);
    BridgeClass::openURL("https://example.org/page");
    step(0.3);
    questions.push_back(ParentalGate::current()->question());
    ff::test::tap(gateChoiceAt(wrongChoice()));
    // Read straight after the tap with no step between: the new question is already in place when
    // the tap returns.
    questions.push_back(ParentalGate::current()->question());
    // Closes the gate so that the next round's openURL asks a fresh question.
    ff::test::pressBack();
    step(0.5);
  }
  EXPECT_EQ(asked[0], asked[1]);
}

TEST_F(ParentalGateTest, WithoutAScreenNothingIsAskedAndNothingOpens) {
  // No scene has been run in this test, so there is nowhere to ask. The link is then dropped
  // without a gate event and is not opened unasked.
  BridgeClass::openURL("https://example.org/page");
  EXPECT_EQ(ParentalGate::current(), nullptr);
  EXPECT_TRUE(openedLinks().empty());
  EXPECT_TRUE(events.named("gate").empty());
}

}  // namespace
