// The title screen and its more-games panel, on the stepped clock: the sound
// button tells the truth, the open panel keeps every touch, and a damaged
// promotion list still shows its good entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/sound_switch.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"
#include "screens/main_screen.h"
#include "screens/more_game.h"
#include "tests/game_support/game_test.h"
#include "tests/support/touch.h"

namespace {

// Drives the title scene with taps on a stepped clock and reads the outcome from the scene tree,
// the globals isMusic and isPromotionOpen, and the recorded events. A test calls showTitle first
// and openPanel after it, since the panel opens by a tap on the running title. The lookups walk
// the running scene afresh on each call and hand out borrowed pointers, good only while their node
// lives. isIphon5 is set after the base set-up and before a scene is made; touch points and
// roundness checks count on a title squeezed to 0.8 across.
class TitleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    isIphon5 = true;
  }

  // The title after its entry animations, ready for touches.
  void showTitle() {
    run(Main_Screen::createScene());
    step(3.0);
  }
  void openPanel() {
    // The squeeze works about the middle, x 512: design x 532 lands at 512 + 20 * 0.8 = 528, while
    // y stays as it is.
    ff::test::tap({512 + (532 - 512) * 0.8f, 170});  // the more-games button
    step(0.5);
    ASSERT_TRUE(isPromotionOpen);
  }

  // Walks depth first, a node before its children, so texts come out in tree order, which the
  // promotion test compares exactly. Empty labels are left out and so don't count as shown. The
  // node must not be null, as its children are read without a check.
  static void collect(ff::Node* node, std::vector<const ff::Sprite*>* sprites,
                      std::vector<std::string>* texts) {
    if (auto* s = dynamic_cast<const ff::Sprite*>(node)) sprites->push_back(s);
    if (auto* l = dynamic_cast<const ff::Label*>(node); l && !l->string().empty()) {
      texts->push_back(l->string());
    }
    for (const auto& child : node->children()) collect(child.get(), sprites, texts);
  }
  std::vector<std::string> texts() const {
    std::vector<const ff::Sprite*> sprites;
    std::vector<std::string> out;
    collect(ff::Director::shared().runningScene(), &sprites, &out);
    return out;
  }
  const ff::Sprite* soundButton() const {
    std::vector<const ff::Sprite*> sprites;
    std::vector<std::string> ignored;
    collect(ff::Director::shared().runningScene(), &sprites, &ignored);
    for (const ff::Sprite* s : sprites) {
      // With start 0, rfind can match only at the very front, so this is a prefix test that
      // accepts both the on and the off picture.
      if (s->pictureName().rfind("MS_Btn_sound_", 0) == 0) return s;
    }
    return nullptr;
  }
  // The picture of the more-games panel's close button.
  const ff::Sprite* closePicture() const {
    std::vector<const ff::Sprite*> sprites;
    std::vector<std::string> ignored;
    collect(ff::Director::shared().runningScene(), &sprites, &ignored);
    for (const ff::Sprite* s : sprites) {
      if (s->pictureName() == "NT_MA_close.png") return s;
    }
    return nullptr;
  }
  // Width and height of a node's picture as it stands on the screen.
  static ff::Size onScreen(const ff::Node* node) {
    // Both corners pass through the node's parents, so the squeeze and a press's growth are
    // included. Their difference is the picture's size only while nothing is rotated.
    const ff::Size s = node->contentSize();
    const ff::Vec2 a = node->convertToWorldSpace({0, 0});
    const ff::Vec2 b = node->convertToWorldSpace({s.width, s.height});
    return {b.x - a.x, b.y - a.y};
  }
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& e : events.named("sound")) out.push_back(e["file"]);
    return out;
  }
  // A promotion list of our own, found before the shipped one.
  void useEntries(const std::string& json) {
    // A second call overwrites the list of the first. The temporary stream closes at the end of
    // its statement, so the text is written out before anything looks for it. Each call puts the
    // folder in front once more, so a loop has to take it off again.
    const std::string dir = writableDir() + "promotion";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/more_games.json") << json;
    std::vector<std::string> paths = ff::files().searchPaths();
    paths.insert(paths.begin(), dir);
    ff::files().setSearchPaths(paths);
  }
};

// The sound button sits at design (944, 170) on a screen squeezed to 0.8.
constexpr ff::Vec2 kSoundButton{512 + (944 - 512) * 0.8f, 170};

TEST_F(TitleTest, SoundSwitchedOffInAGameShowsOffAndOneTapSwitchesItOn) {
  // Switched before the title exists, so the button must take its first picture from the switch
  // and not from a tap on itself.
  toggleSoundSwitch();  // the overlay's sound button in a game
  ASSERT_EQ(isMusic, 0);
  showTitle();
  ASSERT_NE(soundButton(), nullptr);
  EXPECT_EQ(soundButton()->pictureName(), "MS_Btn_sound_off.png");

  ff::test::tap(kSoundButton);
  step(0.5);
  EXPECT_EQ(isMusic, 1);
  EXPECT_EQ(soundButton()->pictureName(), "MS_Btn_sound_on.png");
  // 1.25 is 1 / 0.8: the wider scaleX cancels the squeeze, leaving width equal to height.
  EXPECT_FLOAT_EQ(soundButton()->scaleX(), 1.25f * soundButton()->scaleY())
      << "round on the squeezed screen, also after its press";
}

TEST_F(TitleTest, OpenPanelTakesEveryTouchUpToTheScreensEdges) {
  showTitle();
  openPanel();
  // Drops whatever the opening tap recorded, so the empty lists expected below speak for the taps
  // in the loop alone.
  events.clear();
  // The sound button's own place, seen beside the panel, and the four edges.
  for (ff::Vec2 p : {ff::Vec2{899, 170}, kSoundButton, ff::Vec2{2, 384}, ff::Vec2{1021, 384},
                     ff::Vec2{512, 2}, ff::Vec2{512, 766}, ff::Vec2{1021, 2}}) {
    ff::test::tap(p);
    step(0.5);
    EXPECT_EQ(isMusic, 1) << p.x << "," << p.y;
    EXPECT_TRUE(isPromotionOpen) << p.x << "," << p.y;
  }
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(events.named("scene").size(), 0u);
  EXPECT_EQ(soundButton()->pictureName(), "MS_Btn_sound_on.png");
}

TEST_F(TitleTest, PanelsCloseButtonLooksRoundOnTheSqueezedTitleAlsoWhilePressed) {
  showTitle();
  openPanel();
  const ff::Sprite* close = closePicture();
  ASSERT_NE(close, nullptr);
  const ff::Size rest = onScreen(close);
  EXPECT_NEAR(rest.width, rest.height, 0.5f);
  const ff::Vec2 centre =
      close->convertToWorldSpace({close->contentSize().width / 2, close->contentSize().height / 2});

  // The size is read while the finger is still down, because the release closes the panel; the
  // picture's pointer isn't used after that.
  ff::test::touchDown(centre);
  step(0.1);
  const ff::Size pressed = onScreen(close);
  EXPECT_GT(pressed.height, rest.height * 1.05f) << "it grows under the finger";
  EXPECT_NEAR(pressed.width, pressed.height, 0.5f);
  ff::test::touchUp(centre);
  step(0.1);
  EXPECT_FALSE(isPromotionOpen);
}

TEST_F(TitleTest, ClosedPanelLetsTheTitleAnswerAgain) {
  showTitle();
  openPanel();
  // Closed by a call, with no step before the tap: the title must answer the very next touch.
  dynamic_cast<More_Game*>(MoreApp_Call)->MoreAppClose();
  ff::test::tap(kSoundButton);
  step(0.5);
  EXPECT_EQ(isMusic, 0);
}

// The first entry goes in without a comma and the loop adds count - 1 more, so a count below 1
// still gives one entry.
std::string manyEntries(const std::string& entry, int count) {
  std::string json = R"({"entries":[)" + entry;
  for (int i = 1; i < count; ++i) json += "," + entry;
  return json + "]}";
}

TEST_F(TitleTest, DamagedPromotionListShowsTheTitleWithItsGoodEntries) {
  struct Case {
    const char* what;
    std::string json;
    std::vector<std::string> shown;
    const char* warning;
  };
  const std::string good = R"({"title": "Sledge Race", "description": "Zoom down", "link": "x"})";
  // Warnings number entries from 1, and the bad entry stands first so that the good one behind it
  // has to survive. The size case: 8000 entries of 65 bytes, 7999 commas and 14 bytes around them
  // make 528013 bytes, about 516 KB of 1024.
  const Case cases[] = {
      {"a title of the wrong type",
       R"({"entries":[{"title":5},)" + good + "]}",
       {"Sledge Race", "Zoom down"},
       "more_games.json entry 1: \"title\" is not text; skipped"},
      {"an entry that is not an object",
       R"({"entries":[7,)" + good + "]}",
       {"Sledge Race", "Zoom down"},
       "more_games.json entry 1 is not an object; skipped"},
      {"cut short",
       R"({"entries":[)" + good + R"(,{"title":"Gingerbr)",
       {},
       "more_games.json is not valid JSON (cut short?); no entries shown"},
      {"no list", R"({"entries":{"title":"x"}})", {}, "more_games.json has no list of entries"},
      {"8000 entries",
       manyEntries(good, 8000),
       {},
       "more_games.json\": 516 KB, larger than the 256 KB such a file may be; treated as missing"},
      {"more entries than rows", manyEntries(R"({"title": "Sledge Race"})", 9),
       std::vector<std::string>(6, "Sledge Race"),
       "more_games.json has 9 entries; the panel shows the first 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    useEntries(c.json);
    // Captures only while the title is built, so the warning has to come then and not when the
    // panel opens.
    testing::internal::CaptureStderr();
    showTitle();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(c.warning), std::string::npos) << log;
    EXPECT_EQ(log.find('\n'), log.rfind('\n')) << "one line: " << log;
    EXPECT_EQ(ff::Director::shared().runningScene()->name(), "Main_Screen");
    // Compared before the panel is opened: its labels are already in the tree, and the title adds
    // no text of its own.
    EXPECT_EQ(texts(), c.shown);
    openPanel();
    MoreApp_Call->MoreAppClose();
    // Takes off the folder that useEntries put in front, so the search path doesn't grow with each
    // case.
    ff::files().setSearchPaths(
        {ff::files().searchPaths().begin() + 1, ff::files().searchPaths().end()});
  }
}

}  // namespace
