#include "games/game_base.h"

#include "app/game_state.h"
#include "engine/particle/particle_emitter.h"
#include "overlay/hand_indication.h"
#include "overlay/setting_panel.h"

namespace {

constexpr int kCompletionZ = 3;
constexpr const char* kCompletionPlist = "fallingstar.plist";
constexpr ff::Vec2 kCompletionAt{512, 512};
constexpr const char* kEndingSound = "ending particle.mp3";

}  // namespace

GameBase::GameBase(const GameRow& row) : row_(row) {
  tapSound = row.tapSound;
  if (row.wayBack == Route::ChristmasHouse) isLevelClean = true;
  if (row.wayBack == Route::HiddenLevelSelection) isHiddenLevelScrenn = true;
}

GameBase::~GameBase() {
  // Covers a layer that is destroyed without cleanup() having run.
  clearGlobals();
}

void GameBase::cleanup() {
  clearGlobals();
  SceneLayer::cleanup();
}

setting_panel* GameBase::buildOverlay(int z) {
  overlay_ = addChild(setting_panel::create(), z);
  // Unsqueezed, the overlay stands on the screen as in every other game: the
  // column in its corner, the exit popup centred over the whole screen, every
  // round picture round.
  overlay_->setScaleX(unsqueezeX(squeezed()));
  if (row_.overlay) *row_.overlay = overlay_;
  return overlay_;
}

void GameBase::buildHands(int z) {
  for (int slot = 0; slot < row_.handCount; ++slot) {
    Hand_Indication* hints = addChild(Hand_Indication::create(roundScale(squeezed())), z);
    hands_.push_back(hints);
    row_.hands[slot] = hints;
  }
}

void GameBase::onBackKey() {
  if (overlay_ && row_.backKeyOpensPopup) overlay_->onGameBackKey();
}

void GameBase::burst(ff::Vec2 at, float delay) {
  // The point goes through world space because the overlay can stand at an offset from this layer.
  overlay_->Particle1(overlay_->convertToNodeSpace(convertToWorldSpace(at)), delay, false,
                      how_many_coin);
}

void GameBase::celebrateCompletion() {
  overlay_->OpenSetting_Pannal();
  ff::ParticleEmitter* stars =
      addChild(ff::ParticleEmitter::create(kCompletionPlist), kCompletionZ);
  stars->setPosition(kCompletionAt);  // layer points, not mapped
  playEffect(kEndingSound);
}

// Only handles that still name this game's nodes are cleared: the next game
// of the same kind may already have stored its own.
void GameBase::clearGlobals() {
  if (row_.overlay && *row_.overlay == overlay_) *row_.overlay = nullptr;
  for (size_t slot = 0; slot < hands_.size(); ++slot) {
    if (row_.hands[slot] == hands_[slot]) row_.hands[slot] = nullptr;
  }
}
