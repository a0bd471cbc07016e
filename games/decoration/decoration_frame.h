// DecorationFrame: the one design the snowman, the tree and the character
// dress-up share.
//
// A model built from fixed sprites stands on the left; on the right edge the
// main panel offers the categories three at a time (two pages, up and down
// arrows), and a category tap swaps it for the item panel with up to five
// items of that category and a close button. Choosing an item gives the
// category's decoration sprite the item's picture, with sparkles and the
// overlay's burst; one item in every category completes the level. Every
// action is a tap.
//
// A game is a constexpr DecorationGame table plus a layer class:
//
//   class Christmas_SnowManDecoreView : public DecorationFrame {
//    public:
//     static ff::RefPtr<ff::Scene> createScene() {
//       return makeScene<Christmas_SnowManDecoreView>("Christmas_SnowManDecoreView");
//     }
//     Christmas_SnowManDecoreView() : DecorationFrame(kSnowmanGame) {}
//   };
//
// The layer owns every node it builds (the overlay included); the members and
// the game's overlay global only name them. The frame builds on GameBase.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "games/game_base.h"

namespace ff {
class ParticleEmitter;
class Sprite;
}  // namespace ff

// Where a piece of the scene stands.
struct Placement {
  enum class Frame {
    Design,  // design point (DesignX(x), DesignY(y))
    Window,  // fraction of the window (x * width, y * height)
  };
  Frame frame;
  float x, y;
};

// One piece of the scene content: a picture at the design scale, or a
// particle emitter.
struct ScenePiece {
  enum class Kind {
    Picture,           // shown from the start
    HiddenPicture,     // a decoration that appears when first chosen
    Emitter,           // a particle file running from its creation
    RestartedEmitter,  // started afresh once built
    StoppedEmitter,    // waits for its sparkle rule
  };
  Kind kind;
  const char* file;
  Placement at;
  int z;
};

// What choosing an item of one category changes.
struct DecorationCategory {
  int piece;                   // the decoration sprite: index into DecorationGame::model
  const char* picturePattern;  // "%d" = item number 1..5
  // The sparkle rule: 0 moves the shared sparkle emitter to the decoration
  // and restarts it; otherwise bit i restarts DecorationGame::sparkles[i]
  // where it stands, and the shared emitter is left alone.
  unsigned ownSparkles;
  // A second sprite that takes the same item number (the dress's arms); it
  // is always visible and only changes its picture.
  int companion = -1;
  const char* companionPattern = nullptr;
};

// The per-game configuration table.
struct DecorationGame {
  // The game's row: its overlay global, its way back, and whether it is
  // narrowed to 0.8 on isIphon5 devices (the panels moved right and the
  // overlay left by i5Width, and the round buttons (the overlay's, the
  // categories, the arrows, the close button) drawn kRoundInSqueeze wider).
  Route route;
  ScenePiece background;              // built first; its running action is the touch block
  const char* categoryBase;           // the category button's base picture; null: the icon alone
  const char* categoryIconPattern;    // "%d" = category number
  const char* itemIconPattern;        // "%d_%d" = category, item
  uint8_t itemButtonOpacity;          // 0 shows only the item icons
  float burstDelay;                   // passed to the overlay's Particle1
  std::span<const ScenePiece> model;  // built after the background, before the panels
  std::span<const DecorationCategory> categories;
  std::span<const ScenePiece> sparkles;  // built after the shared sparkle emitter
};

class DecorationFrame : public GameBase {
 public:
  bool init() override;

  void createMainPanel();
  void createItemPanel();
  void StartingEffect();
  void NextPrevAction();
  void NextPrevItemAction();
  void MainItemSelectAction();
  void resetAllItem();
  void CloseButtonAction();
  void changeTextureItem();
  void CompleteLevel();

  static constexpr int kMaxCategories = 6;
  static constexpr int kItems = 5;
  static constexpr int kItemsPerPage = 3;
  // Markers kept in the nodes.
  static constexpr int kItemPanelOpen = 10;  // the item panel layer's tag
  static constexpr int kItemPanelClosed = 0;
  static constexpr uint8_t kArrowActive = 255;  // arrow opacities: the page marks
  static constexpr uint8_t kArrowInactive = 150;

 protected:
  explicit DecorationFrame(const DecorationGame& game)
      : GameBase(gameRow(game.route)), game_(game) {}

  void onTouchDown(ff::Vec2 p) override;

 private:
  int categoryCount() const { return static_cast<int>(game_.categories.size()); }
  ff::Node* buildPiece(const ScenePiece& piece);
  // One of the two panel layers, at kPanelZ.
  ff::Layer* addPanel();
  ff::Vec2 slot(int k) const;
  ff::Sprite* decorationSprite(int category) const;
  void selectCategory(int k);
  void chooseItem(int k);
  // Grows the node from nothing to its resting scale `rest`.
  void popIn(ff::Node* node, double delay, double duration, ff::Vec2 rest = designScale());
  void hide(ff::Node* node);
  void turnPage(ff::Sprite* pressed, ff::Sprite* other, void (DecorationFrame::*show)());

  const DecorationGame& game_;

 public:
  // The play state and the nodes built, held the way the game keeps them;
  // handlers, callbacks and tests read them directly.
  int select_category = 1;
  int select_item = 0;
  bool category_done[kMaxCategories + 1] = {};
  bool level_done = false;

  ff::Sprite* background = nullptr;  // a running action on it blocks all touches
  std::vector<ff::Node*> model;      // DecorationGame::model, in order
  ff::Layer* mainPanel = nullptr;
  ff::Vec2 mainHome;
  ff::Sprite* mainPicture = nullptr;
  ff::Sprite* mainDown = nullptr;
  ff::Sprite* mainUp = nullptr;
  ff::Sprite* categoryButtons[kMaxCategories + 1] = {};
  ff::Layer* itemPanel = nullptr;
  ff::Vec2 itemHome;
  ff::Sprite* itemPicture = nullptr;
  ff::Sprite* itemDown = nullptr;
  ff::Sprite* itemUp = nullptr;
  ff::Sprite* closeButton = nullptr;
  ff::Sprite* itemButtons[kMaxCategories + 1][kItems + 1] = {};
  ff::ParticleEmitter* sparkle = nullptr;         // the shared one
  std::vector<ff::ParticleEmitter*> ownSparkles;  // DecorationGame::sparkles, in order
};
