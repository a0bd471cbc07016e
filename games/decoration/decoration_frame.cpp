/*
 * Builds a decoration scene from a DecorationGame table and runs it by taps. init puts up the
 * overlay, the table's pieces, two panels and the sparkles, and a second later StartingEffect
 * reveals the main panel. onTouchDown sends a tap to a page turn, selectCategory, the close button
 * or chooseItem, which marks the category done and repaints the decoration through
 * changeTextureItem. The handlers share select_category and select_item; the page lives in the
 * arrows' opacity and the item panel's state in its tag.
 */
#include "games/decoration/decoration_frame.h"

#include <string>

#include "app/game_state.h"
#include "app/picture_name.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/random.h"
#include "engine/scene/sprite.h"
#include "overlay/setting_panel.h"

namespace {

constexpr int kOverlayZ = 110;
constexpr int kPanelZ = 10;
constexpr int kEmitterZ = 15;

// Panel pieces, x in design points (the panels stand on the right edge).
constexpr float kPanelRight = 1024;
constexpr float kArrowX = 950;
constexpr float kDownArrowY = 99;
constexpr float kUpArrowY = 667;
constexpr float kCloseX = 880;
constexpr float kSlotX = 952;
// Slot heights of one page; page 2 uses the same slots.
constexpr float kSlotY[DecorationFrame::kItemsPerPage] = {541, 378, 215};

constexpr const char* kPanelPicture = "Christmas_SDV_Panel.png";
constexpr const char* kDownArrowPicture = "Christmas_SDV_BtnDwon.png";
constexpr const char* kUpArrowPicture = "Christmas_SDV_BtnUp.png";
constexpr const char* kClosePicture = "Christmas_SDV_Close.png";
constexpr const char* kItemBasePicture = "Christmas_SDV_Button.png";
constexpr const char* kSparklePlist = "ParticleChristmas.plist";

constexpr const char* kPanelEntrySound = "Panel Entry.mp3";
constexpr const char* kPanelExitSound = "Panel Exit.mp3";

constexpr int kPraiseOneIn = 6;

ff::Vec2 placed(const Placement& at) {
  if (at.frame == Placement::Frame::Window) {
    return {at.x * winSize().width, at.y * winSize().height};
  }
  return {DesignX(at.x), DesignY(at.y)};
}

// A base picture with an icon at its centre, or the icon alone.
ff::Sprite* addButton(ff::Node* panel, const char* base, const std::string& icon) {
  if (!base) return panel->addChild(ff::Sprite::create(icon));
  ff::Sprite* button = panel->addChild(ff::Sprite::create(base));
  ff::Sprite* child = button->addChild(ff::Sprite::create(icon));
  const ff::Size size = button->contentSize();
  child->setPosition(size.width / 2, size.height / 2);
  return button;
}

}  // namespace

bool DecorationFrame::init() {
  select_category = 1;
  select_item = 0;

  buildOverlay(kOverlayZ);

  background = static_cast<ff::Sprite*>(buildPiece(game_.background));
  // Table order is kept because categories name their sprites by index into this vector.
  for (const ScenePiece& piece : game_.model) model.push_back(buildPiece(piece));

  createMainPanel();
  createItemPanel();

  sparkle = addChild(ff::ParticleEmitter::create(kSparklePlist), kEmitterZ);
  const ff::Vec2 k = designScale();
  sparkle->setScale(k.x, k.y);
  sparkle->setPosition(kParking);
  sparkle->stop();
  // Position i here answers to bit i of a category's ownSparkles mask, and the cast holds only
  // while these pieces are of an emitter kind.
  for (const ScenePiece& piece : game_.sparkles) {
    ownSparkles.push_back(static_cast<ff::ParticleEmitter*>(buildPiece(piece)));
  }

  scheduleOnce([this] { StartingEffect(); }, 1.0, "StartingEffect");
  standardTail({.squeeze = squeezed()});
  return true;
}

ff::Node* DecorationFrame::buildPiece(const ScenePiece& piece) {
  using Kind = ScenePiece::Kind;
  ff::Node* node = nullptr;
  if (piece.kind == Kind::Picture || piece.kind == Kind::HiddenPicture) {
    node = addChild(ff::Sprite::create(piece.file), piece.z);
  } else {
    ff::ParticleEmitter* emitter = addChild(ff::ParticleEmitter::create(piece.file), piece.z);
    if (piece.kind == Kind::RestartedEmitter) emitter->start();
    if (piece.kind == Kind::StoppedEmitter) emitter->stop();
    node = emitter;
  }
  const ff::Vec2 k = designScale();
  node->setScale(k.x, k.y);
  node->setPosition(placed(piece.at));
  if (piece.kind == Kind::HiddenPicture) node->setVisible(false);
  return node;
}

// Buttons count from 1 and page two reuses the heights: k = 4 gives index 3 % 3 = 0 and y 541, k =
// 5 gives y 378. k must be at least 1, since 0 would index before the array.
ff::Vec2 DecorationFrame::slot(int k) const {
  return designPoint({kSlotX, kSlotY[(k - 1) % kItemsPerPage]});
}

// In a squeezed scene a panel undoes the squeeze: it stands on the screen's
// right edge and its buttons look round, as in the unsqueezed games.
ff::Layer* DecorationFrame::addPanel() {
  ff::Layer* panel = addChild(ff::Layer::create(), kPanelZ);
  panel->setScaleX(unsqueezeX(squeezed()));
  return panel;
}

// Category numbers start at 1 and the table at 0, so dress-up category 3 reads categories[2],
// whose piece is kDress, and returns model[6].
ff::Sprite* DecorationFrame::decorationSprite(int category) const {
  return static_cast<ff::Sprite*>(model[game_.categories[category - 1].piece]);
}

void DecorationFrame::createMainPanel() {
  const ff::Vec2 k = designScale();
  mainPanel = addPanel();
  mainHome = mainPanel->position();

  mainPicture = mainPanel->addChild(ff::Sprite::create(kPanelPicture));
  // Zero width with the anchor on the right edge lets StartingEffect unroll the panel leftwards
  // from the screen's edge.
  mainPicture->setScale(0, k.y);
  mainPicture->setAnchorPoint({1, 0.5f});
  mainPicture->setPosition(DesignX(kPanelRight), winSize().height / 2);

  mainDown = mainPanel->addChild(ff::Sprite::create(kDownArrowPicture));
  mainDown->setPosition(designPoint({kArrowX, kDownArrowY}));
  mainDown->setScale(0);
  mainUp = mainPanel->addChild(ff::Sprite::create(kUpArrowPicture));
  mainUp->setPosition(designPoint({kArrowX, kUpArrowY}));
  mainUp->setScale(0);
  mainUp->setOpacity(kArrowInactive);

  // categoryButtons is filled from index 1 and has room for kMaxCategories. Categories 1 and 4
  // share a slot, so scale 0 is what keeps the page not on show out of sight.
  for (int c = 1; c <= categoryCount(); ++c) {
    ff::Sprite* button =
        addButton(mainPanel, game_.categoryBase, pictureName(game_.categoryIconPattern, c));
    button->setPosition(slot(c));
    button->setScale(0);
    categoryButtons[c] = button;
  }
}

void DecorationFrame::createItemPanel() {
  itemPanel = addPanel();
  itemHome = itemPanel->position();
  itemPanel->setPosition(itemHome.x + winSize().width, itemHome.y);
  itemPanel->setTag(kItemPanelClosed);

  auto piece = [&](const char* picture, float x, float y, ff::Vec2 scale) {
    ff::Sprite* sprite = itemPanel->addChild(ff::Sprite::create(picture));
    sprite->setScale(scale.x, scale.y);
    sprite->setPosition(designPoint({x, y}));
    return sprite;
  };
  itemPicture = piece(kPanelPicture, kPanelRight, 0, designScale());
  itemPicture->setAnchorPoint({1, 0.5f});
  itemPicture->setPositionY(winSize().height / 2);
  itemDown = piece(kDownArrowPicture, kArrowX, kDownArrowY, designScale());
  itemUp = piece(kUpArrowPicture, kArrowX, kUpArrowY, designScale());
  itemUp->setOpacity(kArrowInactive);
  closeButton = piece(kClosePicture, kCloseX, kUpArrowY, designScale());

  // Buttons for all categories are built at once and stacked in the same three slots, so showing
  // one category requires the others to be hidden.
  for (int c = 1; c <= categoryCount(); ++c) {
    for (int i = 1; i <= kItems; ++i) {
      ff::Sprite* button =
          addButton(itemPanel, kItemBasePicture, pictureName(game_.itemIconPattern, c, i));
      button->setPosition(slot(i));
      button->setScale(0);
      button->setOpacity(game_.itemButtonOpacity);
      itemButtons[c][i] = button;
    }
  }
}

void DecorationFrame::popIn(ff::Node* node, double delay, double duration, ff::Vec2 rest) {
  node->runAction(ff::sequence(ff::delay(delay), ff::scaleTo(duration, rest.x, rest.y)));
}

// Actions are stopped first, because a popIn still waiting in its delay would otherwise bring the
// button back over the other page.
void DecorationFrame::hide(ff::Node* node) {
  node->stopAllActions();
  node->setScale(0);
}

void DecorationFrame::StartingEffect() {
  playEffect(kPanelEntrySound);
  const ff::Vec2 k = designScale();
  mainPicture->runAction(
      ff::sequence(ff::easeBackOut(ff::scaleTo(0.5, k.x, k.y)), ff::call([this, k] {
                     mainDown->setScale(k.x, k.y);
                     mainUp->setScale(k.x, k.y);
                     // These pops start 0.5, 1.0 and 1.5 s after the panel has unrolled. The loop
                     // does not check the count, so a game table needs at least three categories.
                     for (int c = 1; c <= kItemsPerPage; ++c) {
                       popIn(categoryButtons[c], 0.5 * c, 0.5);
                     }
                   })));
}

void DecorationFrame::NextPrevAction() {
  for (int c = 1; c <= categoryCount(); ++c) hide(categoryButtons[c]);
  // An active down arrow means page one is on show; turnPage has already set the mark.
  if (mainDown->opacity() == kArrowActive) {
    for (int c = 1; c <= kItemsPerPage; ++c) popIn(categoryButtons[c], 0.2 * c, 0.5);
  } else {
    // Subtracting the page size and 1 starts page two at once: category 4 waits 0 s, 5 waits 0.2 s
    // and 6 waits 0.4 s.
    for (int c = kItemsPerPage + 1; c <= categoryCount(); ++c) {
      popIn(categoryButtons[c], 0.2 * (c - kItemsPerPage - 1), 0.5);
    }
  }
}

void DecorationFrame::NextPrevItemAction() {
  for (int i = 1; i <= kItems; ++i) hide(itemButtons[select_category][i]);
  if (itemDown->opacity() == kArrowActive) {
    for (int i = 1; i <= kItemsPerPage; ++i) popIn(itemButtons[select_category][i], 0.25 * i, 0.2);
  } else {
    for (int i = kItemsPerPage + 1; i <= kItems; ++i) {
      popIn(itemButtons[select_category][i], 0.25 * (i - kItemsPerPage - 1), 0.2);
    }
  }
}

void DecorationFrame::MainItemSelectAction() {
  itemPanel->setTag(kItemPanelOpen);
  mainPanel->runAction(ff::moveTo(0.5, {mainHome.x + winSize().width, mainHome.y}));
  itemPanel->runAction(ff::moveTo(0.5, itemHome));
  // Clears what an earlier category left at full scale in the same slots. It must come before the
  // pops, because hide also stops actions.
  resetAllItem();
  for (int i = 1; i <= kItemsPerPage; ++i) popIn(itemButtons[select_category][i], 0.25 * i, 0.2);
}

void DecorationFrame::resetAllItem() {
  for (int c = 1; c <= categoryCount(); ++c) {
    for (int i = 1; i <= kItems; ++i) hide(itemButtons[c][i]);
  }
}

void DecorationFrame::CloseButtonAction() {
  playEffect(kPanelExitSound);
  itemPanel->setTag(kItemPanelClosed);
  mainPanel->runAction(ff::moveTo(0.5, mainHome));
  itemPanel->runAction(ff::moveTo(0.5, {itemHome.x + winSize().width, itemHome.y}));
  // The next category opens on page one, so the arrows go back to the page-one marks even when the
  // panel closes on page two.
  itemDown->setOpacity(kArrowActive);
  itemUp->setOpacity(kArrowInactive);
  // Item numbers repeat across categories; a leftover 2 would make item 2 of the next category
  // ignore taps.
  select_item = 0;
}

void DecorationFrame::changeTextureItem() {
  const DecorationCategory& category = game_.categories[select_category - 1];
  ff::Sprite* decoration = decorationSprite(select_category);
  decoration->setVisible(true);
  decoration->setTexture(pictureName(category.picturePattern, select_item));
  if (category.companionPattern) {
    static_cast<ff::Sprite*>(model[category.companion])
        ->setTexture(pictureName(category.companionPattern, select_item));
  }
  if (category.ownSparkles == 0) {
    sparkle->setPosition(decoration->position());
    sparkle->start();
  } else {
    for (size_t i = 0; i < ownSparkles.size(); ++i) {
      if (category.ownSparkles & (1u << i)) ownSparkles[i]->start();
    }
  }
  burst(decoration->position(), game_.burstDelay);
}

void DecorationFrame::CompleteLevel() {
  for (int c = 1; c <= categoryCount(); ++c) {
    if (!category_done[c]) return;
  }
  // chooseItem calls this after each choice, so level_done keeps later changes of items from
  // celebrating again.
  if (level_done) return;
  level_done = true;
  celebrateCompletion();
}

void DecorationFrame::selectCategory(int k) {
  Tap_Sound();
  select_category = k;
  playEffect(kPanelExitSound);
  categoryButtons[k]->runAction(pressEffect([] { playEffect(kPanelEntrySound); }));
  // This empty action on the background is the touch block. One second covers the 0.5 s slide and
  // the item pops, the last of which starts at 0.75 s and ends at 0.95 s.
  background->runAction(ff::delay(1.0));
  MainItemSelectAction();
}

void DecorationFrame::chooseItem(int k) {
  Tap_Sound();
  select_item = k;
  category_done[select_category] = true;
  CompleteLevel();
  changeTextureItem();
  itemButtons[select_category][k]->runAction(pressEffect([this] {
    if (ff::randomInt(1, kPraiseOneIn) == 1) appriciation();
  }));
}

// Page marks: the pressed arrow becomes inactive, the other one active.
void DecorationFrame::turnPage(ff::Sprite* pressed, ff::Sprite* other,
                               void (DecorationFrame::*show)()) {
  Tap_Sound();
  // Both marks are set before show runs, because it picks the page by reading the down arrow's
  // opacity.
  other->setOpacity(kArrowActive);
  pressed->setOpacity(kArrowInactive);
  pressed->runAction(pressEffect());
  (this->*show)();
}

void DecorationFrame::onTouchDown(ff::Vec2 p) {
  if (background->numberOfRunningActions() > 0) return;
  // The panels slide and may be scaled against the squeeze, so the point is taken to world space
  // and then into each panel's own space, where its buttons' positions are.
  const ff::Vec2 world = convertToWorldSpace(p);
  const ff::Vec2 inMain = mainPanel->convertToNodeSpace(world);
  const ff::Vec2 inItems = itemPanel->convertToNodeSpace(world);

  if (hits(mainUp, inMain) && mainUp->opacity() == kArrowActive) {
    turnPage(mainUp, mainDown, &DecorationFrame::NextPrevAction);
    return;
  }
  if (hits(mainDown, inMain) && mainDown->opacity() == kArrowActive) {
    turnPage(mainDown, mainUp, &DecorationFrame::NextPrevAction);
    return;
  }
  // With the item panel open, the main panel stands a window width to the right, so an on-screen
  // tap falls far left of these buttons in its space.
  for (int c = 1; c <= categoryCount(); ++c) {
    if (hits(categoryButtons[c], inMain)) {
      selectCategory(c);
      return;
    }
  }
  if (itemPanel->tag() == kItemPanelOpen) {
    if (hits(closeButton, inItems)) {
      Tap_Sound();
      // The tag changes at the tap, not when CloseButtonAction runs after the press, so a second
      // tap in between cannot start another close.
      itemPanel->setTag(kItemPanelClosed);
      closeButton->runAction(ff::sequence(pressEffect(), ff::call([this] { CloseButtonAction(); }),
                                          ff::delay(0.3),
                                          ff::call([] { playEffect(kPanelEntrySound); })));
      return;
    }
    if (hits(itemUp, inItems) && itemUp->opacity() == kArrowActive) {
      turnPage(itemUp, itemDown, &DecorationFrame::NextPrevItemAction);
      return;
    }
    if (hits(itemDown, inItems) && itemDown->opacity() == kArrowActive) {
      turnPage(itemDown, itemUp, &DecorationFrame::NextPrevItemAction);
      return;
    }
  }
  for (int i = 1; i <= kItems; ++i) {
    // The item already chosen ignores further taps until another is chosen or the panel closes.
    if (i != select_item && hits(itemButtons[select_category][i], inItems)) {
      chooseItem(i);
      return;
    }
  }
}
