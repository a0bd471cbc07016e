// The real program asks grown-ups before a store page opens: the more-games
// panel's play button shows the gate, a wrong answer opens nothing and asks
// another sum, the close button and the back key close it, and the right
// answer hands the link to the host once. The same seed asks the same sums,
// so a run that has seen the questions can answer them in the next run.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/flow/scripted_run.h"
#include "tests/support/sum_in_words.h"

namespace {

using nlohmann::json;

// The title directly: its more-games button has flown in by 3 s, the open
// panel's first row has its play button at (737, 525), and a tapped play
// button locks touches for a second.
constexpr double kAsk = 4.0;
constexpr double kAnswer = kAsk + 1.2;
const std::string kOpenGate = "3 tap " + std::to_string(squeezed(532)) + " 165\n4 tap 737 525\n";
// The gate's four answer buttons (150 apart at y 290) and its close button.
constexpr float kChoiceX[] = {287, 437, 587, 737};
constexpr float kChoiceY = 290;
const std::string kCloseGate = "tap 830 592";

std::string at(double t, const std::string& line) {
  return std::to_string(t) + " " + line + "\n";
}
std::string choose(double t, int index) {
  return at(t, "tap " + std::to_string(kChoiceX[index]) + " " + std::to_string(kChoiceY));
}

ScriptedRun play(const std::string& script, double until) {
  return runScript(kOpenGate + script, until, 7, "--scene Main_Screen");
}

std::vector<json> gateEvents(const ScriptedRun& run, const std::string& action) {
  std::vector<json> out;
  for (const json& e : run.eventsOf("gate")) {
    if (e["action"] == action) out.push_back(e);
  }
  return out;
}

int countOpened(const ScriptedRun& run) {
  const auto calls = run.hostCalls();
  return static_cast<int>(std::count(calls.begin(), calls.end(), "openURL"));
}

// The button holding the answer to the sum shown with these choices.
int rightIndex(const json& asked) {
  const int sum = sumInWords(asked["question"]);
  const auto& choices = asked["choices"];
  for (size_t i = 0; i < choices.size(); ++i) {
    if (choices[i] == sum) return static_cast<int>(i);
  }
  return -1;
}

TEST(ParentalGate, WrongAnswersAskAgainAndTheCloseButtonAndBackKeyOpenNothing) {
  const ScriptedRun first = play(at(kAsk + 0.5, "quit"), kAsk + 1);
  ASSERT_EQ(first.exitCode, 0);
  const auto asked = gateEvents(first, "shown");
  ASSERT_EQ(asked.size(), 1u);
  const int right = rightIndex(asked[0]);
  ASSERT_GE(right, 0) << asked[0].dump();
  const int wrong = (right + 1) % 4;

  // A wrong answer, a tap on the panel's close button under the gate, the
  // gate's close button; then the gate again, closed by the back key.
  const ScriptedRun run =
      play(choose(kAnswer, wrong) + at(kAnswer + 0.3, "tap 852 683") +
               at(kAnswer + 0.5, "dump open.json") + at(kAnswer + 0.6, kCloseGate) +
               at(kAnswer + 0.8, "dump closed.json") + at(kAnswer + 2.0, "tap 737 525") +
               at(kAnswer + 3.4, "key back") + at(kAnswer + 3.6, "dump back.json"),
           kAnswer + 4);
  ASSERT_EQ(run.exitCode, 0);
  const auto shown = gateEvents(run, "shown");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["question"], asked[0]["question"]) << "the same seed asks the same sum";
  EXPECT_EQ(shown[0]["choices"], asked[0]["choices"]);
  const auto wrongs = gateEvents(run, "wrong");
  ASSERT_EQ(wrongs.size(), 1u);
  EXPECT_EQ(wrongs[0]["answer"], asked[0]["choices"][wrong]);
  EXPECT_NE(wrongs[0]["question"], asked[0]["question"]);
  EXPECT_GE(rightIndex(wrongs[0]), 0);
  const auto cancelled = gateEvents(run, "cancelled");
  ASSERT_EQ(cancelled.size(), 2u);
  EXPECT_EQ(cancelled[0]["by"], "close");
  EXPECT_EQ(cancelled[1]["by"], "back");
  EXPECT_EQ(countOpened(run), 0);
  EXPECT_TRUE(gateEvents(run, "opened").empty());

  EXPECT_NE(findByPicture(run.dumps.at("open.json")["root"], "PG_Panel.png"), nullptr);
  for (const char* dump : {"open.json", "closed.json", "back.json"}) {
    EXPECT_EQ(run.dumps.at(dump)["state"]["isPromotionOpen"], true) << dump;
  }
  EXPECT_EQ(findByPicture(run.dumps.at("closed.json")["root"], "PG_Panel.png"), nullptr);
  EXPECT_EQ(findByPicture(run.dumps.at("back.json")["root"], "PG_Panel.png"), nullptr);
}

TEST(ParentalGate, RightAnswerAfterAWrongOneOpensTheStorePageOnce) {
  // The sums this seed asks: the first one, and the one after a wrong answer.
  const ScriptedRun seen = play(at(kAsk + 0.5, "quit"), kAsk + 1);
  ASSERT_EQ(seen.exitCode, 0);
  const auto asked = gateEvents(seen, "shown");
  ASSERT_EQ(asked.size(), 1u);
  const int wrong = (rightIndex(asked[0]) + 1) % 4;
  const ScriptedRun again = play(choose(kAnswer, wrong) + at(kAnswer + 0.5, "quit"), kAnswer + 1);
  const auto next = gateEvents(again, "wrong");
  ASSERT_EQ(next.size(), 1u);
  const int right = rightIndex(next[0]);
  ASSERT_GE(right, 0) << next[0].dump();

  const ScriptedRun run =
      play(choose(kAnswer, wrong) + choose(kAnswer + 0.5, right) + at(kAnswer + 1, "dump out.json"),
           kAnswer + 1.5);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(countOpened(run), 1);
  const auto opened = run.firstTime("host", "call", "openURL");
  ASSERT_TRUE(opened.has_value());
  EXPECT_NEAR(*opened, kAnswer + 0.5, 0.02);
  const auto done = gateEvents(run, "opened");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0]["link"], asked[0]["link"]);
  for (const json& e : run.eventsOf("host")) {
    if (e["call"] != "openURL") continue;
    EXPECT_EQ(e["arg"], asked[0]["link"]);
  }
  EXPECT_EQ(findByPicture(run.dumps.at("out.json")["root"], "PG_Panel.png"), nullptr);
}

}  // namespace
