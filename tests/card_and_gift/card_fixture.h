// The card and its colouring scene on the game fixture: where a child finds
// the buttons, and small helpers that play the card as a child would (tap a
// tool, wait for its panel, pick a thumbnail, paint, close).
//
//   class MyTest : public CardTest {};
//   TEST_F(MyTest, Something) {
//     startCard();
//     openTool(1);
//     chooseItem(3);
//   }
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "games/card_and_gift/christmas_card_tintora.h"
#include "games/card_and_gift/christmas_card_view.h"
#include "tests/game_support/game_test.h"
#include "tests/support/touch.h"

namespace card_test {

using ff::Vec2;

// Design points, with both panels where they come to rest.
inline Vec2 toolSpot(int k) {
  return {85.0f + 170.0f * static_cast<float>(k - 1), 80};
}
inline constexpr Vec2 kBackToTools{127, 169};
inline constexpr Vec2 kNextArrow{990, 200};
inline constexpr Vec2 kPreviousArrow{34, 200};
inline constexpr Vec2 kDelete{719, 715}, kPlus{819, 715}, kMinus{919, 715};
inline constexpr Vec2 kPicture{586, 493};  // the picture to colour on the card
inline constexpr Vec2 kClose{922, 701};    // the colouring scene's close button
// The colouring scene shows its picture's centre here (the clip's offset).
inline constexpr Vec2 kColouringCentre{536, 393};
// A point of the colouring scene as the card shows it once coloured.
inline Vec2 onCard(Vec2 colouring) {
  return kPicture + (colouring - kColouringCentre) * 0.45f;
}

// Item s of a tool on its page: first x, spacing and count per tool.
inline Vec2 slotSpot(int tool, int s) {
  const float first = tool == 6 ? 100.0f : 130.0f, spacing = tool == 6 ? 160.0f : 190.0f;
  const int perPage = tool == 6 ? 6 : 5;
  return {first + spacing * static_cast<float>((s - 1) % perPage), 70};
}
inline int itemCount(int tool) {
  return tool == 6 ? 12 : 10;
}

class CardTest : public GameTest {
 protected:
  template <class T>
  static T* running() {
    ff::Scene* scene = ff::Director::shared().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children()[0].get());
  }

  // The card on its own, its tool panel up.
  Christmas_CardView* startCard() {
    run(Christmas_CardView::createScene());
    card = running<Christmas_CardView>();
    step(0.7);
    return card;
  }

  // Where the card's own point `p` is on the screen (the card follows the banner).
  Vec2 onScreen(Vec2 p) const { return card->convertToWorldSpace(p); }
  void tapCard(Vec2 p) { ff::test::tap(onScreen(p)); }

  // Taps tool k (coming back from an item panel first) and waits until its
  // items can be chosen.
  void openTool(int k) {
    if (card->itemPanel->position().y > -1) {
      tapCard(kBackToTools);
      step(1.35);
    }
    while (card->cardBackground->numberOfRunningActions() > 0) stepFrames(1);
    tapCard(toolSpot(k));
    step(1.35);
  }

  // Taps item s of the open tool, turning the page first when it is on the other one.
  void chooseItem(int s) {
    const int tool = card->currentCategory;
    const bool second = s > itemCount(tool) / 2;
    if (second != (card->nextArrow->opacity() == Christmas_CardView::kArrowInactive)) {
      tapCard(second ? kNextArrow : kPreviousArrow);
      step(0.65);
    }
    tapCard(slotSpot(tool, s));
    stepFrames(1);
  }

  // Taps the card's picture where no sticker lies and waits for the colouring scene.
  Christmas_Card_Tintora* openColouring() {
    tapCard(spotOn(card->colouringTapTarget));
    step(0.6);
    colouring = running<Christmas_Card_Tintora>();
    return colouring;
  }

  // A finger stroke of small moves, the way a child paints.
  void paint(Vec2 from, Vec2 to, int moves = 40) {
    ff::test::drag(from, to, moves, ff::test::kFrame);
    stepFrames(1);
  }

  // Closes the colouring scene and waits until the card is back.
  void closeColouring() {
    ff::test::tap(kClose);
    stepFrames(2);
    colouring = nullptr;
  }

  // A point of the card inside `target` that no other sticker covers.
  Vec2 spotOn(const ff::Node* target) const {
    const ff::Rect box = target->boundingBox();
    const Vec2 centre{box.midX(), box.midY()};
    for (float dy = 0; dy < box.size.height / 2; dy += 8) {
      for (float dx = 0; dx < box.size.width / 2; dx += 8) {
        for (Vec2 p : {centre + Vec2{dx, dy}, centre - Vec2{dx, dy}, centre + Vec2{dx, -dy},
                       centre + Vec2{-dx, dy}}) {
          bool free = box.containsPoint(p);
          for (int tag = 1; tag <= card->stickerTagCounter && free; ++tag) {
            const ff::Node* s = card->getChildByTag(tag);
            free = !s || s == target || !s->boundingBox().containsPoint(p);
          }
          if (free) return p;
        }
      }
    }
    ADD_FAILURE() << "every point is covered by a sticker";
    return centre;
  }

  Christmas_CardView* card = nullptr;
  Christmas_Card_Tintora* colouring = nullptr;
};

}  // namespace card_test
