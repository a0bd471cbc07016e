// The gift game, played with real drags and taps on a stepped clock.
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "games/card_and_gift/christmas_gift_view.h"
#include "overlay/hand_indication.h"
#include "overlay/setting_panel.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/picture_pixels.h"
#include "tests/overlay/overlay_fixture.h"
#include "tests/support/touch.h"

namespace {

using ff::Director;
using ff::Vec2;
using overlay_test::findPicture;

constexpr int kGifts = Christmas_GiftView::kGifts;
// Where the child sees things (design points).
constexpr Vec2 kRug{550, 200};     // a finger here holds a gift over the drop zone
constexpr Vec2 kBigBox{555, 300};  // the middle of the big box
constexpr Vec2 kFarAway{800, 600};
// Every gift has landed and stopped wobbling.
constexpr double kReady = 3.6;
// From the tap on the box until it has slid away.
constexpr double kOpening = 4.2;

const std::vector<std::string> kPraise = {"amzing.mp3",   "Excellent.mp3", "GOOD_JOB.mp3",
                                          "owsome.mp3",   "perfect.mp3",   "Vary_Good.mp3",
                                          "Well_Done.mp3"};

class Gift : public GameTest {
 protected:
  Christmas_GiftView* start() {
    run(Christmas_GiftView::createScene());
    game = static_cast<Christmas_GiftView*>(Director::shared().runningScene()->children()[0].get());
    return game;
  }

  int praises() const {
    int n = 0;
    for (const auto& e : events.named("sound")) {
      n += std::find(kPraise.begin(), kPraise.end(), e["file"]) != kPraise.end();
    }
    return n;
  }

  // A finger drags from the gift's place to `to` in a quarter second.
  void dragGift(int g, Vec2 to) { ff::test::drag(game->homes[g], to, 15, ff::test::kFrame); }
  // Onto the rug, then the box has grown.
  void dropGift(int g) {
    dragGift(g, kRug);
    step(0.5);
  }
  void openGift(int g) {
    dropGift(g);
    ff::test::tap(kBigBox);
    step(kOpening);
  }

  bool panelShown() const { return findPicture(game->overlay(), "Btn_setting.png")->isVisible(); }
  ff::Sprite* hintHand() const { return Gift_Hand_Indication->hand(); }
  // Pieces of the sparkle skeleton that are drawn (not fully transparent).
  int shownSparkleSlots() const {
    int n = 0;
    for (const auto& slot : game->sparkle->pose()->slots())
      n += slot.attachment && slot.color.a > 0;
    return n;
  }

  Christmas_GiftView* game = nullptr;
};

TEST_F(Gift, GiftsJumpIntoThePileOneAfterAnotherAndTheHintShowsTheWayToTheRug) {
  start();
  EXPECT_TRUE(isLevelClean);
  EXPECT_EQ(stn_Christ_GiftView, game->overlay());
  EXPECT_EQ(Gift_Hand_Indication, game->hand(0));
  EXPECT_TRUE(game->shine->isActive());
  EXPECT_EQ(game->shine->restarts(), 1u);
  EXPECT_EQ(game->snow->plist(), "SnowBack.plist");

  constexpr float kScale[kGifts + 1] = {0, 0.5f, 0.45f, 0.4f, 0.35f, 0.3f, 0.3f, 0.3f, 0.3f};
  for (int g = 1; g <= kGifts; ++g) {
    const double lands = 0.3 * g + 0.5;
    stepTo(lands - 2 * ff::test::kFrame);
    EXPECT_NE(game->gifts[g]->position(), game->homes[g]) << g;
    stepTo(lands);
    EXPECT_EQ(game->gifts[g]->position(), game->homes[g]) << g;
    EXPECT_FLOAT_EQ(game->gifts[g]->scaleX(), kScale[g]) << g;
    EXPECT_EQ(game->gifts[g]->pictureName(),
              "Christmas_GV_Gift_" + std::to_string(Christmas_GiftView::pictureOf(g)) + "_1.png");
  }
  const std::vector<double> thuds = played("Put Sound.mp3");
  ASSERT_EQ(thuds.size(), 8u);
  for (int g = 1; g <= kGifts; ++g) EXPECT_NEAR(thuds[g - 1], 0.3 * g + 0.5, 1e-6) << g;

  // Gifts 6 and 7 tip onto their side half a second after landing (2.3 s
  // and 2.6 s); gift 8 stays up.
  EXPECT_GT(game->gifts[6]->rotation(), 0.0f);
  stepTo(3.1 - ff::test::kFrame);
  EXPECT_FLOAT_EQ(game->gifts[6]->rotation(), 90.0f);
  EXPECT_EQ(game->gifts[7]->rotation(), 0.0f);
  stepTo(3.25 + ff::test::kFrame);
  EXPECT_FLOAT_EQ(game->gifts[7]->rotation(), 90.0f);
  stepTo(kReady);
  EXPECT_EQ(game->gifts[8]->rotation(), 0.0f);
  for (int g = 1; g <= kGifts; ++g) EXPECT_FLOAT_EQ(game->gifts[g]->scaleX(), kScale[g]) << g;

  // The hand appeared at gift 1 after 3 s and slides towards the rug.
  EXPECT_EQ(hintHand()->opacity(), 255);
  EXPECT_GT(hintHand()->position().x, game->homes[1].x);
  EXPECT_LT(hintHand()->position().x, 500.0f);
}

// Which gift the pile shows at a point: the topmost gift (gift 8 lies on
// top) whose picture is visible there, or 0.
int giftShownAt(const Christmas_GiftView& game, Vec2 p) {
  for (int g = kGifts; g >= 1; --g) {
    if (pictureShowsAt(*game.gifts[g], p)) return g;
  }
  return 0;
}

// The bows and ribbons leave transparent margins in every gift's box: a
// finger lifts the gift whose picture it is on, and nothing where only
// margins are.
TEST_F(Gift, AFingerLiftsTheTopmostGiftWhosePictureItTouches) {
  start();
  stepTo(kReady);
  int wrong = 0, lifted = 0, onMarginsOnly = 0;
  for (float y = 0.37f; y < 340; y += 9) {
    for (float x = 0.37f; x < 360; x += 9) {
      const Vec2 p{x, y};
      const int shown = giftShownAt(*game, p);
      ff::test::touchDown(p);
      const int picked = game->draggedGift;
      ff::test::touchUp(p);
      if (picked != shown && ++wrong <= 5) {
        ADD_FAILURE() << "at (" << x << ", " << y << ") the pile shows gift " << shown
                      << ", the finger lifted " << picked;
      }
      onMarginsOnly += shown == 0 && picked == 0 && [&] {
        for (int g = 1; g <= kGifts; ++g) {
          if (game->gifts[g]->boundingBox().containsPoint(p)) return true;
        }
        return false;
      }();
      if (picked == 0) continue;
      ++lifted;
      step(0.65);  // its pulse is over: it may be lifted again
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(lifted, 300) << "the grid covers the pile";
  EXPECT_GT(onMarginsOnly, 50) << "the grid crosses margins with nothing under them";
}

// A gift just let go still pulses: a touch on it lifts nothing, not the gift
// it lies on either.
TEST_F(Gift, ATouchOnAPulsingGiftLiftsNoGiftBeneath) {
  start();
  stepTo(kReady);
  std::optional<Vec2> overAnother;
  const ff::Rect box = game->gifts[4]->boundingBox();
  for (float y = box.minY() + 0.5f; y < box.maxY() && !overAnother; y += 3) {
    for (float x = box.minX() + 0.5f; x < box.maxX() && !overAnother; x += 3) {
      if (giftShownAt(*game, {x, y}) != 4) continue;
      for (int g = 1; g < 4; ++g) {
        if (pictureShowsAt(*game->gifts[g], {x, y})) overAnother = Vec2{x, y};
      }
    }
  }
  ASSERT_TRUE(overAnother) << "gift 4 lies partly over a lower gift";
  ff::test::tap(*overAnother);
  step(0.2);
  ff::test::touchDown(*overAnother);
  EXPECT_EQ(game->draggedGift, 0);
  ff::test::touchUp(*overAnother);
  step(0.5);
  ff::test::touchDown(*overAnother);
  EXPECT_EQ(game->draggedGift, 4) << "once its pulse is over";
  ff::test::touchUp(*overAnother);
}

// The back key opens the exit popup while a gift is carried: it goes home as
// a lift short of the rug would, and the rest of the drag drops nothing.
TEST_F(Gift, TheExitPopupSendsACarriedGiftHome) {
  start();
  stepTo(kReady);
  ff::test::touchDown(game->homes[2]);
  ff::test::touchMove(game->homes[2] + Vec2{30, 20});
  ASSERT_EQ(game->draggedGift, 2);
  ff::test::pressBack();
  step(0.3);
  ASSERT_TRUE(isExitPopupVisible);
  EXPECT_EQ(game->draggedGift, 0);
  EXPECT_EQ(game->gifts[2]->position(), game->homes[2]);
  EXPECT_TRUE(panelShown());
  for (int i = 1; i <= 15; ++i) {
    step(ff::test::kFrame);
    ff::test::touchMove(game->homes[2] + (kRug - game->homes[2]) * (i / 15.0f));
  }
  ff::test::touchUp(kRug);
  EXPECT_FALSE(game->giftInBox);
  EXPECT_FALSE(game->boxBodies[2]->isVisible());
  EXPECT_EQ(game->gifts[2]->position(), game->homes[2]);
  EXPECT_EQ(played("Put Sound.mp3").size(), 8u) << "only the eight landings";
}

TEST_F(Gift, AGiftStillJumpingCannotBePickedUp) {
  start();
  stepTo(0.9);  // gift 1 has landed and wobbles
  dragGift(1, kRug);
  EXPECT_EQ(game->draggedGift, 0);
  EXPECT_FALSE(game->boxBodies[1]->isVisible());
  EXPECT_TRUE(played("tap button.mp3").empty());
}

TEST_F(Gift, AGiftLetGoOutsideTheRugGoesHomeAndTheSideGiftsLieDownAgain) {
  start();
  stepTo(kReady);
  ff::test::touchDown(game->homes[6]);
  EXPECT_EQ(game->draggedGift, 6);
  EXPECT_EQ(game->gifts[6]->rotation(), 0.0f) << "stood upright while carried";
  EXPECT_EQ(game->gifts[6]->localZOrder(), 20);
  EXPECT_EQ(hintHand()->opacity(), 0) << "the hint goes once a gift is picked up";
  EXPECT_FALSE(panelShown());
  for (int i = 1; i <= 10; ++i) {
    step(ff::test::kFrame);
    ff::test::touchMove(game->homes[6] + (kFarAway - game->homes[6]) * (i / 10.0f));
  }
  EXPECT_EQ(game->gifts[6]->position(), kFarAway + Vec2(0, 50)) << "carried above the finger";
  ff::test::touchUp(kFarAway);

  EXPECT_EQ(game->draggedGift, 0);
  EXPECT_EQ(game->gifts[6]->position(), game->homes[6]);
  EXPECT_FLOAT_EQ(game->gifts[6]->rotation(), 90.0f);
  EXPECT_FLOAT_EQ(game->gifts[7]->rotation(), 90.0f);
  for (int g = 1; g <= kGifts; ++g) EXPECT_EQ(game->gifts[g]->localZOrder(), 8 + g) << g;
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(game->giftInBox);
  EXPECT_FALSE(game->boxBodies[6]->isVisible());
  EXPECT_TRUE(played("Put Sound.mp3").size() == 8u) << "no drop";

  // Once its pulse is over it can be carried to the rug after all.
  step(0.7);
  dropGift(6);
  EXPECT_TRUE(game->giftInBox);
  EXPECT_TRUE(game->boxBodies[6]->isVisible());
}

// The drop test: a 50 x 50 square from the gift's centre against the zone
// x 500..600, y 174..304. Points are where the finger ends; the gift rides
// 50 above it. A finger that must not cross the zone on its way goes round
// by `via`.
struct DropCase {
  Vec2 finger;
  bool drops;
  Vec2 via = {};
};
void PrintTo(const DropCase& c, std::ostream* os) {
  *os << "finger at (" << c.finger.x << ", " << c.finger.y << ")";
}
class GiftDropZone : public Gift, public ::testing::WithParamInterface<DropCase> {};

TEST_P(GiftDropZone, OnlyAGiftOverTheRugDrops) {
  start();
  stepTo(kReady);
  const DropCase& c = GetParam();
  Vec2 finger = game->homes[1];
  ff::test::touchDown(finger);
  for (Vec2 to : {c.via == Vec2() ? finger : c.via, c.finger}) {
    for (int i = 1; i <= 15; ++i) {
      step(ff::test::kFrame);
      ff::test::touchMove(finger + (to - finger) * (i / 15.0f));
    }
    finger = to;
  }
  ff::test::touchUp(finger);
  EXPECT_EQ(game->giftInBox, GetParam().drops);
  EXPECT_EQ(game->boxBodies[1]->isVisible(), GetParam().drops);
  EXPECT_EQ(game->gifts[1]->isVisible(), !GetParam().drops);
  if (!GetParam().drops) {
    EXPECT_EQ(game->gifts[1]->position(), game->homes[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, GiftDropZone,
    ::testing::Values(DropCase{{550, 200}, true},               // the middle
                      DropCase{{452, 200}, true},               // centre 48 left of the zone
                      DropCase{{445, 200}, false},              // 55 left
                      DropCase{{550, 78}, true},                // 46 below
                      DropCase{{550, 70}, false, {550, 0}},     // 54 below
                      DropCase{{600, 254}, true},               // the top right corner
                      DropCase{{605, 200}, false, {700, 400}},  // just right of it
                      DropCase{{550, 260}, false}));            // just above it

TEST_F(Gift, OpeningABoxFromDropToSlidingAway) {
  start();
  stepTo(kReady);
  ff::test::drag(game->homes[2], kRug);  // in one instant
  ff::Sprite* body = game->boxBodies[2];
  EXPECT_TRUE(body->isVisible());
  EXPECT_FALSE(game->gifts[2]->isVisible());
  EXPECT_EQ(played("Put Sound.mp3").size(), 9u);
  EXPECT_EQ(game->selectedGift, 2);
  EXPECT_TRUE(panelShown()) << "shown again at the drop";
  EXPECT_EQ(body->scaleY(), 0.0f);
  step(0.3);
  EXPECT_FLOAT_EQ(body->scaleY(), 1.0f);
  for (int g = 1; g <= kGifts; ++g) {
    EXPECT_EQ(game->gifts[g]->opacity(), Christmas_GiftView::kWaiting) << g;
  }
  step(0.2);
  // The hand points down at the box.
  EXPECT_EQ(hintHand()->opacity(), 255);
  EXPECT_FLOAT_EQ(hintHand()->rotation(), 180.0f);
  EXPECT_NEAR(hintHand()->position().x, 551.0f, 0.01f);

  const double tap = now();
  ff::test::tap(kBigBox);
  EXPECT_EQ(hintHand()->opacity(), 0);
  EXPECT_EQ(body->opacity(), Christmas_GiftView::kOpened);
  EXPECT_TRUE(game->sparkle->isVisible());
  EXPECT_EQ(game->sparkle->currentAnimation(0), "Animation");
  step(0.1);
  EXPECT_GT(body->scaleX(), 1.0f) << "the box pulses";
  // The sparkle bursts over the box, where the toy will rise.
  const auto burst = game->sparkle->boneTransform("burst");
  ASSERT_TRUE(burst.has_value());
  EXPECT_NEAR(game->sparkle->position().x + burst->tx, 555.0f, 0.5f);
  EXPECT_NEAR(game->sparkle->position().y + burst->ty, 330.0f, 0.5f);
  EXPECT_GT(shownSparkleSlots(), 0);
  EXPECT_EQ(body->pictureName(), "Christmas_GV_Gift_2_2.png");
  step(0.15);
  EXPECT_EQ(body->pictureName(), "Christmas_GV_Gift_2_3.png");
  step(0.2);
  EXPECT_EQ(body->pictureName(), "Christmas_GV_Gift_2_4.png");

  // The lid slides away from 0.6 s; at 1.0 s the toy pops up.
  stepTo(tap + 1.0 + ff::test::kFrame);
  ASSERT_EQ(played("entry_Sound.mp3").size(), 1u);
  EXPECT_NEAR(played("entry_Sound.mp3")[0] - tap, 0.6, 1e-6);
  EXPECT_NEAR(game->boxTops[2]->position().x, 272.0f + 800, 0.01f);
  EXPECT_EQ(game->toy->pictureName(), "Christmas_GV_Gift_Toy_2.png");
  EXPECT_EQ(game->rays->position(), Vec2(130, 130)) << "the rays turn around the toy's middle";
  EXPECT_EQ(praises(), 1);
  ASSERT_EQ(played("close_popup.mp3").size(), 1u);
  EXPECT_NEAR(played("close_popup.mp3")[0] - tap, 1.0, 1e-6);
  stepTo(tap + 1.3);
  EXPECT_FLOAT_EQ(game->toy->scaleX(), 1.0f);
  EXPECT_GT(shownSparkleSlots(), 0);
  ASSERT_EQ(played("Sparkle-sound-effect.mp3").size(), 1u);
  EXPECT_NEAR(played("Sparkle-sound-effect.mp3")[0] - tap, 1.3, 1e-6);

  // Shown for two seconds, then it shrinks and the box slides off.
  stepTo(tap + 3.3);
  EXPECT_EQ(shownSparkleSlots(), 0) << "the burst is over";
  ASSERT_EQ(played("tool_particle.mp3").size(), 1u);
  EXPECT_NEAR(played("tool_particle.mp3")[0] - tap, 1.5, 1e-6);
  EXPECT_TRUE(game->sparkle->isVisible());
  EXPECT_GT(game->toy->scaleX(), 0.0f);
  EXPECT_EQ(game->openedCount, 0);
  stepTo(tap + 3.6 + ff::test::kFrame);
  EXPECT_EQ(game->toy->scaleX(), 0.0f);
  EXPECT_EQ(game->openedCount, 1);
  EXPECT_FALSE(game->giftInBox);
  EXPECT_FALSE(game->sparkle->isVisible());
  EXPECT_EQ(played("entry_Sound.mp3").size(), 2u);
  for (int g = 1; g <= kGifts; ++g) {
    EXPECT_EQ(game->gifts[g]->opacity(), Christmas_GiftView::kAvailable) << g;
  }
  step(0.5);
  EXPECT_NEAR(body->position().x, 555.0f + 1500, 0.01f);
  EXPECT_FALSE(game->gifts[2]->isVisible()) << "gone for good";
  EXPECT_EQ(praises(), 1);
}

TEST_F(Gift, NothingElseCanBeTakenWhileABoxIsInPlay) {
  start();
  stepTo(kReady);
  dropGift(3);
  // Before the tap, during the opening and while the toy shows.
  for (double wait : {0.0, 0.5, 1.0, 1.0}) {
    step(wait);
    dragGift(5, kRug);
    EXPECT_TRUE(game->gifts[5]->isVisible()) << wait;
    EXPECT_EQ(game->gifts[5]->position(), game->homes[5]) << wait;
    EXPECT_EQ(game->draggedGift, 0) << wait;
    EXPECT_EQ(game->selectedGift, 3) << wait;
    if (wait == 0.0) ff::test::tap(kBigBox);
  }
  EXPECT_EQ(played("tap button.mp3").size(), 2u) << "the pick-up of gift 3 and the box";
  EXPECT_FALSE(game->boxBodies[5]->isVisible());
}

TEST_F(Gift, TheOpenedBoxAndTheToyIgnoreMoreTaps) {
  start();
  stepTo(kReady);
  dropGift(1);
  ff::test::tap(kBigBox);
  step(0.3);
  ff::test::tap(kBigBox);  // the box is already opening
  step(1.0);
  ff::test::tap(kBigBox);  // the toy shows
  ff::test::tap(game->homes[4]);
  step(kOpening);
  EXPECT_EQ(played("tap button.mp3").size(), 2u);
  EXPECT_EQ(played("tool_particle.mp3").size(), 1u);
  EXPECT_EQ(game->openedCount, 1);
}

TEST_F(Gift, TapsOnTheEmptyRugDoNothing) {
  start();
  stepTo(kReady);
  ff::test::tap(kBigBox);
  ff::test::tap(kRug);
  openGift(4);
  events.clear();
  ff::test::tap(kBigBox);  // the slid-away box was the last one picked
  ff::test::tap(kRug);
  step(kOpening);
  EXPECT_TRUE(events.named("sound").empty());
  EXPECT_EQ(game->openedCount, 1);
  EXPECT_FALSE(game->sparkle->isVisible());
}

TEST_F(Gift, ABoxTappedWhileStillGrowingOpensAtItsFullSize) {
  start();
  stepTo(kReady);
  dragGift(1, kRug);
  step(0.2);  // two thirds grown
  ff::test::tap(kBigBox);
  dragGift(5, kRug);  // the pile still waits for this box
  EXPECT_TRUE(game->gifts[5]->isVisible());
  EXPECT_EQ(game->gifts[5]->position(), game->homes[5]);
  step(1.0);
  EXPECT_FLOAT_EQ(game->boxBodies[1]->scaleX(), 1.0f);
  EXPECT_FLOAT_EQ(game->boxBodies[1]->scaleY(), 1.0f);
  EXPECT_EQ(game->boxBodies[1]->pictureName(), "Christmas_GV_Gift_1_4.png");
}

TEST_F(Gift, EightGiftsOpenedOneByOneCompleteExactlyAtTheFifth) {
  start();
  stepTo(kReady);
  ff::Node* levelButton = findPicture(game->overlay(), "Btn_Menu.png");
  for (int g = 1; g <= kGifts; ++g) {
    openGift(g);
    EXPECT_EQ(game->openedCount, g);
    const size_t endings = played("ending particle.mp3").size();
    EXPECT_EQ(endings, g >= 5 ? 1u : 0u) << "after gift " << g;
    if (g == 5) {
      EXPECT_GT(levelButton->numberOfRunningActions(), 0u) << "the level button pulses";
      EXPECT_NEAR(overlay_test::worldPosition(levelButton).y, 590.0f, 0.5f) << "column open";
    }
    // Gifts 6, 7 and 8 hold the boxes and toys of 1, 2 and 3.
    const std::string picture = std::to_string(Christmas_GiftView::pictureOf(g));
    EXPECT_EQ(game->boxBodies[g]->pictureName(), "Christmas_GV_Gift_" + picture + "_4.png");
    EXPECT_EQ(game->toy->pictureName(), "Christmas_GV_Gift_Toy_" + picture + ".png");
  }
  EXPECT_EQ(praises(), 8);
  EXPECT_EQ(played("Sparkle-sound-effect.mp3").size(), 8u);
  int stars = 0;
  for (const auto& child : Gift_Hand_Indication->children()) {
    auto* emitter = dynamic_cast<ff::ParticleEmitter*>(child.get());
    if (emitter && emitter->plist() == "fallingstar.plist") {
      ++stars;
      EXPECT_EQ(emitter->position(), Vec2(512, 384));
    }
  }
  EXPECT_EQ(stars, 1);
  for (int g = 1; g <= kGifts; ++g) EXPECT_FALSE(game->gifts[g]->isVisible()) << g;
}

}  // namespace
