/*
 * Plays short scripts against a real Director and checks when, where and in what order the
 * touches, keys and host calls come out. Listeners on a running scene record into heard, while the
 * host callbacks record into calls. play() ticks the Director at 60 frames a second and gives the
 * player the new time after each tick, so script lines land on frames. The last test hands the
 * player its own input and expects the scene's listeners to stay silent.
 */
#include "hosts/common/script_player.h"

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace ff::host {
namespace {

struct Heard {
  double t;
  std::string what;  // "began", "moved", "ended", "back"
  Vec2 at;
};

// A running scene whose layer records every touch (in design points) and
// back key it hears, on a window twice the design size so the pixel
// conversion on the way in and out is exercised.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director& d = Director::shared();
    // The Director is one instance shared by all tests, so it is reset before and after each. The
    // listeners below capture this fixture and must not be called once it is gone.
    d.reset();
    d.setFrameSize({2048, 1536});
    auto scene = Scene::create();
    Layer* layer = scene->addChild(Layer::create());
    auto touches = TouchListener::create();
    touches->onBegan = [this](Touch& t) {
      record("began", t.location());
      return true;
    };
    touches->onMoved = [this](Touch& t) { record("moved", t.location()); };
    touches->onEnded = [this](Touch& t) { record("ended", t.location()); };
    d.dispatcher().addTouchListener(touches, layer);
    auto keys = KeyListener::create();
    keys->onReleased = [this](KeyCode k) {
      if (k == KeyCode::Back) record("back", {});
    };
    d.dispatcher().addKeyListener(keys, layer);
    d.runWithScene(scene);
  }
  void TearDown() override { Director::shared().reset(); }

  void record(std::string what, Vec2 at) {
    // Stamped with the Director's time on arrival, so tests can tell which frame an input landed
    // on.
    heard.push_back({Director::shared().time(), std::move(what), at});
  }

  // Runs the script the way the host does: one frame, then what is due.
  void play(const char* script, double seconds) {
    auto parsed = parseScript(script);
    // A failed ASSERT leaves only play(), not the test that called it, so tests check the size of
    // heard before they index it.
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptEvent>>(parsed));
    ScriptPlayer player(std::get<std::vector<ScriptEvent>>(parsed), callbacks);
    Director& d = Director::shared();
    // Plays lines already due before the first tick.
    player.play(d.time());
    // Adding up 1/60 can end a hair short of the target; the small margin keeps that from causing
    // an extra frame.
    while (d.time() + 1e-9 < seconds) {
      d.tick(1.0 / 60);
      player.play(d.time());
    }
  }

  std::vector<Heard> heard;
  std::vector<std::string> calls;
  // Every callback adds text to the same list, so the order between different kinds of call can be
  // checked too.
  ScriptCallbacks callbacks{
      .screenshot = [this](const std::string& f) { calls.push_back("screenshot " + f); },
      .dump = [this](const std::string& f) { calls.push_back("dump " + f); },
      .background = [this] { calls.push_back("background"); },
      .foreground = [this] { calls.push_back("foreground"); },
      .contextLoss = [this] { calls.push_back("contextloss"); },
      .banner = [this](int px) { calls.push_back("banner " + std::to_string(px)); },
      .quit = [this] { calls.push_back("quit"); },
  };
};

TEST_F(ScriptPlayerTest, DragGoesDownMovesEveryFrameAlongTheLineAndLiftsAtTheEnd) {
  play("0.5 drag 100 100 400 160 0.5\n", 2.0);
  // front(), back() and the range between them need at least a beginning, a move and an end.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front().what, "began");
  EXPECT_NEAR(heard.front().t, 0.5, 1e-6);
  EXPECT_EQ(heard.front().at, (Vec2{100, 100}));
  EXPECT_EQ(heard.back().what, "ended");
  EXPECT_NEAR(heard.back().t, 1.0, 1e-6);
  EXPECT_EQ(heard.back().at, (Vec2{400, 160}));

  // One move a frame in between, each further along the line.
  std::vector<Heard> moves(heard.begin() + 1, heard.end() - 1);
  // Half a second at 60 frames a second is 30 moves of 10 points in x. The last one reaches 400 on
  // the same frame as the lift.
  EXPECT_EQ(moves.size(), 30u);
  float lastX = 100;
  for (const Heard& m : moves) {
    EXPECT_EQ(m.what, "moved");
    EXPECT_GT(m.at.x, lastX);
    // The line climbs 60 over 300, a slope of 0.2, so the first move is at about (110, 102).
    EXPECT_NEAR(m.at.y, 100 + (m.at.x - 100) * 0.2f, 0.01f);
    lastX = m.at.x;
  }
  EXPECT_FLOAT_EQ(lastX, 400);
}

TEST_F(ScriptPlayerTest, TapsKeysAndHostLinesArriveOnTheirFrame) {
  play(
      "1 tap 512 384\n"
      "1.5 key back\n"
      "2 banner 90\n"
      "2 screenshot a.png\n"
      "2 dump a.json\n"
      "2.5 background\n"
      "3 foreground\n"
      "3 contextloss\n"
      "3 quit\n",
      3.5);
  // The tap gives two entries, down and up on one frame with no move between, and the key gives
  // the third.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].what, "began");
  EXPECT_EQ(heard[1].what, "ended");
  EXPECT_EQ(heard[1].at, (Vec2{512, 384}));
  EXPECT_NEAR(heard[1].t, 1.0, 1e-6);
  EXPECT_EQ(heard[2].what, "back");
  EXPECT_NEAR(heard[2].t, 1.5, 1e-6);
  // Lines that share a time, as at 2 and at 3, are played in the order they were written.
  EXPECT_EQ(calls, (std::vector<std::string>{"banner 90", "screenshot a.png", "dump a.json",
                                             "background", "foreground", "contextloss", "quit"}));
}

TEST_F(ScriptPlayerTest, AHostsOwnInputGetsTheTouchesAndKeysInsteadOfTheDispatcher) {
  std::vector<std::string> handed;
  ScriptInput input{
      .touch =
          [&](ScriptInput::Phase phase, int finger, Vec2 at) {
            // Indexed by the phase's number, so the names must stay in the order of the enum.
            static constexpr const char* kNames[] = {"down", "move", "up"};
            handed.push_back(std::string(kNames[static_cast<int>(phase)]) + " " +
                             std::to_string(finger) + " " + std::to_string(int(at.x)) + "," +
                             std::to_string(int(at.y)));
          },
      .back = [&] { handed.push_back("back"); },
  };
  // Script points have y going up, window pixels y going down, at twice the scale: (0, 768)
  // becomes pixel (0, 0), and (512, 384) becomes (1024, 768). The drag's three moves fall at 1/3,
  // 2/3 and all of the way, so the first x is 682.67, cut to 682.
  auto parsed = parseScript("0.5 tap 512 384\n1 key back\n2 drag 0 768 1024 0 0.05\n");
  ScriptPlayer player(std::get<std::vector<ScriptEvent>>(parsed), callbacks, input);
  Director& d = Director::shared();
  while (d.time() < 2.5) {
    d.tick(1.0 / 60);
    player.play(d.time());
  }
  EXPECT_TRUE(heard.empty()) << "the dispatcher heard the script";
  // Window pixels of the 2048 x 1536 frame; the drag (three frames long) is
  // its own finger, numbered after its line.
  EXPECT_EQ(handed,
            (std::vector<std::string>{"down 0 1024,768", "up 0 1024,768", "back", "down 103 0,0",
                                      "move 103 682,512", "move 103 1365,1024",
                                      "move 103 2048,1536", "up 103 2048,1536"}));
}

}  // namespace
}  // namespace ff::host
