// The gift game: eight wrapped gifts jump into a pile at the left of a room.
// The child drags one onto the rug in the middle, where its big box grows;
// a tap opens the box (the front opens, the lid slides away, a sparkle
// bursts) and the toy inside pops up with rotating rays and praise, then
// shrinks away while the box slides off to the right. The fifth opened box
// completes the game; the other gifts can still be opened afterwards.
//
// One box is in play at a time: from the drop until its box has slid away
// no other gift can be picked up. The layer owns every node it builds; the
// members and the globals `stn_Christ_GiftView` / `Gift_Hand_Indication`
// only name them.
#pragma once

#include <cstdint>

#include "games/game_base.h"

namespace ff {
class ParticleEmitter;
class SkeletonAnimation;
class Sprite;
}  // namespace ff

class Christmas_GiftView : public GameBase {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<Christmas_GiftView>("Christmas_GiftView");
  }
  Christmas_GiftView();

  static constexpr int kGifts = 8;
  // Gifts 6, 7 and 8 are wrapped like gifts 1, 2 and 3 and hold their toys.
  static constexpr int pictureOf(int gift) { return gift > 5 ? gift - 5 : gift; }

  // Opacity markers kept in the nodes.
  static constexpr uint8_t kAvailable = 255;  // a small gift that may be picked up; a closed box
  static constexpr uint8_t kWaiting = 254;    // small gifts while a box is in play
  static constexpr uint8_t kOpened = 254;     // a box already tapped open

  // Small gift k's entry: it jumps from the left into its place in the pile.
  void Gift_Entry_Effect(ff::Sprite* gift, int k);
  // The fifth opened box completes the game; any other count does nothing.
  void Level_complete();

  bool init() override;

 protected:
  void onTouchDown(ff::Vec2 p) override;
  void onTouchMove(ff::Vec2 p) override;
  void onTouchUp(ff::Vec2 p) override;
  void onTouchCancel(ff::Vec2 p) override;

 private:
  void pickUp(int k);
  void dropInBox(int k);
  void goHome();
  void openBox();
  void revealToy();
  void clearBox();
  // The gift game's pulse: a little bigger and back.
  static void Scale_effect(ff::Node* node);

 public:
  // The play state and the nodes built, held the way the game keeps them;
  // handlers, callbacks and tests read them directly. Arrays are indexed by
  // gift number 1..8.
  ff::Sprite* roomFront = nullptr;
  ff::Sprite* roomBack = nullptr;
  ff::Sprite* gifts[kGifts + 1] = {};
  ff::Sprite* boxBodies[kGifts + 1] = {};
  ff::Sprite* boxBacks[kGifts + 1] = {};
  ff::Sprite* boxTops[kGifts + 1] = {};
  ff::Sprite* rays = nullptr;
  ff::Sprite* toy = nullptr;  // a running action on it blocks every touch
  ff::ParticleEmitter* snow = nullptr;
  ff::ParticleEmitter* shine = nullptr;
  ff::SkeletonAnimation* sparkle = nullptr;

  int draggedGift = 0;   // under the finger; 0 when none
  int selectedGift = 0;  // picked up last; its box is the one in play
  int openedCount = 0;
  bool giftInBox = false;  // from a drop until that box has slid away
  ff::Vec2 homes[kGifts + 1];
};
