// The greeting card, played with real taps and drags on a stepped clock: the
// tools and their pages, the card's layers, the stickers, the colouring visit
// and the finished card.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "app/routes.h"
#include "engine/render/png_saver.h"
#include "engine/render/texture.h"
#include "overlay/hand_indication.h"
#include "overlay/setting_panel.h"
#include "tests/card_and_gift/card_fixture.h"
#include "tests/game_support/advert_check.h"
#include "tests/game_support/picture_pixels.h"
#include "tests/overlay/overlay_fixture.h"

namespace card_test {
namespace {

using ff::Director;
namespace fs = std::filesystem;

// Compared character for character with the file field of the recorded sound events, so these
// spellings must match the names the game plays. A tidied name here would silently lower the
// count.
const std::set<std::string> kPraise = {"amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3", "owsome.mp3",
                                       "perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3"};

// Counts over all the sound events recorded so far, so a test that wants the praise for one action
// has to call events.clear() before that action. The set's count gives 0 or 1, which makes each
// matching event add one.
int praiseCount(const ff::test::EventRecorder& events) {
  int n = 0;
  for (const auto& e : events.named("sound")) n += kPraise.count(e["file"]) > 0;
  return n;
}

// The helpers work on the fixture's card pointer, so a test must have set it, through startCard()
// or by hand, before it calls them.
class Card : public CardTest {
 protected:
  // A tag is not a lasting name for a sticker: touching or dragging one gives it the next number
  // from stickerTagCounter. With stickers 1 and 2 on the card, dragging the second makes it 3, and
  // the old tag 2 then finds nothing and gives null.
  ff::Sprite* sticker(int tag) const { return static_cast<ff::Sprite*>(card->getChildByTag(tag)); }
  // Touches a sticker (bringing the edit buttons) without moving it; it
  // becomes the current one.
  void touchSticker(ff::Sprite* s) {
    tapCard(spotOn(s));
    stepFrames(1);
    // The touched sticker must now carry the newest tag. A failed ASSERT ends this helper and not
    // the calling test, which carries on with its next line.
    ASSERT_EQ(sticker(card->stickerTagCounter), s);
  }
  void press(Vec2 button) {
    tapCard(button);
    step(0.65);  // its jelly and the sticker's resize are over
  }
};

TEST_F(Card, AChildMakesACardFromTheChristmasHouse) {
  run(sceneFor(Route::ChristmasHouse));
  step(1.1);
  step(0.5);                                       // the house answers once its opening is over
  // The house is squeezed sideways about x 512, so the design point 514 is tapped at 512 + 2 * 0.8
  // = 513.6 while y stays as it is.
  ff::test::tap({512 + (514 - 512) * 0.8f, 419});  // the card on the house's table
  step(0.5);
  step(1.1);  // the house fades over to the card
  // This test enters through the house and not through startCard(), so it has to fill in the card
  // pointer itself before the helpers can use it.
  card = running<Christmas_CardView>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(isLevelClean);
  step(0.7);

  // Envelope, card, border and pattern, each a new picture.
  for (int tool = 1; tool <= 4; ++tool) {
    openTool(tool);
    // Item and tool numbers differ on purpose: tool 1 takes item 3 and must show
    // Christmas_CV_3_1.png, so swapping the two numbers in the name would be noticed.
    chooseItem(tool + 2);
    EXPECT_EQ(card->cardLayers[tool]->pictureName(),
              "Christmas_CV_" + std::to_string(tool + 2) + "_" + std::to_string(tool) + ".png");
  }
  // The reindeer to colour, and two stickers.
  openTool(5);
  chooseItem(8);
  // Maintain_Image follows the item chosen for tool 5, the picture to be coloured.
  EXPECT_EQ(Maintain_Image, 8);
  EXPECT_EQ(card->cardLayers[5]->pictureName(), "Christmas_CV_8_5.png");
  openTool(6);
  chooseItem(2);
  chooseItem(11);
  ASSERT_NE(sticker(1), nullptr);
  ASSERT_NE(sticker(2), nullptr);
  EXPECT_EQ(sticker(1)->pictureName(), "Christmas_CV_2_6.png");
  EXPECT_EQ(sticker(2)->pictureName(), "Christmas_CV_11_6.png");

  // The reindeer sticker to the top-left corner of the card, a little bigger.
  const Vec2 grabbed = spotOn(sticker(2));
  // The finger travels by target minus sticker position, which keeps the offset between the finger
  // and the sticker's own point. A sticker at (500, 400) grabbed at (510, 390) would end with the
  // finger at (340, 590) and the sticker at (330, 600).
  ff::test::drag(grabbed, grabbed + (Vec2{330, 600} - sticker(2)->position()), 10,
                 ff::test::kFrame);
  stepFrames(1);
  ff::Sprite* reindeer = sticker(3);  // the dragged sticker is the current one
  ASSERT_NE(reindeer, nullptr);
  EXPECT_NEAR(reindeer->position().x, 330, 0.5);
  EXPECT_NEAR(reindeer->position().y, 600, 0.5);
  press(kPlus);
  // One press of plus adds 0.1 to the starting scale of 0.64.
  EXPECT_NEAR(reindeer->scaleX(), 0.74f, 1e-4);
  // The bell sticker: touched, shrunk, then deleted.
  ff::Sprite* bell = sticker(1);
  // The touch moves the bell from tag 1 to tag 4, the number looked up after the delete. The bell
  // pointer is not used again once delete is pressed, as the sprite may be gone by then.
  touchSticker(bell);
  press(kMinus);
  EXPECT_NEAR(bell->scaleX(), 0.54f, 1e-4);
  press(kDelete);
  EXPECT_EQ(card->getChildByTag(4), nullptr);
  EXPECT_NE(card->getChildByTag(3), nullptr) << "the reindeer stays";
  // Envelope, card, border, pattern and stickers are all done here, so the uncoloured picture is
  // the one thing holding the finish back.
  EXPECT_FALSE(card->cardFinished) << "the picture has not been coloured yet";

  // The colouring visit.
  ASSERT_NE(openColouring(), nullptr);
  paint({300, 300}, {800, 420});
  paint({450, 150}, {620, 650});
  closeColouring();
  ASSERT_EQ(running<Christmas_CardView>(), card);
  EXPECT_EQ(card->cardLayers[5]->pictureName(), writableDir() + "ScreenShot2.png");
  EXPECT_FALSE(card->cardFinished);
  // The finish comes a second after the return from colouring, so the flag is still false just
  // before this step and true after it.
  step(1.0);
  EXPECT_TRUE(card->cardFinished);
  EXPECT_EQ(played("ending particle.mp3").size(), 1u);

  // More changes after the card is finished finish nothing again.
  openTool(6);
  chooseItem(7);
  step(1.0);
  EXPECT_EQ(played("ending particle.mp3").size(), 1u);
}

TEST_F(Card, ToolPanelRisesAndEachToolOpensItsItemsOnPageOne) {
  // Started without startCard() because the test has to catch the panel while it is still rising.
  run(Christmas_CardView::createScene());
  card = running<Christmas_CardView>();
  step(0.1);
  ff::test::tap(toolSpot(1));  // the panel is still rising
  step(0.6);
  ASSERT_EQ(played("entry_Sound.mp3").size(), 1u);
  EXPECT_NEAR(played("entry_Sound.mp3")[0], 0.3, 1e-6);
  EXPECT_TRUE(played("tap button.mp3").empty());
  EXPECT_EQ(card->currentCategory, 0);
  EXPECT_EQ(card->mainPanel->position(), Vec2(0, 0));

  // Taken before the tap, so the sound of the item panel can be checked against the moment of
  // choosing: it comes 1.0 s later.
  const double chosen = now();
  ff::test::tap(toolSpot(2));
  EXPECT_EQ(card->currentCategory, 2);
  step(1.35);
  EXPECT_EQ(card->itemPanel->position(), Vec2(0, 0));
  EXPECT_EQ(card->mainPanel->position(), Vec2(0, -200));
  ASSERT_EQ(played("entry_Sound.mp3").size(), 2u);
  EXPECT_NEAR(played("entry_Sound.mp3")[1], chosen + 1.0, 1e-6);
  // Page 1: items 1..5 in a row; item 1 is the card's own and wiggles.
  for (int s = 1; s <= 5; ++s) {
    EXPECT_EQ(card->itemSlots[s]->position(), slotSpot(2, s)) << s;
    EXPECT_EQ(card->itemSlots[s]->pictureName(), "Christmas_CV_" + std::to_string(s) + "_2.png");
    EXPECT_FLOAT_EQ(card->itemSlots[s]->scaleX(), 0.2f);
  }
  // There are twelve slots for all tools. Those not on the current page wait at kParking, so a
  // slot's position tells whether its page is showing.
  for (int s = 6; s <= 12; ++s) EXPECT_EQ(card->itemSlots[s]->position(), kParking) << s;
  EXPECT_GT(card->itemSlots[1]->numberOfRunningActions(), 0u);
  EXPECT_EQ(card->itemSlots[2]->numberOfRunningActions(), 0u);

  // The previous arrow must not wrap round to page 2, where slot 6 would leave its parking place.
  ff::test::tap(kPreviousArrow);  // already on page 1
  step(0.65);
  EXPECT_EQ(card->itemSlots[6]->position(), kParking);
  ff::test::tap(kNextArrow);
  step(0.65);
  // Five items a page give this tool slots 1 to 5 and then 6 to 10. Slots 11 and 12 are not among
  // them; the sticker tool lays out six a page.
  for (int s = 6; s <= 10; ++s) EXPECT_EQ(card->itemSlots[s]->position(), slotSpot(2, s)) << s;
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(card->itemSlots[s]->position(), kParking) << s;
  ff::test::tap(kNextArrow);  // no third page
  step(0.65);
  EXPECT_EQ(card->itemSlots[6]->position(), slotSpot(2, 6));

  // Back to the tools; another tool starts on page 1 with its own pictures.
  ff::test::tap(kBackToTools);
  step(1.35);
  EXPECT_EQ(card->mainPanel->position(), Vec2(0, 0));
  openTool(4);
  // Tool 4's thumbnails have their own side panel pictures, unlike tool 2's, which share the
  // naming pattern of the card's layers.
  EXPECT_EQ(card->itemSlots[3]->pictureName(), "Christmas_CV_Texture_SidePanel3_4.png");
  EXPECT_EQ(card->itemSlots[3]->position(), slotSpot(4, 3));
  openTool(6);
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(card->itemSlots[s]->position(), slotSpot(6, s)) << s;
  EXPECT_FLOAT_EQ(card->itemSlots[1]->scaleX(), 0.36f);
  for (int s = 1; s <= 12; ++s) {
    EXPECT_EQ(card->itemSlots[s]->numberOfRunningActions(), 0u) << "stickers never wiggle";
  }
}

TEST_F(Card, ChoosingAThumbnailSwapsItsLayerWithABurstAndPraise) {
  startCard();
  for (int tool = 1; tool <= 5; ++tool) {
    SCOPED_TRACE(tool);
    openTool(tool);
    // Opening the tool makes a tap sound of its own, so the record is emptied before the sounds of
    // choosing are counted.
    events.clear();
    chooseItem(1);  // the card's own, wiggling: nothing
    EXPECT_TRUE(played("tap button.mp3").empty());
    chooseItem(4);
    EXPECT_EQ(card->cardLayers[tool]->pictureName(),
              "Christmas_CV_4_" + std::to_string(tool) + ".png");
    EXPECT_EQ(played("tap button.mp3").size(), 1u);
    EXPECT_EQ(praiseCount(events), 1);
    EXPECT_GT(card->itemSlots[4]->numberOfRunningActions(), 0u) << "the new one wiggles";
    EXPECT_EQ(card->itemSlots[1]->numberOfRunningActions(), 0u);
    step(0.1);
    EXPECT_EQ(played("tool_particle.mp3").size(), 1u);
    // Tools 1 to 4 count as done as soon as an item is chosen. Tool 5 stays open, because choosing
    // a picture is not yet colouring it.
    EXPECT_EQ(card->categoryDone[tool], tool != 5) << "the picture counts once it is coloured";
  }
  EXPECT_EQ(Maintain_Image, 4);
  EXPECT_FLOAT_EQ(card->cardLayers[5]->scaleX(), 0.45f);
}

TEST_F(Card, ThePictureIgnoresTapsForTwoSecondsAfterATool) {
  startCard();
  const double chosen = now();
  tapCard(toolSpot(5));
  step(1.35);
  tapCard(kBackToTools);
  stepTo(chosen + 1.9);
  tapCard(kPicture);
  // An accepted tap opens the colouring scene about half a second later. A tap let through at 1.9
  // s would therefore show by 2.5 s, where this wait ends.
  step(0.6);
  EXPECT_EQ(running<Christmas_CardView>(), card) << "still cooling down";
  stepTo(chosen + 2.7);
  tapCard(kPicture);
  step(0.6);
  EXPECT_NE(running<Christmas_Card_Tintora>(), nullptr);
}

TEST_F(Card, AStickerComesAtTwoThirdsSizeGrowsFiveTimesAndShrinksThreeTimes) {
  startCard();
  openTool(6);
  // Eight stickers in a row take the tags 1 to 8, as nothing is touched in between.
  for (int n = 0; n < 8; ++n) chooseItem(n + 1);
  for (int tag = 1; tag <= 8; ++tag) {
    ff::Sprite* s = sticker(tag);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->scaleX(), 0.64f);
    // The landing place is not fixed, so the test checks a range: x from 275 to 862 and y from 246
    // to 583.
    EXPECT_GE(s->position().x, 275);
    EXPECT_LE(s->position().x, 862);
    EXPECT_GE(s->position().y, 246);
    EXPECT_LE(s->position().y, 583);
    EXPECT_GT(s->localZOrder(), 5) << "above the card's layers";
    if (tag > 1) {
      EXPECT_GT(s->localZOrder(), sticker(tag - 1)->localZOrder());
    }
  }
  EXPECT_EQ(card->plusButton->position(), kParking) << "the buttons come with the first touch";

  // The newest sticker has the highest z-order, so none of the others can lie over the spot that
  // is touched.
  ff::Sprite* big = sticker(8);
  touchSticker(big);
  EXPECT_EQ(card->plusButton->position(), kPlus);
  // Five steps of 0.1 lead from 0.64 to 1.14, the largest size, where plus is dimmed.
  const float grown[] = {0.74f, 0.84f, 0.94f, 1.04f, 1.14f};
  for (float size : grown) {
    press(kPlus);
    EXPECT_NEAR(big->scaleX(), size, 1e-4);
  }
  EXPECT_EQ(card->plusButton->opacity(), Christmas_CardView::kEditDimmed);
  press(kPlus);
  EXPECT_NEAR(big->scaleX(), 1.14f, 1e-4) << "a dimmed plus does nothing";

  chooseItem(9);  // a new sticker is the current one, its buttons all on
  // Touching the big sticker used up a tag, so the new sticker's tag is read from the counter and
  // not assumed to be 9.
  ff::Sprite* small = sticker(card->stickerTagCounter);
  EXPECT_EQ(card->plusButton->opacity(), Christmas_CardView::kEditActive);
  // Three steps of 0.1 lead down from 0.64 to 0.34, the smallest size.
  const float shrunk[] = {0.54f, 0.44f, 0.34f};
  for (float size : shrunk) {
    press(kMinus);
    EXPECT_NEAR(small->scaleX(), size, 1e-4);
  }
  EXPECT_EQ(card->minusButton->opacity(), Christmas_CardView::kEditDimmed);
  press(kMinus);
  EXPECT_NEAR(small->scaleX(), 0.34f, 1e-4);
  EXPECT_NEAR(big->scaleX(), 1.14f, 1e-4) << "only the current sticker changes";

  // The dimming belongs to the current sticker's size, so it has to be worked out afresh whenever
  // another sticker becomes current.
  touchSticker(big);  // touching the big one again: plus dimmed, minus on
  EXPECT_EQ(card->plusButton->opacity(), Christmas_CardView::kEditDimmed);
  EXPECT_EQ(card->minusButton->opacity(), Christmas_CardView::kEditActive);
  touchSticker(small);
  EXPECT_EQ(card->plusButton->opacity(), Christmas_CardView::kEditActive);
  EXPECT_EQ(card->minusButton->opacity(), Christmas_CardView::kEditDimmed);
}

TEST_F(Card, ADraggedStickerStaysUnderTheFingerAndHidesTheOverlayMeanwhile) {
  host().bannerHeight = 90;  // the layer squeezed under a banner
  heightY = 768;
  startCard();
  ASSERT_LT(card->scaleY(), 0.9f);
  openTool(6);
  chooseItem(3);
  chooseItem(4);
  ff::Sprite* first = sticker(1);
  const Vec2 from = onScreen(spotOn(first));
  const Vec2 startAt = first->position();
  ff::Node* settings = overlay_test::findPicture(stn_Christ_CardView, "Btn_setting.png");
  ASSERT_NE(settings, nullptr);

  // Towards the card's middle, so that no edge stops it.
  const Vec2 way{startAt.x > 564 ? -200.0f : 200.0f, startAt.y > 405 ? -150.0f : 150.0f};
  ff::test::touchDown(from);
  for (int i = 1; i <= 10; ++i) {
    stepFrames(1);
    ff::test::touchMove(from + way * (static_cast<float>(i) / 10));
  }
  EXPECT_FALSE(settings->isVisible());
  const Vec2 finger = from + way;
  const Vec2 moved = onScreen(first->position()) - card->convertToWorldSpace(startAt);
  EXPECT_NEAR(moved.x, way.x, 0.5);
  EXPECT_NEAR(moved.y, way.y, 0.5) << "as far as the finger went, banner or not";
  ff::test::touchUp(finger);
  stepFrames(1);
  EXPECT_TRUE(settings->isVisible());
  EXPECT_EQ(sticker(3), first) << "the dragged sticker is the current one";
  EXPECT_GT(first->localZOrder(), sticker(2)->localZOrder()) << "brought to the front";
}

// A candy cane laid over a star: where the cane's box is empty the finger
// takes the star beneath, and where neither shows it takes nothing.
TEST_F(Card, AFingerTakesTheStickerWhosePictureItTouches) {
  startCard();
  openTool(6);
  chooseItem(1);  // the star
  chooseItem(3);  // the candy cane, on top
  ff::Sprite* star = sticker(1);
  ff::Sprite* cane = sticker(2);
  star->setPosition(500, 400);
  cane->setPosition(520, 400);
  std::optional<Vec2> onStarOnly, onNeither;
  const ff::Rect box = cane->boundingBox();
  for (float y = box.minY() + 0.5f; y < box.maxY(); y += 3) {
    for (float x = box.minX() + 0.5f; x < box.maxX(); x += 3) {
      if (pictureShowsAt(*cane, {x, y})) continue;
      const bool starShows = pictureShowsAt(*star, {x, y});
      if (starShows && !onStarOnly) onStarOnly = Vec2{x, y};
      if (!starShows && !onNeither) onNeither = Vec2{x, y};
    }
  }
  ASSERT_TRUE(onStarOnly && onNeither);
  ff::test::touchDown(onScreen(*onStarOnly));
  EXPECT_EQ(card->draggedStickerTag, 1) << "the star";
  ff::test::touchUp(onScreen(*onStarOnly));
  stepFrames(1);
  ff::test::touchDown(onScreen(*onNeither));
  EXPECT_EQ(card->draggedStickerTag, 0) << "nothing but the cane's margin";
  ff::test::touchUp(onScreen(*onNeither));
}

// The card (layer 2) is where stickers live: every new one lands whole on it,
// and a drag towards any side stops where the sticker meets the card's edge.
TEST_F(Card, StickersStayWholeOnTheCard) {
  startCard();
  openTool(6);
  const ff::Rect cardBox = card->cardLayers[2]->boundingBox();
  auto inside = [&](const ff::Sprite* s) {
    const ff::Rect box = s->boundingBox();
    return box.minX() >= cardBox.minX() - 0.01f && box.maxX() <= cardBox.maxX() + 0.01f &&
           box.minY() >= cardBox.minY() - 0.01f && box.maxY() <= cardBox.maxY() + 0.01f;
  };
  for (int n = 0; n < 36; ++n) {
    chooseItem(n % 12 + 1);
    EXPECT_TRUE(inside(sticker(n + 1))) << "sticker " << n + 1 << " of item " << n % 12 + 1;
  }

  struct Pull {
    const char* side;
    Vec2 way;
    float (ff::Rect::*edge)() const;  // where the sticker's box meets the card's
  };
  const Pull pulls[] = {{"left", {-900, 0}, &ff::Rect::minX},
                        {"right", {900, 0}, &ff::Rect::maxX},
                        {"down", {0, -700}, &ff::Rect::minY},
                        {"up", {0, 700}, &ff::Rect::maxY}};
  for (const Pull& pull : pulls) {
    const int tag = card->stickerTagCounter;  // the current one lies on top
    ff::Sprite* s = sticker(tag);
    const Vec2 from = onScreen(s->position());
    ff::test::drag(from, from + pull.way, 30, ff::test::kFrame);
    stepFrames(1);
    EXPECT_TRUE(inside(s)) << pull.side;
    EXPECT_NEAR((s->boundingBox().*pull.edge)(), (cardBox.*pull.edge)(), 0.5)
        << pull.side << ": it stops at the edge";
  }
}

// Until the picture is coloured, three seconds without a touch bring the
// hand, tapping on the picture to colour; any touch sends it away and starts
// the wait again. Once the child has found the colouring it never comes back.
TEST_F(Card, TheHandShowsThePictureToColourToAChildWhoWaits) {
  startCard();
  ASSERT_NE(Card_Hand_Indication, nullptr);
  const ff::Sprite* hand = Card_Hand_Indication->hand();
  const Vec2 picture = card->cardLayers[5]->position();
  stepTo(2.9);
  EXPECT_EQ(hand->position(), kParking);
  stepTo(3.5);
  EXPECT_EQ(hand->position(), picture);
  EXPECT_GT(hand->opacity(), 200);

  openTool(1);
  const double touched = now() - 1.35;
  EXPECT_EQ(hand->position(), kParking) << "a touch sends it away";
  stepTo(touched + 2.9);
  EXPECT_EQ(hand->position(), kParking);
  stepTo(touched + 3.5);
  EXPECT_EQ(hand->position(), picture);

  ASSERT_NE(openColouring(), nullptr);
  step(0.3);
  closeColouring();
  step(10);
  EXPECT_EQ(hand->position(), kParking);
  EXPECT_TRUE(card->categoryDone[5]);
}

// The back key opens the exit popup while a sticker is being dragged: it
// stays where the finger left it, and the rest of the drag moves nothing.
TEST_F(Card, TheExitPopupStopsAStickerDragWhereItIs) {
  startCard();
  openTool(6);
  chooseItem(3);
  stepTo(2.1);  // the back key works
  ff::Sprite* s = sticker(1);
  const Vec2 from = onScreen(spotOn(s));
  ff::test::touchDown(from);
  ff::test::touchMove(from + Vec2{-20, 10});
  ASSERT_EQ(card->draggedStickerTag, 1);
  ff::test::pressBack();
  step(0.3);
  ASSERT_TRUE(isExitPopupVisible);
  const Vec2 left = s->position();
  EXPECT_EQ(card->draggedStickerTag, 0);
  EXPECT_TRUE(overlay_test::findPicture(stn_Christ_CardView, "Btn_setting.png")->isVisible());
  for (int i = 1; i <= 10; ++i) ff::test::touchMove(from + Vec2{-20.0f * i, 15.0f * i});
  ff::test::touchUp(from + Vec2{-200, 150});
  EXPECT_EQ(s->position(), left);
  ff::test::pressBack();
  step(0.3);
  EXPECT_EQ(s->position(), left);
  EXPECT_EQ(running<Christmas_CardView>(), card);
}

TEST_F(Card, DeletingTheCurrentStickerTakesTheEditButtonsAwayUntilTheNextSticker) {
  startCard();
  openTool(6);
  chooseItem(1);
  chooseItem(2);
  // The RefPtr keeps the sprite alive after the card drops it, so its parent can still be read
  // once it is deleted.
  const ff::RefPtr<ff::Sprite> touched = sticker(1);
  touchSticker(touched.get());
  press(kDelete);
  EXPECT_EQ(touched->parent(), nullptr);
  EXPECT_NE(sticker(2), nullptr) << "the other sticker stays";
  for (ff::Sprite* b : {card->plusButton, card->minusButton, card->deleteButton}) {
    EXPECT_EQ(b->opacity(), Christmas_CardView::kEditGone);
  }
  events.clear();
  press(kDelete);
  press(kPlus);
  EXPECT_TRUE(played("tap button.mp3").empty()) << "gone buttons do not answer";

  chooseItem(5);  // a new sticker is the current one and brings them back
  for (ff::Sprite* b : {card->plusButton, card->minusButton, card->deleteButton}) {
    EXPECT_EQ(b->opacity(), Christmas_CardView::kEditActive);
  }
  press(kPlus);
  EXPECT_NEAR(sticker(card->stickerTagCounter)->scaleX(), 0.74f, 1e-4);
}

TEST_F(Card, WithoutAColouringVisitTheCardNeverFinishes) {
  startCard();
  for (int tool : {1, 2, 3, 4, 6}) {
    openTool(tool);
    chooseItem(2);
  }
  openTool(5);
  chooseItem(3);
  // Well past the one second a finished card needs, so a finish that was merely late would show up
  // here.
  step(2.0);
  EXPECT_FALSE(card->cardFinished);
  EXPECT_TRUE(played("ending particle.mp3").empty());

  tapCard(kBackToTools);
  step(2.0);
  // Nothing is painted in this visit. Coming back from the colouring scene is enough to complete
  // the card, strokes or not.
  ASSERT_NE(openColouring(), nullptr);
  closeColouring();
  EXPECT_FALSE(card->cardFinished);
  // 0.9 s and then 0.2 s step across the one-second mark, which pins the delay from both sides.
  step(0.9);
  EXPECT_FALSE(card->cardFinished) << "one second after the child is back";
  step(0.2);
  EXPECT_TRUE(card->cardFinished);
  EXPECT_EQ(played("ending particle.mp3").size(), 1u);
  ff::Node* level = overlay_test::findPicture(stn_Christ_CardView, "Btn_Menu.png");
  EXPECT_GT(level->numberOfRunningActions(), 0u) << "the level button invites the child back";
}

TEST_F(Card, TheColouringSceneIsPushedOverTheCardAndItsPictureComesBack) {
  startCard();
  events.clear();
  tapCard(kPicture);
  EXPECT_EQ(played("tap button.mp3").size(), 1u);
  // 0.45 s is just before the scene change and the next 0.1 s carries the clock just past it.
  step(0.45);
  EXPECT_EQ(running<Christmas_CardView>(), card);
  step(0.1);
  colouring = running<Christmas_Card_Tintora>();
  ASSERT_NE(colouring, nullptr);
  const auto scenes = events.named("scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back()["via"], "push");
  // A pushed scene leaves the card alive on the director's stack, so the card pointer stays good
  // during the visit.
  EXPECT_FALSE(card->isRunning()) << "the card waits underneath";
  // No picture was chosen in this test, so the outline is that of item 1, the card's own.
  EXPECT_EQ(colouring->outline->pictureName(), "Christmas_CV_1_5.png");
  EXPECT_EQ(stn_Card_Tintora, colouring->overlay());

  // The back key does nothing here, even once it is on.
  step(2.1);
  events.clear();
  ff::test::pressBack();
  step(0.5);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_TRUE(events.named("sound").empty());

  // The hand swipes until the first stroke.
  EXPECT_NE(Tintora_Hand_Indication->hand()->position(), kParking);
  paint({400, 300}, {700, 300});
  EXPECT_EQ(Tintora_Hand_Indication->hand()->position(), kParking);

  closeColouring();
  EXPECT_EQ(running<Christmas_CardView>(), card);
  EXPECT_EQ(events.named("scene").back()["via"], "pop");
  const std::string shot = writableDir() + "ScreenShot2.png";
  EXPECT_EQ(card->cardLayers[5]->pictureName(), shot);
  EXPECT_EQ(card->cardLayers[5]->contentSize(), ff::Size(1024, 768));
  step(0.2);  // the picture's jelly from the tap ends
  EXPECT_FLOAT_EQ(card->cardLayers[5]->scaleX(), 0.45f);
  // The layer now shows the coloured shot, while the tap target keeps the plain picture.
  EXPECT_EQ(card->colouringTapTarget->pictureName(), "Christmas_CV_1_5.png");
  EXPECT_EQ(card->colouringTapTarget->texture()->filter(), ff::TextureFilter::Linear)
      << "the picture keeps its smooth look on the card and in the panel";
  EXPECT_EQ(ff::TextureCache::shared().texture(shot).get(), card->cardLayers[5]->texture())
      << "whoever reads the file's picture now gets this colouring";

  // The card already has its texture at this point, but the files may still be being written.
  // Waiting here lets them be read back whole.
  ff::finishPngSaves();
  for (auto [file, w, h] :
       {std::tuple{"ScreenSort1.png", 900, 680}, {"ScreenShot2.png", 1024, 768}}) {
    const ff::Image png = ff::loadImageFile(writableDir() + file);
    EXPECT_EQ(png.width, w) << file;
    EXPECT_EQ(png.height, h) << file;
  }
}

TEST_F(Card, LeavingTheColouringThroughTheExitPopupTakesTheCardAlong) {
  startCard();
  ASSERT_NE(openColouring(), nullptr);
  ff::test::tap(overlay_test::kSettingsSpot);
  step(0.7);
  ff::test::tap(overlay_test::kLevelSpot);
  step(0.5);
  ASSERT_TRUE(isExitPopupVisible);
  ff::test::tap(overlay_test::kYesSpot);
  stepFrames(2);
  ASSERT_NE(Director::shared().runningScene(), nullptr);
  EXPECT_EQ(Director::shared().runningScene()->name(), "Christmas_Level_Screen");
  // The globals are cleared when their scenes go, so two nulls show that both the colouring scene
  // and the card under it have left. The card and colouring pointers must not be used from here
  // on.
  EXPECT_EQ(stn_Christ_CardView, nullptr) << "the card underneath is gone as well";
  EXPECT_EQ(stn_Card_Tintora, nullptr);
}

TEST_F(Card, AStrokeStampsOneDotPerUnitFromTheFingerBackTowardsWhereItWas) {
  startCard();
  ASSERT_NE(openColouring(), nullptr);
  const ff::Color3B brush = colouring->brushColour;
  for (uint8_t channel : {brush.r, brush.g, brush.b}) {
    EXPECT_GE(channel, 5);
    EXPECT_LE(channel, 250);
  }

  ff::test::touchDown({500, 400});
  ff::test::touchMove({500.5f, 400.5f});  // less than a unit: nothing
  EXPECT_TRUE(colouring->dots.empty());
  ff::test::touchMove({510.5f, 400.5f});
  ASSERT_EQ(colouring->dots.size(), 10u);
  const ff::Vec2 from = colouring->canvas->convertToNodeSpace({500.5f, 400.5f});
  const ff::Vec2 to = colouring->canvas->convertToNodeSpace({510.5f, 400.5f});
  for (size_t i = 0; i < 10; ++i) {
    const ff::Vec2 expected = to + (from - to) * (static_cast<float>(i) / 10);
    EXPECT_NEAR(colouring->dots[i]->position().x, expected.x, 1e-3) << i;
    EXPECT_NEAR(colouring->dots[i]->position().y, expected.y, 1e-3) << i;
    EXPECT_EQ(colouring->dots[i]->color(), brush);
    EXPECT_EQ(colouring->dots[i]->parent(), nullptr) << "dots are never added to the scene";
  }
  ff::test::touchMove({510.5f, 430.5f});
  EXPECT_EQ(colouring->dots.size(), 30u);
  ff::test::touchUp({510.5f, 430.5f});
  EXPECT_EQ(colouring->brushColour, brush) << "one colour for the whole visit";

  closeColouring();
  step(0.3);  // the picture's jelly, paused during the visit, ends; the card takes touches again
  ASSERT_NE(openColouring(), nullptr);
  EXPECT_NE(colouring->brushColour, brush) << "each visit picks its own colour";
}

// A child double-taps the colouring's close button: the second tap, two
// frames later, lands where the card's minus button is and must not shrink
// the sticker there.
TEST_F(Card, ADoubleTapOnCloseDoesNotReachTheCardBeneath) {
  startCard();
  openTool(6);
  chooseItem(3);
  ff::Sprite* s = sticker(1);
  tapCard(spotOn(s));  // the edit buttons come
  stepFrames(1);
  ASSERT_EQ(card->minusButton->position(), kMinus);
  const float size = s->scaleX();
  step(2.0);  // the picture's rest after a tool
  ASSERT_NE(openColouring(), nullptr);
  const Vec2 onMinus{920, 708};  // on the close button and, beneath, the minus button
  ASSERT_TRUE(card->minusButton->boundingBox().containsPoint(onMinus));
  events.clear();
  ff::test::tap(onMinus);
  stepFrames(2);
  ASSERT_EQ(running<Christmas_CardView>(), card);
  ff::test::tap(onMinus);
  step(0.6);
  EXPECT_FLOAT_EQ(s->scaleX(), size);
  EXPECT_EQ(played("tap button.mp3").size(), 1u) << "only the close button's";
  step(0.3);
  ff::test::tap(onMinus);
  step(0.6);
  EXPECT_LT(s->scaleX(), size) << "a tap after the guard works";
}

// Back pressed right after a tap on the picture: the colouring comes over
// the card 0.5 s after the tap anyway, and the card's popup goes with its
// rectangle advert; coming back, the card asks nothing.
TEST_F(Card, APopupOpenedJustBeforeTheColouringGoesWithItsAdvert) {
  startCard();
  stepTo(2.1);  // the back key works
  tapCard(spotOn(card->colouringTapTarget));
  step(0.1);
  ff::test::pressBack();
  step(0.3);
  ASSERT_TRUE(isExitPopupVisible);
  step(0.3);
  ASSERT_NE(running<Christmas_Card_Tintora>(), nullptr);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(advertFault(events.all()), "");
  step(0.3);
  closeColouring();
  step(1.0);
  EXPECT_EQ(running<Christmas_CardView>(), card);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(advertFault(events.all()), "");
  step(1.6);  // the overlay's rest after a popup closes
  ff::test::pressBack();
  step(0.3);
  EXPECT_TRUE(isExitPopupVisible) << "the back key asks again";
}

TEST_F(Card, TheCloseButtonIgnoresASecondTapAndTapsElsewhereDoNothing) {
  startCard();
  ASSERT_NE(openColouring(), nullptr);
  ff::test::tap({300, 600});
  stepFrames(2);
  EXPECT_EQ(running<Christmas_Card_Tintora>(), colouring);
  ff::test::tap(kClose);
  ff::test::tap(kClose);  // the close button is in its jelly
  stepFrames(2);
  EXPECT_EQ(running<Christmas_CardView>(), card);
  ff::finishPngSaves();
  stepFrames(1);
  // A second close let through would save both pictures again and leave four events.
  EXPECT_EQ(events.named("file").size(), 2u) << "one save of each picture";
}

}  // namespace
}  // namespace card_test
