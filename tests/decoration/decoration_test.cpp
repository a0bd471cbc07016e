// The snowman and the tree, played with real taps on a stepped clock.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/base/event_log.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "games/decoration/christmas_snowman_decore_view.h"
#include "games/decoration/christmas_snowtree_decore_view.h"
#include "overlay/setting_panel.h"
#include "tests/decoration/decoration_fixture.h"

namespace {

using ff::Director;
using ff::Vec2;

using Decoration = FrameTest;

// Snowman model pieces, in the game's table order.
enum SnowmanPiece { kSnow, kHands, kBody, kMuffler, kFace, kEyes, kHat, kNose, kLips };
// Indexed by category number 1 to 6, so entry 0 is padding that the loops, which start at 1, don't
// read. Category 5 gives kHands, for example.
constexpr int kSnowmanPieceOf[7] = {0, kHat, kEyes, kNose, kLips, kHands, kMuffler};

// The early taps land on both arrows and all three slots at 1.4 s. An accepted arrow press would
// leave a tap sound and an accepted category would open the item panel, so both are checked, not
// just one.
TEST_F(Decoration, OpeningTimelineAndNothingAnswersInTheFirstSecondAndAHalf) {
  start<Christmas_SnowManDecoreView>();
  stepTo(1.4);
  for (Vec2 p : {kDownArrow, kUpArrow, kSlot[1], kSlot[2], kSlot[3]}) ff::test::tap(p);
  EXPECT_TRUE(played("tap button.mp3").empty());
  EXPECT_EQ(game->itemPanel->tag(), DecorationFrame::kItemPanelClosed);
  ASSERT_EQ(played("Panel Entry.mp3").size(), 1u);
  EXPECT_NEAR(played("Panel Entry.mp3")[0], 1.0, 1e-6);

  // The exact comparison with zero holds because no growth has touched the arrow at 1.4 s. A tenth
  // of a second later both arrows must stand at full size.
  EXPECT_EQ(game->mainDown->scaleX(), 0.0f);
  stepTo(1.5);
  EXPECT_FLOAT_EQ(game->mainDown->scaleX(), 1.0f);
  EXPECT_FLOAT_EQ(game->mainUp->scaleX(), 1.0f);
  // Categories grow in from 2.0, 2.5 and 3.0 s, half a second each.
  for (int c = 1; c <= 3; ++c) {
    // Looks two frames before the next category starts. For c = 2 that is just short of 2.5 s:
    // category 2 must still be exactly 0 while category 1, growing since 2.0 s, is past 0.9. The
    // two frames keep the check clear of the frame on which growth begins.
    stepTo(1.5 + 0.5 * c - 2 * ff::test::kFrame);
    EXPECT_EQ(game->categoryButtons[c]->scaleX(), 0.0f) << c;
    if (c > 1) {
      EXPECT_GT(game->categoryButtons[c - 1]->scaleX(), 0.9f) << c - 1;
    }
  }
  stepTo(3.5);
  EXPECT_FLOAT_EQ(game->categoryButtons[3]->scaleX(), 1.0f);
  for (int c = 4; c <= 6; ++c) EXPECT_EQ(game->categoryButtons[c]->scaleX(), 0.0f);
}

TEST_F(Decoration, ArrowsTurnPagesWithoutWrappingAndInactiveArrowsDoNothing) {
  start<Christmas_SnowManDecoreView>();
  stepTo(kReady);
  ff::test::tap(kUpArrow);  // inactive on page 1
  step(1.0);
  // An arrow that takes a press plays this sound, so an empty list shows that the tap was ignored
  // and not merely that the page stayed the same.
  EXPECT_TRUE(played("tap button.mp3").empty());
  EXPECT_FLOAT_EQ(game->categoryButtons[1]->scaleX(), 1.0f);

  ff::test::tap(kDownArrow);
  step(1.0);
  ff::test::tap(kDownArrow);  // inactive on page 2: no wrap to page 1
  step(1.0);
  // Two taps fell on the down arrow but one sound is expected: the first turned to page 2, the
  // second found the arrow inactive.
  EXPECT_EQ(played("tap button.mp3").size(), 1u);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(game->categoryButtons[c]->scaleX(), 0.0f) << c;
  for (int c = 4; c <= 6; ++c) EXPECT_FLOAT_EQ(game->categoryButtons[c]->scaleX(), 1.0f) << c;

  ff::test::tap(kUpArrow);
  step(1.2);
  for (int c = 1; c <= 3; ++c) EXPECT_FLOAT_EQ(game->categoryButtons[c]->scaleX(), 1.0f) << c;
  for (int c = 4; c <= 6; ++c) EXPECT_EQ(game->categoryButtons[c]->scaleX(), 0.0f) << c;
}

TEST_F(Decoration, HiddenPageButtonsOnTheSameSlotsNeverTakeTheTap) {
  start<Christmas_SnowManDecoreView>();
  stepTo(kReady);
  // Six categories share three slots, three to a page: (5 - 1) % 3 + 1 = 2, so category 5 stands
  // exactly where category 2 does. A hit test that forgot to skip buttons at scale 0 could open
  // the eyes instead.
  openCategory(5);  // page 2, slot 2: hands, though eyes stand on that slot at scale 0
  EXPECT_EQ(game->select_category, 5);
  ff::test::tap(kDownArrow);  // items 4 and 5 over items 1 and 2
  step(0.6);
  ff::test::tap(kSlot[1]);
  step(0.5);
  EXPECT_EQ(game->select_item, 4);
  EXPECT_EQ(decoration(kHands)->pictureName(), "Christmas_SDV_Hand4.png");
  // The eyes belong to category 2, which shares the slot that was tapped. Had it been opened, the
  // item would have gone to the eyes and shown them.
  EXPECT_FALSE(decoration(kEyes)->isVisible());
  // The third slot of item page 2 is empty.
  ff::test::tap(kSlot[3]);
  step(0.5);
  EXPECT_EQ(game->select_item, 4);
}

// An item button waits under the same finger position once the panels swap, so a quick double tap
// on a category could choose an item by accident. The taps at 0.9 s and 1.1 s lie on either side
// of the one-second block.
TEST_F(Decoration, ACategoryTapBlocksEveryTouchForOneSecond) {
  start<Christmas_SnowManDecoreView>();
  stepTo(kReady);
  ff::test::tap(kSlot[1]);  // hat
  // The exit sound comes with the tap itself, so its time serves below as the moment of the tap.
  EXPECT_EQ(played("Panel Exit.mp3").size(), 1u);
  step(0.9);
  ff::test::tap(kSlot[1]);
  EXPECT_FALSE(decoration(kHat)->isVisible()) << "a tap 0.9 s after the category counted";
  step(0.2);
  ff::test::tap(kSlot[1]);
  EXPECT_TRUE(decoration(kHat)->isVisible());
  EXPECT_EQ(decoration(kHat)->pictureName(), "Christmas_SDV_Hate1.png");
  // The category's pulse ends with the panel entry sound, 0.4 s after the tap.
  ASSERT_EQ(played("Panel Entry.mp3").size(), 2u);
  // Index 0 is the entry sound of the opening at 1.0 s; index 1 belongs to this category tap.
  EXPECT_NEAR(played("Panel Entry.mp3")[1] - played("Panel Exit.mp3")[0], 0.4, 1e-6);
}

TEST_F(Decoration, CloseIsTestedBeforeTheUpArrowSeventyPointsAway) {
  start<Christmas_SnowManDecoreView>();
  stepTo(kReady);
  openCategory(1);
  ff::test::tap(kDownArrow);
  step(0.6);
  ff::test::tap(kUpArrow);  // a page turn, not a close
  step(0.6);
  EXPECT_EQ(game->itemPanel->tag(), DecorationFrame::kItemPanelOpen);
  EXPECT_EQ(game->itemDown->opacity(), DecorationFrame::kArrowActive);
  ff::test::tap(kDownArrow);
  step(0.6);
  // Counted just before the close tap. Afterwards exactly one more press sound may appear, the
  // close button's own; a page turn taken from the same tap would add a second.
  const size_t turns = played("tap button.mp3").size();
  ff::test::tap(kClose);
  EXPECT_EQ(game->itemPanel->tag(), DecorationFrame::kItemPanelClosed);
  // Item page 2 is showing here, so the up arrow is active. It must stay so at the instant of the
  // tap, because the return to page 1 comes later, when the pulse is done.
  EXPECT_EQ(game->itemUp->opacity(), DecorationFrame::kArrowActive) << "closing is not a turn";
  step(0.4);
  // The pulse done, the panels swap back and the item page returns to 1.
  EXPECT_EQ(game->itemDown->opacity(), DecorationFrame::kArrowActive);
  EXPECT_EQ(played("tap button.mp3").size(), turns + 1);
  step(0.6);
  EXPECT_EQ(game->mainPanel->position(), game->mainHome);
  EXPECT_FLOAT_EQ(game->itemPanel->position().x, game->itemHome.x + 1024);
  ASSERT_EQ(played("Panel Entry.mp3").size(), 3u);
  // The third entry sound follows the opening's and the category's, while the second exit sound is
  // the one made by closing. The gap is 0.3 s, shorter than the 0.4 s after a category tap.
  EXPECT_NEAR(played("Panel Entry.mp3")[2] - played("Panel Exit.mp3")[1], 0.3, 1e-6);
}

TEST_F(Decoration, ItemsStillCountDuringTheCloseAnimation) {
  start<Christmas_SnowManDecoreView>();
  stepTo(kReady);
  openCategory(1);
  ff::test::tap(kClose);
  step(0.2);  // mid pulse
  ff::test::tap(kSlot[2]);
  EXPECT_EQ(decoration(kHat)->pictureName(), "Christmas_SDV_Hate2.png");
  step(0.23);  // the panel has just begun to slide away; item 3 still shows
  // The panel is already moving 0.43 s after the close tap, so the point is read from the button's
  // present place and not from the fixed slot.
  ff::test::tap(worldCentre(game->itemButtons[1][3]));
  EXPECT_EQ(decoration(kHat)->pictureName(), "Christmas_SDV_Hate3.png");
  EXPECT_TRUE(game->category_done[1]);
}

TEST_F(Decoration, ReopeningShowsItemPageOneAndTheSameItemCanBeChosenAgain) {
  start<Christmas_SnowManDecoreView>();
  stepTo(kReady);
  openCategory(4);  // main page 2: lips
  chooseItem(5);
  // Choosing item 5 left the panel on item page 2, where it stands on slot 2, so tapping the slot
  // directly repeats the choice without a page turn. The restart count of the sparkle then has to
  // stay at 1.
  ff::test::tap(kSlot[2]);  // item 5 again in the same visit: nothing
  step(0.5);
  EXPECT_EQ(game->sparkle->restarts(), 1u);
  closeItems();
  EXPECT_EQ(game->categoryButtons[4]->scaleX(), 1.0f) << "the main panel kept page 2";
  EXPECT_EQ(game->mainUp->opacity(), DecorationFrame::kArrowActive);

  openCategory(4);
  for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(game->itemButtons[4][i]->scaleX(), 1.0f) << i;
  for (int i = 4; i <= 5; ++i) EXPECT_EQ(game->itemButtons[4][i]->scaleX(), 0.0f) << i;
  EXPECT_EQ(game->itemDown->opacity(), DecorationFrame::kArrowActive);
  const size_t bursts = played("tool_particle.mp3").size();
  chooseItem(5);
  // The same item counts again because the category was closed and reopened in between; within one
  // visit the repeat was ignored.
  EXPECT_EQ(game->sparkle->restarts(), 2u);
  EXPECT_EQ(played("tool_particle.mp3").size(), bursts + 1);
  EXPECT_EQ(game->sparkle->position(), decoration(kLips)->position());
}

TEST_F(Decoration, SnowmanCompletesOnceOnlyWhenEveryCategoryIsDone) {
  start<Christmas_SnowManDecoreView>();
  stepTo(kReady);
  // Every hat and five categories, many times: never complete.
  for (int c = 1; c <= 5; ++c) {
    openCategory(c);
    // Five items in each of five categories make 25 choices, so a rule that counted choices
    // instead of distinct categories would complete the level here.
    for (int k = 1; k <= 5; ++k) chooseItem(k);
    closeItems();
  }
  EXPECT_FALSE(game->level_done);
  EXPECT_TRUE(played("ending particle.mp3").empty());

  // The muffler's picture changes after the completion has started.
  std::string mufflerWhenEnding;
  // The listener runs while the sound is being logged, so it sees the scene in the middle of the
  // choice. If the sound did not come, the string would stay empty and the check for "hidden"
  // would fail as well. It captures a local by reference and has to be removed before that local
  // goes away.
  const int listener = ff::events().addListener([&](const nlohmann::json& e) {
    if (e.value("file", "") == "ending particle.mp3") {
      mufflerWhenEnding = decoration(kMuffler)->isVisible() ? "shown" : "hidden";
    }
  });
  openCategory(6);
  chooseItem(2);
  ff::events().removeListener(listener);
  EXPECT_EQ(mufflerWhenEnding, "hidden");
  EXPECT_TRUE(game->level_done);
  EXPECT_EQ(decoration(kMuffler)->pictureName(), "Christmas_SDV_Weijin2.png");
  // Further choices, in the same category and in another, follow the completion. The counts below
  // must still be one sound and one star emitter.
  chooseItem(3);
  closeItems();
  openCategory(1);
  chooseItem(1);
  EXPECT_EQ(played("ending particle.mp3").size(), 1u);
  int stars = 0;
  for (const auto& child : game->children()) {
    auto* emitter = dynamic_cast<ff::ParticleEmitter*>(child.get());
    if (emitter && emitter->plist() == "fallingstar.plist") {
      ++stars;
      EXPECT_EQ(emitter->position(), Vec2(512, 512));
      EXPECT_EQ(emitter->localZOrder(), 3);
    }
  }
  EXPECT_EQ(stars, 1);
  for (int c = 1; c <= 6; ++c) EXPECT_TRUE(decoration(kSnowmanPieceOf[c])->isVisible()) << c;
}

TEST_F(Decoration, ThePraiseRollHappensInThePulseCallbackAfterFourTenths) {
  start<Christmas_SnowManDecoreView>();
  stepTo(kReady);
  openCategory(2);
  std::vector<double> taps;
  for (int n = 0; n < 36; ++n) {
    taps.push_back(now());
    // Alternates items 1 and 2, since the same item twice in a row in one visit is ignored. Both
    // are on item page 1, so no arrow tap comes between the recorded time and the choice.
    chooseItem(n % 2 + 1);
  }
  int praised = 0;
  for (const auto& e : events.named("sound")) {
    if (std::find(kPraise.begin(), kPraise.end(), e["file"]) == kPraise.end()) continue;
    ++praised;
    const double t = e["t"].get<double>();
    bool afterATap = false;
    for (double tap : taps) afterATap |= std::abs(t - tap - 0.4) < 1e-6;
    EXPECT_TRUE(afterATap) << "praise at " << t;
  }
  // About one choice in six.
  EXPECT_GT(praised, 0);
  // With 36 choices about six praises are expected, so a limit of half the choices leaves wide
  // room for chance while still catching praise on every tap.
  EXPECT_LT(praised, 18);
}

TEST_F(Decoration, SnowmanHandsSparkleAtBothHandsAndAppearBehindTheBody) {
  start<Christmas_SnowManDecoreView>();
  stepTo(kReady);
  openCategory(5);
  chooseItem(1);
  ASSERT_EQ(game->ownSparkles.size(), 2u);
  EXPECT_EQ(game->ownSparkles[0]->position(), Vec2(264, 413));
  EXPECT_EQ(game->ownSparkles[1]->position(), Vec2(663, 413));
  for (auto* s : game->ownSparkles) EXPECT_EQ(s->restarts(), 1u);
  EXPECT_EQ(game->sparkle->restarts(), 0u);
  EXPECT_EQ(game->sparkle->position(), kParking);
  EXPECT_TRUE(decoration(kHands)->isVisible());
  const auto& order = game->children();
  // Gives a node's place in the child list. A node that isn't a child gives the list's size, so
  // missing hands could not pass the comparison.
  auto index = [&](ff::Node* n) {
    return std::find_if(order.begin(), order.end(), [n](const auto& c) { return c.get() == n; }) -
           order.begin();
  };
  EXPECT_LT(index(decoration(kHands)), index(decoration(kBody)));
}

// Tree model pieces, in the game's table order.
enum TreePiece {
  kTreeSnow,
  kTree,
  kTreeOverlay1,
  kTreeOverlay2,
  kDeco1,
  // The three decorations between the first and the fifth have no names and are reached as kDeco1
  // + c - 1. kDeco1 is 4, which makes kDeco5 8 and kGlitter 9.
  kDeco5 = kDeco1 + 4,
  kGlitter
};

TEST_F(Decoration, TreeGlittersFromTheStartAndShowsTwoCategoriesOnPageTwo) {
  start<Christmas_SnowTreeDecoreView>();
  EXPECT_TRUE(isLevelClean);
  EXPECT_EQ(stn_Christ_TreeDecore, game->overlay());
  auto* glitter = static_cast<ff::ParticleEmitter*>(game->model[kGlitter]);
  EXPECT_EQ(glitter->plist(), "ShineRandom.plist");
  EXPECT_TRUE(glitter->isActive());
  stepTo(kReady);
  ff::test::tap(kDownArrow);
  step(1.0);
  EXPECT_FLOAT_EQ(game->categoryButtons[4]->scaleX(), 1.0f);
  EXPECT_FLOAT_EQ(game->categoryButtons[5]->scaleX(), 1.0f);
  // Five categories fill only two slots of page 2. The wait of 1.1 s is longer than a category's
  // pulse, so a panel wrongly opened by this tap would show.
  ff::test::tap(kSlot[3]);  // empty on page 2
  step(1.1);
  EXPECT_EQ(game->itemPanel->tag(), DecorationFrame::kItemPanelClosed);
}

TEST_F(Decoration, TreeBurstComesATenthAfterATapOnTheTransparentBase) {
  start<Christmas_SnowTreeDecoreView>();
  stepTo(kReady);
  openCategory(2);
  ff::Sprite* base = game->itemButtons[2][1];
  EXPECT_EQ(base->opacity(), 0);
  const auto* icon = base->children()[0].get();
  EXPECT_EQ(icon->opacity(), 255);
  // Near the base's edge, outside the icon.
  const Vec2 edge = worldCentre(base) + Vec2(base->contentSize().width / 2 - 2, 0);
  // Guards the test's own premise: if the icon covered the tapped point, the tap would say nothing
  // about the transparent base. The icon's box is in the base's coordinates, hence the conversion.
  ASSERT_FALSE(icon->boundingBox().containsPoint(base->convertToNodeSpace(edge)));
  const double tap = now();
  ff::test::tap(edge);
  step(0.5);
  EXPECT_EQ(decoration(kDeco1 + 1)->pictureName(), "Christmas_TDV_SetItem2_1.png");
  EXPECT_TRUE(decoration(kDeco1 + 1)->isVisible());
  EXPECT_EQ(game->sparkle->position(), decoration(kDeco1 + 1)->position());
  ASSERT_EQ(played("tool_particle.mp3").size(), 1u);
  EXPECT_NEAR(played("tool_particle.mp3")[0] - tap, 0.1, 1e-6);
}

TEST_F(Decoration, TreeCompletesAfterOneItemInEachOfItsFiveCategories) {
  start<Christmas_SnowTreeDecoreView>();
  stepTo(kReady);
  for (int c = 1; c <= 5; ++c) {
    EXPECT_FALSE(game->level_done) << c;
    openCategory(c);
    // Category c gets item c, which gives each piece its own picture name, from SetItem1_1 to
    // SetItem5_5, and takes categories 4 and 5 through the second item page.
    chooseItem(c);
    closeItems();
  }
  EXPECT_TRUE(game->level_done);
  EXPECT_EQ(played("ending particle.mp3").size(), 1u);
  for (int c = 1; c <= 5; ++c) {
    EXPECT_EQ(decoration(kDeco1 + c - 1)->pictureName(),
              "Christmas_TDV_SetItem" + std::to_string(c) + "_" + std::to_string(c) + ".png");
  }
}

}  // namespace
