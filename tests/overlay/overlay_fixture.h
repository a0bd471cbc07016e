// A game scene carrying the overlay, on the game test fixture (stepped
// clock, host calls recorded as events).
//
//   class MyTest : public OverlayTest {};
//   TEST_F(MyTest, Something) {
//     startGame();                 // a bare game with its overlay, back key on
//     ff::test::tap(kSettingsSpot);
//     step(0.5);
//     EXPECT_EQ(hostCalls(), ...);
//   }
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/event_log.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "games/game_base.h"
#include "overlay/setting_panel.h"
#include "tests/game_support/game_test.h"
#include "tests/support/touch.h"

namespace overlay_test {

// Where the player finds the overlay's buttons (design points).
inline constexpr ff::Vec2 kSettingsSpot{60, 708};
inline constexpr ff::Vec2 kLevelSpot{60, 590};
inline constexpr ff::Vec2 kSoundSpot{60, 468};
inline constexpr ff::Vec2 kYesSpot{812, 544};
inline constexpr ff::Vec2 kNoSpot{812, 384};
inline constexpr ff::Vec2 kPopupBackgroundSpot{300, 250};

// The node showing `picture`: a menu item or widget button for its normal
// picture, else the sprite itself. Null when nothing shows it.
inline ff::Node* findPicture(ff::Node* root, const std::string& picture) {
  if (auto* item = dynamic_cast<ff::MenuItemImage*>(root)) {
    if (item->normalImage()->pictureName() == picture) return item;
  } else if (auto* button = dynamic_cast<ff::Button*>(root)) {
    if (button->normalImage()->pictureName() == picture) return button;
  } else if (auto* sprite = dynamic_cast<ff::Sprite*>(root)) {
    if (sprite->pictureName() == picture) return sprite;
  }
  for (const auto& child : root->children()) {
    if (ff::Node* found = findPicture(child.get(), picture)) return found;
  }
  return nullptr;
}

inline ff::Vec2 worldPosition(const ff::Node* node) {
  return node->parent()->convertToWorldSpace(node->position());
}

// A game with nothing but the shared game base: its overlay (kept in
// stn_Christ_GiftView) and the standard back key, under a game's layer class
// name. Its way back is left to the flags the test sets.
inline constexpr GameRow kBareGame{.route = Route::Gift, .overlay = &stn_Christ_GiftView};
// A squeezed game stands its overlay i5Width to the left.
inline constexpr GameRow kSqueezedBareGame{
    .route = Route::Gift, .overlay = &stn_Christ_GiftView, .squeezed = true};

class BareGame : public GameBase {
 public:
  explicit BareGame(const GameRow& row = kBareGame) : GameBase(row) {}
  bool init() override {
    buildOverlay(100);
    standardTail({.squeeze = squeezed()});
    return true;
  }
  void onTouchDown(ff::Vec2) override { ++touchesDown; }

  int touchesDown = 0;
};

inline ff::RefPtr<ff::Scene> bareGameScene(const char* layerClass) {
  return SceneLayer::makeScene<BareGame>(layerClass);
}

class OverlayTest : public GameTest {
 protected:
  // A bare game shown for 2.0 s so that its back key is on; a Christmas-house
  // game has set isLevelClean.
  setting_panel* startGame(const char* layerClass = "HiddenObject", bool christmasHouse = false) {
    if (christmasHouse) isLevelClean = true;
    ff::Director::shared().runWithScene(bareGameScene(layerClass));
    step(2.0);
    events.clear();
    return findOverlay(ff::Director::shared().runningScene());
  }

  static setting_panel* findOverlay(ff::Node* root) {
    if (auto* panel = dynamic_cast<setting_panel*>(root)) return panel;
    for (const auto& child : root->children()) {
      if (setting_panel* found = findOverlay(child.get())) return found;
    }
    return nullptr;
  }

  ff::Node* scene() const { return ff::Director::shared().runningScene(); }
  ff::Node* button(const std::string& picture) const { return findPicture(scene(), picture); }
  float popupScale() const { return button("UP_ExitYes.png")->parent()->scaleX(); }
  std::string sceneName() const { return scene()->name(); }

  // Names of the sound effects played so far, in order.
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& e : events.named("sound")) out.push_back(e["file"]);
    return out;
  }
};

}  // namespace overlay_test
