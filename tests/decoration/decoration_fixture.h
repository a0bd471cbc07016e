// What the decoration tests share: a game started on the stepped clock,
// the sounds it played, and a child's way through the decoration frame's
// panels (a category, an item, the close button).
//
//   class DressUp : public FrameTest {};
//   TEST_F(DressUp, Something) {
//     start<Room_Decoration>();
//     stepTo(kReady);
//     openCategory(3);
//     chooseItem(2);
//   }
#pragma once

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "games/decoration/decoration_frame.h"
#include "tests/game_support/game_test.h"
#include "tests/support/touch.h"

// The seven praise voices.
inline const std::vector<std::string> kPraise = {"amzing.mp3",   "Excellent.mp3", "GOOD_JOB.mp3",
                                                 "owsome.mp3",   "perfect.mp3",   "Vary_Good.mp3",
                                                 "Well_Done.mp3"};

class DecorationTest : public GameTest {
 protected:
  // Starts the game's scene and returns its layer.
  template <class Game>
  Game* startScene() {
    ff::Director::shared().runWithScene(Game::createScene());
    return static_cast<Game*>(ff::Director::shared().runningScene()->children()[0].get());
  }

  static ff::Vec2 worldCentre(const ff::Node* node) {
    return node->parent()->convertToWorldSpace(node->position());
  }

  // The emitters of one particle file among a node's children, in order:
  // the overlay's reward bursts, a scene's falling stars.
  static std::vector<ff::ParticleEmitter*> emittersOf(const ff::Node* parent,
                                                      const std::string& plist) {
    std::vector<ff::ParticleEmitter*> out;
    for (const auto& child : parent->children()) {
      auto* emitter = dynamic_cast<ff::ParticleEmitter*>(child.get());
      if (emitter && emitter->plist() == plist) out.push_back(emitter);
    }
    return out;
  }

  // How many of the seven praise voices were played.
  size_t praised() const {
    size_t n = 0;
    for (const std::string& voice : kPraise) n += played(voice).size();
    return n;
  }
};

class FrameTest : public DecorationTest {
 protected:
  // Where the child finds the panel pieces (design points of the panels).
  static constexpr ff::Vec2 kSlot[4] = {{}, {952, 541}, {952, 378}, {952, 215}};
  static constexpr ff::Vec2 kDownArrow{950, 99};
  static constexpr ff::Vec2 kUpArrow{950, 667};
  static constexpr ff::Vec2 kClose{880, 667};
  // The main panel is open and page 1's categories have grown in.
  static constexpr double kReady = 3.6;

  template <class Game>
  DecorationFrame* start() {
    game = startScene<Game>();
    return game;
  }

  // A panel piece designed at `p` stands there on the screen, also in a
  // narrowed scene, whose panels undo the narrowing.
  void tapPanel(ff::Vec2 p) const { ff::test::tap(p); }

  // Category `c` from the main panel's page 1 or 2, then wait out the block.
  void openCategory(int c) {
    const bool page2 = c > DecorationFrame::kItemsPerPage;
    if (page2 != (game->mainDown->opacity() == DecorationFrame::kArrowInactive)) {
      tapPanel(page2 ? kDownArrow : kUpArrow);
      step(1.2);
    }
    tapPanel(kSlot[(c - 1) % 3 + 1]);
    step(1.1);
  }
  // Item `k` of the open category, turning the item page when needed.
  void chooseItem(int k) {
    const bool page2 = k > DecorationFrame::kItemsPerPage;
    if (page2 != (game->itemDown->opacity() == DecorationFrame::kArrowInactive)) {
      tapPanel(page2 ? kDownArrow : kUpArrow);
      step(0.6);
    }
    tapPanel(kSlot[(k - 1) % 3 + 1]);
    step(0.5);
  }
  void closeItems() {
    tapPanel(kClose);
    step(1.0);
  }

  ff::Sprite* decoration(int piece) const { return static_cast<ff::Sprite*>(game->model[piece]); }

  DecorationFrame* game = nullptr;
};
