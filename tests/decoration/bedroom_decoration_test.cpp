// The bedroom decoration after the bedroom cleaning, played with real taps
// on a stepped clock.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_state.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "games/decoration/christmas_bedroom_clean_decore_view.h"
#include "overlay/setting_panel.h"
#include "tests/decoration/decoration_fixture.h"

namespace {

using ff::Director;
using ff::Vec2;
using View = Christmas_BedroomCleanDecoreView;

// Where the child finds the buttons while their panel is up.
Vec2 objectButton(int n) {
  // The buttons stand 150 points apart from x = 60, so button 1 is at 60 and button 7 at 960.
  return {60.0f + 150.0f * static_cast<float>(n - 1), 60};
}
// Looks stand 160 points apart: look 1 is at x = 160 and look 5 at 800, left of the close button
// at 895.
Vec2 thumbnail(int k) {
  return {160.0f * static_cast<float>(k), 63};
}
constexpr Vec2 kClose{895, 136};
// The main panel has risen.
constexpr double kReady = 0.7;

class BedroomDecoration : public DecorationTest {
 protected:
  // Call this first in a test: it sets `room`, which the helpers and checks below dereference.
  View* start() {
    room = startScene<View>();
    return room;
  }

  // An object's button, then wait until its looks have risen.
  void openObject(int n) {
    // The looks wait 1.0 s after the tap and take 0.3 s to rise, so 1.4 s leaves them at rest and
    // ready for a tap.
    ff::test::tap(objectButton(n));
    step(1.4);
  }
  void closeLooks() {
    ff::test::tap(kClose);
    step(1.4);
  }

  // Position among the room's children, which stands for the drawing order. A node that is not a
  // child gives children().size(), one past the last index.
  size_t index(const ff::Node* node) const {
    const auto& order = room->children();
    return std::find_if(order.begin(), order.end(),
                        [node](const auto& c) { return c.get() == node; }) -
           order.begin();
  }
  // The thumbnail that is squashing (0: none).
  int squashing() const {
    // A second squashing thumbnail turns the result to -1, and a third keeps it there, so a test
    // that expects one look also fails when two are marked.
    int k = 0;
    for (int i = 1; i <= View::kLooks; ++i) {
      if (room->thumbnails[i]->numberOfRunningActions() > 0) k = k ? -1 : i;
    }
    return k;
  }

  View* room = nullptr;
};

TEST_F(BedroomDecoration, TheStillPictureStandsBetweenTheRoomsFlatObjectsAndItsRaisedOnes) {
  start();
  EXPECT_TRUE(isLevelClean);
  EXPECT_EQ(stn_Christ_Decoration, room->overlay());
  // Object number, position and z order. Several objects share a z (3 and 2 both have 1), so z
  // alone does not settle what covers what; the order check below does.
  const struct {
    int n;
    Vec2 at;
    int z;
  } kObjects[] = {{7, {512, 384}, 0}, {6, {512, 394}, 0}, {5, {934, 561}, 0}, {4, {514, 746}, 2},
                  {3, {511, 760}, 1}, {2, {641, 570}, 1}, {1, {945, 430}, 0}};
  for (const auto& o : kObjects) {
    EXPECT_EQ(room->objects[o.n]->position(), o.at) << o.n;
    EXPECT_EQ(room->objects[o.n]->localZOrder(), o.z) << o.n;
    EXPECT_EQ(room->objects[o.n]->pictureName(),
              "Christmas_BDV_Use_" + std::to_string(o.n) + "_1.png");
    EXPECT_EQ(room->object_variant[o.n], 1);
  }
  EXPECT_EQ(room->stillPicture->pictureName(), "Christmas_BDV_Static.png");
  EXPECT_EQ(room->stillPicture->position(), Vec2(509, 346));
  // Drawing order: wall, floor, window, side corner, still picture, the two
  // panels, then the wall picture and the hangings, then the bunting.
  const std::vector<const ff::Node*> kOrder = {
      room->objects[7],   room->objects[6], room->objects[5], room->objects[1],
      room->stillPicture, room->mainPanel,  room->thumbPanel, room->objects[3],
      room->objects[2],   room->objects[4], room->overlay()};
  // Neighbours are compared, which fixes the whole chain while leaving room for other children in
  // between.
  for (size_t i = 1; i < kOrder.size(); ++i) {
    EXPECT_LT(index(kOrder[i - 1]), index(kOrder[i])) << i;
  }
  for (int n = 1; n <= View::kObjects; ++n) {
    EXPECT_EQ(room->objectButtons[n]->position(), objectButton(n));
    EXPECT_FLOAT_EQ(room->objectButtons[n]->scaleX(), 1.0f);
    // An assertion that ends the test, because the next line takes the first child and casts it to
    // a sprite unchecked.
    ASSERT_EQ(room->objectButtons[n]->children().size(), 1u);
    const auto* icon = static_cast<ff::Sprite*>(room->objectButtons[n]->children()[0].get());
    EXPECT_EQ(icon->pictureName(), "Christmas_BDV_MPI_" + std::to_string(n) + ".png");
    EXPECT_EQ(icon->position(), Vec2(53, 55));
  }
  for (int k = 1; k <= View::kLooks; ++k) {
    EXPECT_EQ(room->thumbnails[k]->position(), thumbnail(k));
    EXPECT_EQ(room->thumbnails[k]->pictureName(),
              "Christmas_BDV_Thumb_1_" + std::to_string(k) + ".png");
  }
  EXPECT_EQ(room->closeButton->position(), kClose);
}

TEST_F(BedroomDecoration, OnThePhoneButtonsAndThumbnailsAreNarrowedAndStaySoAfterASquash) {
  // Set before start(), so that the scene is built with the phone layout.
  isIphon5 = true;
  start();
  EXPECT_FLOAT_EQ(room->scaleX(), 1.0f) << "only single pieces are narrowed";
  for (int n = 1; n <= View::kObjects; ++n) EXPECT_FLOAT_EQ(room->objectButtons[n]->scaleX(), 0.8f);
  stepTo(kReady);
  openObject(2);
  ff::test::tap(thumbnail(3));
  step(0.1);
  // Object 2 shows look 1 at first, so thumbnail 1 was squashing until look 3 was picked. It has
  // to come back to the narrowed 0.8, not to 1.0, just like those that never moved.
  for (int k : {1, 2, 4, 5}) {
    EXPECT_FLOAT_EQ(room->thumbnails[k]->scaleX(), 0.8f) << k;
    EXPECT_FLOAT_EQ(room->thumbnails[k]->scaleY(), 1.0f) << k;
  }
  // The squash of the look shown swells from the narrowed scale.
  step(0.1);
  EXPECT_GT(room->thumbnails[3]->scaleX(), 0.8f);
  EXPECT_LT(room->thumbnails[3]->scaleY(), 1.0f);
  step(0.1);
  // 0.3 s after the pick both scales meet at 0.9: x is 0.1 above its resting 0.8 and y 0.1 below
  // its resting 1.0.
  EXPECT_NEAR(room->thumbnails[3]->scaleX(), 0.9f, 1e-4);
  EXPECT_NEAR(room->thumbnails[3]->scaleY(), 0.9f, 1e-4);
}

TEST_F(BedroomDecoration, PanelsSlideUpAndDownWithTheirEntrySound) {
  start();
  EXPECT_EQ(room->mainPanel->position(), Vec2(0, -200));
  EXPECT_EQ(room->thumbPanel->position(), Vec2(0, -200));
  // The sound at 0.3 s marks the start of the rise, which is over by 0.6 s; kReady adds another
  // 0.1 s.
  stepTo(0.6);
  EXPECT_EQ(room->mainPanel->position(), Vec2(0, 0));
  ASSERT_EQ(played("entry_Sound.mp3").size(), 1u);
  EXPECT_NEAR(played("entry_Sound.mp3")[0], 0.3, 1e-6);

  stepTo(1.0);
  ff::test::tap(objectButton(4));
  // Zero for the waits that follow; the steps below add up to 0.65, 0.95, 1.0 and 1.3 s after this
  // tap.
  const double tap = now();
  EXPECT_EQ(played("tap button.mp3").size(), 1u);
  EXPECT_EQ(room->select_object, 4);
  // The pictures change with the tap itself, while the panel that holds them is still down.
  for (int k = 1; k <= View::kLooks; ++k) {
    EXPECT_EQ(room->thumbnails[k]->pictureName(),
              "Christmas_BDV_Thumb_4_" + std::to_string(k) + ".png");
  }
  step(0.65);
  EXPECT_EQ(room->mainPanel->position(), Vec2(0, 0)) << "the main panel waits 0.7 s";
  step(0.3);
  EXPECT_EQ(room->thumbPanel->position(), Vec2(0, -200)) << "the looks wait 1.0 s";
  // 1.0 s after the tap: the 0.7 s wait and a 0.3 s slide are over, so the main panel is down just
  // as the looks set out.
  step(0.05);
  EXPECT_EQ(room->mainPanel->position(), Vec2(0, -200));
  step(0.3);
  EXPECT_EQ(room->thumbPanel->position(), Vec2(0, 0));
  ASSERT_EQ(played("entry_Sound.mp3").size(), 2u);
  EXPECT_NEAR(played("entry_Sound.mp3")[1] - tap, 1.0, 1e-6);

  const double close = now();
  ff::test::tap(kClose);
  EXPECT_GT(room->closeButton->numberOfRunningActions(), 0u) << "the close button squashes";
  // Closing mirrors opening: the looks are down by 1.05 s, the main panel sets out at 1.0 s with
  // the sound and is up by 1.35 s.
  step(1.05);
  EXPECT_EQ(room->thumbPanel->position(), Vec2(0, -200));
  step(0.3);
  EXPECT_EQ(room->mainPanel->position(), Vec2(0, 0));
  ASSERT_EQ(played("entry_Sound.mp3").size(), 3u);
  EXPECT_NEAR(played("entry_Sound.mp3")[2] - close, 1.0, 1e-6);
}

TEST_F(BedroomDecoration, APickedLookChangesTheObjectAtOnceWithABurstOverIt) {
  start();
  stepTo(kReady);
  openObject(5);  // the window
  EXPECT_EQ(squashing(), 1) << "the look it shows";
  ff::test::tap(thumbnail(3));
  EXPECT_EQ(room->objects[5]->pictureName(), "Christmas_BDV_Use_5_3.png");
  EXPECT_EQ(room->object_variant[5], 3);
  EXPECT_TRUE(room->object_done[5]);
  EXPECT_EQ(squashing(), 3);
  step(0.1);
  ASSERT_EQ(played("tool_particle.mp3").size(), 1u);
  // Bursts are children of the overlay, not of the room, and stand at the position of the object
  // that changed, here the window's.
  const auto bursts = emittersOf(room->overlay(), "toolComplete.plist");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->position(), Vec2(934, 561));

  // Back on the main panel and into the window again: look 3 is marked.
  closeLooks();
  openObject(5);
  EXPECT_EQ(squashing(), 3);
  // Another object's looks start from its own current look.
  closeLooks();
  // The look is kept per object: the window stays at 3 while object 2 still marks 1, and the
  // thumbnails now carry object 2's pictures.
  openObject(2);
  EXPECT_EQ(squashing(), 1);
  EXPECT_EQ(room->thumbnails[2]->pictureName(), "Christmas_BDV_Thumb_2_2.png");
}

// One step of a child's play and how long the child waits after it.
struct Play {
  // Open and Button send the same tap and differ in the wait their makers give. `n` is an object
  // for these two, a look for Pick, and unused for Close.
  enum Kind { Open, Button, Pick, Close } kind;
  int n;
  double then;
};
Play open(int n) {
  return {Play::Open, n, 1.4};
}
// A button tap with a chosen wait, for tapping again before the squash is over.
Play button(int n, double then) {
  return {Play::Button, n, then};
}
// The short default suits a last pick; a wait of 2.6 s gets past the 2.5 s in which a further
// choice stays without a voice.
Play pick(int k, double then = 0.1) {
  return {Play::Pick, k, then};
}
Play close() {
  return {Play::Close, 0, 1.4};
}

// Every object given look 2 but the last one, which is only opened.
std::vector<Play> sixDoneAndTheSeventhOpened() {
  // Six rounds of button, look and close make 18 taps, and the last button makes 19. Each pick
  // comes more than 2.5 s after the one before, so there are six voices.
  std::vector<Play> play;
  for (int n = 1; n <= 6; ++n) {
    play.insert(play.end(), {open(n), pick(2, 2.6), close()});
  }
  play.push_back(open(7));
  return play;
}

// One row of the table. `taps` counts tap sounds, so a tap that is refused adds nothing. Objects
// missing from `done` must not be done, whereas `shows` checks just the objects it lists.
// `completedOnPick` counts from 1, and 0 skips that check.
struct Case {
  const char* name;
  const char* story;
  std::vector<Play> play;
  // What the child sees and hears at the end.
  size_t taps, voices, bursts, completions;
  std::set<int> done;
  std::vector<std::pair<int, int>> shows;  // object, look
  int squashing;                           // thumbnail marking the current look
  int completedOnPick = 0;                 // which successful pick completed the level
};

std::vector<Case> cases() {
  // In the row with choices every 2 s, the fifth pick comes 8 s after the first and still gives no
  // voice: the 2.5 s run from the latest choice, not from the latest voice.
  std::vector<Case> all = {
      {"LookOneFromTheStartIsNotDone",
       "an object showing look 1 from the start is not done, and that look cannot be picked",
       {open(3), pick(1)},
       1,
       0,
       0,
       0,
       {},
       {{3, 1}},
       1},
      {"TheSquashingThumbnailCannotBeTapped",
       "the squashing thumbnail cannot be tapped; look 1 comes back only after another",
       {open(2), pick(4, 3), pick(4, 3), pick(1)},
       3,
       2,
       2,
       0,
       {2},
       {{2, 1}},
       1},
      {"ASquashingButtonCannotBeTapped",
       "a button still squashing from its tap does nothing",
       {button(5, 0.3), button(5, 1.1)},
       1,
       0,
       0,
       0,
       {},
       {{5, 1}},
       1},
      {"TwoChoicesWithinTwoAndAHalfSecondsGiveOneVoice",
       "two choices within 2.5 s give one voice, and a burst each",
       {open(1), pick(2, 1.0), pick(3)},
       3,
       1,
       2,
       0,
       {1},
       {{1, 3}},
       3},
      {"ChoicesEveryTwoSecondsGiveNoFurtherVoice",
       "choices every 2 s give no voice after the first",
       {open(6), pick(2, 2), pick(3, 2), pick(4, 2), pick(5, 2), pick(2)},
       6,
       1,
       5,
       0,
       {6},
       {{6, 2}},
       2},
      {"APauseLetsTheNextChoicePraiseAgain",
       "after 2.5 s without a choice the next one praises again",
       {open(6), pick(2, 2.6), pick(3)},
       3,
       2,
       2,
       0,
       {6},
       {{6, 3}},
       3},
      {"OneObjectLeftAtItsFirstLookNeverCompletes",
       "seven objects opened but one still at its first look never completes",
       sixDoneAndTheSeventhOpened(),
       19,
       6,
       6,
       0,
       {1, 2, 3, 4, 5, 6},
       {{7, 1}, {1, 2}},
       1},
  };
  // Five more steps bring 19 taps to 24, and three more picks bring 6 voices and bursts to 9. The
  // seventh pick, look 3 for object 7, completes the level; picks 8 and 9 must not complete it
  // again.
  Case seventh = {"CompletesOnTheChoiceThatLeavesAllSevenDoneAndNeverAgain",
                  "completion on the first choice that leaves all seven done, and never again",
                  sixDoneAndTheSeventhOpened(),
                  24,
                  9,
                  9,
                  1,
                  {1, 2, 3, 4, 5, 6, 7},
                  {{7, 4}, {1, 5}},
                  5,
                  7};
  seventh.play.insert(seventh.play.end(), {pick(3, 2.6), pick(4, 2.6), close(), open(1), pick(5)});
  all.push_back(seventh);
  return all;
}

class BedroomPlay : public BedroomDecoration, public ::testing::WithParamInterface<Case> {};

TEST_P(BedroomPlay, EdgeCasesOfAChildsPlay) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.story);
  start();
  stepTo(kReady);
  // Clock times of the picks that took effect, in order; `completedOnPick` counts along this list.
  std::vector<double> picks;
  for (const Play& p : c.play) {
    switch (p.kind) {
      case Play::Open:
      case Play::Button:
        ff::test::tap(objectButton(p.n));
        break;
      case Play::Pick: {
        // A refused pick makes no tap sound, so a growing count tells that this one was accepted.
        const size_t before = played("tap button.mp3").size();
        ff::test::tap(thumbnail(p.n));
        if (played("tap button.mp3").size() > before) picks.push_back(now());
        break;
      }
      case Play::Close:
        ff::test::tap(kClose);
        break;
    }
    step(p.then);
  }
  EXPECT_EQ(played("tap button.mp3").size(), c.taps);
  EXPECT_EQ(praised(), c.voices);
  EXPECT_EQ(played("tool_particle.mp3").size(), c.bursts);
  EXPECT_EQ(played("ending particle.mp3").size(), c.completions);
  // Unlike the bursts, the falling stars are children of the room itself.
  EXPECT_EQ(emittersOf(room, "fallingstar.plist").size(), c.completions);
  EXPECT_EQ(room->level_done, c.completions > 0);
  for (int n = 1; n <= View::kObjects; ++n) {
    EXPECT_EQ(room->object_done[n], c.done.contains(n)) << "object " << n;
  }
  for (auto [n, look] : c.shows) {
    EXPECT_EQ(room->objects[n]->pictureName(),
              "Christmas_BDV_Use_" + std::to_string(n) + "_" + std::to_string(look) + ".png");
  }
  EXPECT_EQ(squashing(), c.squashing);
  if (c.completedOnPick > 0) {
    // Ends the test before the list is read past its end.
    ASSERT_GE(picks.size(), static_cast<size_t>(c.completedOnPick));
    // Compared exactly: the ending sound belongs to the same clock reading as the pick, with no
    // delay between them.
    EXPECT_EQ(played("ending particle.mp3")[0], picks[c.completedOnPick - 1]);
  }
}

// The names become part of the test names, so they must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, BedroomPlay, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
