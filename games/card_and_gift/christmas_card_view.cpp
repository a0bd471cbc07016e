#include "games/card_and_gift/christmas_card_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/game_state.h"
#include "app/picture_name.h"
#include "app/routes.h"
#include "app/visible_pick.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/random.h"
#include "overlay/hand_indication.h"
#include "overlay/setting_panel.h"

namespace {

using View = Christmas_CardView;

constexpr int kOverlayZ = 110;
constexpr int kPanelZ = 1;
constexpr int kDeleteZ = 1;
constexpr int kPatternZ = 3;  // the pattern draws just above the border

// Card layers 1..5 (envelope, card, border, pattern, picture to colour), in
// design points; the picture is shown at 0.45.
constexpr ff::Vec2 kLayerAt[View::kLayers + 1] = {{},         {416, 491}, {564, 405},
                                                  {562, 406}, {557, 414}, {586, 493}};
constexpr float kPictureScale = 0.45f;

// The panels slide between raw heights in the layer.
constexpr float kMainPanelDown = -200;
constexpr float kItemPanelDown = -500;
constexpr double kSlide = 0.3;
constexpr ff::Vec2 kPanelBackgroundAt{512, 75};
constexpr float kPanelBackgroundScale = 1.2f;
constexpr float kToolX = 85, kToolSpacing = 170, kToolY = 80;
constexpr ff::Vec2 kToolIconAt{53, 55};  // inside its button
// The page arrows stand whole on the screen at its two edges; the button
// back to the tools stands clear of the left one.
constexpr ff::Vec2 kNextAt{972, 200}, kPreviousAt{52, 200};
constexpr float kArrowScale = 1.5f;
constexpr ff::Vec2 kBackToToolsAt{150, 169};
constexpr float kBackToToolsScale = 1.2f;
constexpr ff::Vec2 kDeleteAt{719, 715}, kPlusAt{819, 715}, kMinusAt{919, 715};

// What each tool's side panel shows: thumbnails "pattern" of (item,
// category), the first one at `first` (raw, in the panel), half of them
// per page.
struct ToolItems {
  const char* thumbnail;
  ff::Vec2 first;
  // Next_Prev_Method uses item numbers up to this count as slot indexes, so it must not exceed
  // kSlots. Halving is integer division: 10 gives two pages of 5, while an odd 11 would give 5 and
  // 6.
  int count;
  float spacing;
  float scale;
};
constexpr ToolItems kToolItems[View::kTools + 1] = {
    {},
    {"Christmas_CV_%d_%d.png", {130, 70}, 10, 190, 0.2f},
    {"Christmas_CV_%d_%d.png", {130, 70}, 10, 190, 0.2f},
    {"Christmas_CV_%d_%d.png", {130, 70}, 10, 190, 0.2f},
    {"Christmas_CV_Texture_SidePanel%d_%d.png", {130, 70}, 10, 190, 1.0f},
    {"Christmas_CV_%d_%d.png", {130, 70}, 10, 190, 0.17f},
    {"Christmas_CV_%d_%d.png", {100, 70}, 12, 160, 0.36f},
};
static_assert(kToolItems[View::kColouringTool].count == View::kPictures);
constexpr const char* kLayerPicture = "Christmas_CV_%d_%d.png";  // (item, category)

// Stickers: 0.64 of their picture, somewhere over the card's middle (raw
// points), and whole on the card (layer 2).
constexpr float kStickerShrink = 0.36f;
constexpr ff::Rect kStickerDrop{275, 246, 587, 337};
constexpr int kCardLayer = 2;
constexpr float kStickerStep = 0.1f;
constexpr float kStickerLargest = 1.0f, kStickerSmallest = 0.5f;
constexpr double kStickerResize = 0.5;

// Outlasts the whole panel change: 0.7 s of delay, 0.3 s sinking and 0.3 s rising make 1.3 s.
constexpr double kToolCooldown = 2.0;
// Must not be shorter than kBeforeColouring, since it holds off a second tap on the picture until
// the colouring scene has been pushed.
constexpr double kColouringCooldown = 0.5;
constexpr double kToolPanelDelay = 0.7;
constexpr double kBeforeColouring = 0.5;
constexpr double kAfterColouring = 1.0;  // then the picture tool counts as used

constexpr const char* kBackground = "Christmas_CV_bg.png";
constexpr const char* kPanelPicture = "Christmas_BDV_MainPanel.png";
constexpr const char* kToolButtonPicture = "Christmas_BDC_Button.png";
constexpr const char* kToolIcon = "Christmas_CV_Panel_Tool_%d.png";
constexpr const char* kArrowPicture = "Christmas_SDV_BtnDwon.png";
constexpr const char* kBackToToolsPicture = "Christmas_CV_Down_btn.png";
constexpr const char* kPlusPicture = "Christmas_CV_Plus.png";
constexpr const char* kMinusPicture = "Christmas_CV_Minus.png";
constexpr const char* kDeletePicture = "Christmas_CV_Delete.png";
constexpr const char* kEntrySound = "entry_Sound.mp3";

// Until the picture has been coloured, a child who does nothing for a few
// seconds sees the hand tap on it, as the other games' hints do.
constexpr int kHandZ = 20;
constexpr double kHintAfter = 3.0;
constexpr int kHintRotation = -30;
constexpr float kHintScale = 0.5f;

// Running actions double as a lock: a button still playing its tap effect, or a node given a bare
// delay, counts as busy and its taps are ignored.
bool idle(const ff::Node* node) {
  return node->numberOfRunningActions() == 0;
}

// A panel waiting below the screen at raw height `y`, with its background.
ff::Layer* addPanel(ff::Node* card, float y, ff::Sprite** background) {
  ff::Layer* panel = card->addChild(ff::Layer::create(), kPanelZ);
  panel->setPosition(0, y);
  *background = placeDesign(panel->addChild(ff::Sprite::create(kPanelPicture)),
                            kPanelBackgroundAt.x, kPanelBackgroundAt.y, kPanelBackgroundScale);
  return panel;
}

// After `delay` one panel sinks to `sunkY`; as it is gone the other rises
// with the entry sound.
void swapPanels(ff::Layer* sinking, float sunkY, ff::Layer* rising, float delay) {
  sinking->runAction(
      ff::sequence(ff::delay(delay), ff::easeBackIn(ff::moveTo(kSlide, {0, sunkY}))));
  // The extra kSlide makes the rise start when the other panel's move ends. With a delay of 0.7
  // one panel sinks from 0.7 to 1.0 s and the other rises from 1.0 to 1.3 s.
  rising->runAction(ff::sequence(ff::delay(delay + kSlide),
                                 ff::call([] { playEffect(kEntrySound); }),
                                 ff::easeBackOut(ff::moveTo(kSlide, {0, 0}))));
}

// The card's shrink pulse: a little smaller and back, once.
ff::RefPtr<ff::Action> shrinkPulse(const ff::Node* node) {
  // The resting scale is read when the action is built, so the node must already have its final
  // scale. A slot at 0.2 goes to 0.11 and back to 0.2.
  const float sx = node->scaleX(), sy = node->scaleY();
  return ff::sequence(ff::scaleTo(0.3, sx - 0.09f, sy - 0.09f), ff::scaleTo(0.3, sx, sy));
}

}  // namespace

Christmas_CardView::Christmas_CardView() : GameBase(gameRow(Route::Card)) {}

bool Christmas_CardView::init() {
  buildOverlay(kOverlayZ);
  buildHands(kHandZ);

  cardBackground = placeDesign(addChild(ff::Sprite::create(kBackground)), 512, 384);
  for (int layer = kLayers; layer >= 1; --layer) {
    cardLayers[layer] = placeDesign(
        addChild(ff::Sprite::create(pictureName(kLayerPicture, 1, layer)), layer),
        kLayerAt[layer].x, kLayerAt[layer].y, layer == kColouringTool ? kPictureScale : 1.0f);
  }
  cardLayers[4]->setLocalZOrder(kPatternZ);
  colouringTapTarget =
      placeDesign(addChild(ff::Sprite::create(pictureName(kLayerPicture, 1, kColouringTool))),
                  kLayerAt[5].x, kLayerAt[5].y, kPictureScale);

  mainPanel = addPanel(this, kMainPanelDown, &mainPanelBackground);
  for (int k = 1; k <= kTools; ++k) {
    ff::Sprite* button = placeDesign(mainPanel->addChild(ff::Sprite::create(kToolButtonPicture)),
                                     kToolX + kToolSpacing * static_cast<float>(k - 1), kToolY);
    placeDesign(button->addChild(ff::Sprite::create(pictureName(kToolIcon, k))), kToolIconAt.x,
                kToolIconAt.y);
    Jelly_effect(button, 0.1 + 0.25 * (k - 1), 1);
    toolButtons[k] = button;
  }

  itemPanel = addPanel(this, kItemPanelDown, &itemPanelBackground);
  for (int s = 1; s <= kSlots; ++s) {
    itemSlots[s] = itemPanel->addChild(ff::Sprite::create());
    itemSlots[s]->setPosition(kParking);
  }
  nextArrow = placeDesign(itemPanel->addChild(ff::Sprite::create(kArrowPicture)), kNextAt.x,
                          kNextAt.y, kArrowScale);
  nextArrow->setRotation(-90);
  previousArrow = placeDesign(itemPanel->addChild(ff::Sprite::create(kArrowPicture)), kPreviousAt.x,
                              kPreviousAt.y, kArrowScale);
  previousArrow->setRotation(90);
  previousArrow->setOpacity(kArrowInactive);
  backToTools = placeDesign(itemPanel->addChild(ff::Sprite::create(kBackToToolsPicture)),
                            kBackToToolsAt.x, kBackToToolsAt.y, kBackToToolsScale);

  plusButton = addChild(ff::Sprite::create(kPlusPicture));
  plusButton->setPosition(kParking);
  minusButton = addChild(ff::Sprite::create(kMinusPicture));
  minusButton->setPosition(kParking);
  deleteButton = addChild(ff::Sprite::create(kDeletePicture), kDeleteZ);
  deleteButton->setPosition(kParking);

  standardTail({});
  Main_panel_entry(0);
  rearmColouringHint();
  return true;
}

void Christmas_CardView::rearmColouringHint() {
  unschedule("colouringHint");
  if (pictureTapped_) return;
  scheduleOnce([this] { showColouringHint(); }, kHintAfter, "colouringHint");
}

// Above every sticker so far, under the overlay.
void Christmas_CardView::showColouringHint() {
  hand(0)->setLocalZOrder(std::max(kHandZ, stickerZCounter + 1));
  hand(0)->Blink(cardLayers[kColouringTool]->position(), kHintRotation, 0, kHintScale, -1);
}

void Christmas_CardView::Main_panel_entry(float delay) {
  swapPanels(itemPanel, kItemPanelDown, mainPanel, delay);
}

void Christmas_CardView::Main_panel_exit(float delay) {
  swapPanels(mainPanel, kMainPanelDown, itemPanel, delay);
}

void Christmas_CardView::Common_Call() {
  const ToolItems& items = kToolItems[currentCategory];
  Next_Prev_Method(items.first, items.count, items.spacing, items.scale);
}

void Christmas_CardView::Next_Prev_Method(ff::Vec2 first, int count, float spacing, float scale) {
  for (int s = 1; s <= kSlots; ++s) {
    itemSlots[s]->setPosition(kParking);
    // The scale is set before the pulse is built, so a pulse cut short earlier cannot leave its
    // smaller size as the new resting size.
    itemSlots[s]->setScale(scale);
    itemSlots[s]->runAction(shrinkPulse(itemSlots[s]));
  }
  // Puts slots from..to in a row from the left end, so both pages use the same places. With a
  // first x of 130 and a spacing of 190, slots 1 to 5 and slots 6 to 10 both stand at 130, 320,
  // 510, 700 and 890.
  auto place = [&](int from, int to) {
    for (int s = from, i = 0; s <= to; ++s, ++i) {
      itemSlots[s]->setPosition(first.x + static_cast<float>(i) * spacing, first.y);
    }
  };
  // A dimmed previous arrow means the first page and a dimmed next arrow the second. Callers set
  // both opacities before coming here; slots of the other page stay at kParking.
  if (previousArrow->opacity() == kArrowInactive) place(1, count / 2);
  if (nextArrow->opacity() == kArrowInactive) place(count / 2 + 1, count);
  for (int s = 1; s <= kSlots; ++s) {
    itemSlots[s]->setTexture(
        pictureName(kToolItems[currentCategory].thumbnail, s, currentCategory));
  }
}

void Christmas_CardView::Sticker_Generate() {
  ++stickerTagCounter;
  ff::Sprite* s = addChild(
      ff::Sprite::create(pictureName(kLayerPicture, selectedItem[kStickerTool], kStickerTool)),
      stickerZCounter, stickerTagCounter);
  s->setScale(s->scaleX() - kStickerShrink, s->scaleY() - kStickerShrink);
  const ff::Rect whole = stickerRoom(s);
  const float x0 = std::max(whole.minX(), kStickerDrop.minX());
  const float x1 = std::min(whole.maxX(), kStickerDrop.maxX());
  const float y0 = std::max(whole.minY(), kStickerDrop.minY());
  const float y1 = std::min(whole.maxY(), kStickerDrop.maxY());
  const ff::Rect room = x0 <= x1 && y0 <= y1 ? ff::Rect{x0, y0, x1 - x0, y1 - y0} : whole;
  auto within = [](uint32_t r, float from, float span) {
    return from + static_cast<float>(r % (static_cast<uint32_t>(span) + 1));
  };
  const uint32_t r1 = ff::sysArc4random(), r2 = ff::sysArc4random();
  s->setPosition(within(r1, room.minX(), room.size.width),
                 within(r2, room.minY(), room.size.height));
  burst(s->position(), 0);
  for (ff::Sprite* button : {plusButton, minusButton, deleteButton})
    button->setOpacity(kEditActive);
}

void Christmas_CardView::Level_complete() {
  for (int c = 1; c <= kTools; ++c) {
    if (!categoryDone[c]) return;
  }
  // Items can still be changed after the card is complete, and each choice comes through here, so
  // the flag keeps the celebration to one time.
  if (cardFinished) return;
  cardFinished = true;
  celebrateCompletion();
}

ff::Sprite* Christmas_CardView::sticker(int tag) const {
  // Gives null for a tag no child holds, which is normal because deleting and retagging leave
  // gaps. The cast relies on positive tags among this layer's children belonging to sprites.
  return tag > 0 ? static_cast<ff::Sprite*>(getChildByTag(tag)) : nullptr;
}

// Where sticker `s` may stand, at its size now, and still lie whole on the
// card (its middle, should it ever be larger than the card).
ff::Rect Christmas_CardView::stickerRoom(const ff::Sprite* s) const {
  const ff::Rect card = cardLayers[kCardLayer]->boundingBox();
  const ff::Rect box = s->boundingBox();
  const ff::Vec2 at = s->position();
  auto span = [](float cardMin, float cardMax, float boxMin, float boxMax, float at) {
    const float from = cardMin + (at - boxMin), to = cardMax - (boxMax - at);
    return from <= to ? std::pair{from, to} : std::pair{(from + to) / 2, (from + to) / 2};
  };
  const auto [x0, x1] = span(card.minX(), card.maxX(), box.minX(), box.maxX(), at.x);
  const auto [y0, y1] = span(card.minY(), card.maxY(), box.minY(), box.maxY(), at.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The sticker goes to `at`, or as near as it can while it lies whole on the card.
void Christmas_CardView::keepOnCard(ff::Sprite* s, ff::Vec2 at) {
  const ff::Rect room = stickerRoom(s);
  s->setPosition(std::clamp(at.x, room.minX(), room.maxX()),
                 std::clamp(at.y, room.minY(), room.maxY()));
}

void Christmas_CardView::wiggle(ff::Sprite* slot) {
  // The two turns cancel out, so the slot does not drift however long it swings. The action has no
  // end, which also keeps the slot from being idle until stillSlots stops it.
  slot->runAction(ff::repeatForever(ff::sequence(ff::rotateBy(0.2, -10), ff::rotateBy(0.2, 10))));
}

void Christmas_CardView::onTouchDown(ff::Vec2 p) {
  dragFrom_ = p;
  hand(0)->HideHand();
  rearmColouringHint();
  if (!idle(mainPanel) || !idle(itemPanel)) return;
  const ff::Vec2 world = convertToWorldSpace(p);
  const ff::Vec2 inMain = mainPanel->convertToNodeSpace(world);
  if (idle(cardBackground)) {
    for (int k = 1; k <= kTools; ++k) {
      if (hits(toolButtons[k], inMain)) {
        chooseTool(k);
        break;
      }
    }
  }
  if (itemPanelTap(itemPanel->convertToNodeSpace(world))) return;
  selectSticker(p);
  editSticker(p);
}

void Christmas_CardView::chooseTool(int k) {
  Tap_Sound();
  cardBackground->runAction(ff::delay(kToolCooldown));
  currentCategory = k;
  Main_panel_exit(kToolPanelDelay);
  Jelly_effect(toolButtons[k], 0, 1);
  // A tool opens on its first page. Common_Call reads these opacities, so it has to come after
  // them.
  nextArrow->setOpacity(kArrowActive);
  previousArrow->setOpacity(kArrowInactive);
  // Old swings must stop before the new one starts, as stopAllActions would end that too. It may
  // also cut a pulse short, which Common_Call repairs by setting the scale again.
  stillSlots();
  // Stickers have no lasting choice to mark, because the same one can be added many times.
  if (k != kStickerTool && selectedItem[k] != 0) wiggle(itemSlots[selectedItem[k]]);
  Common_Call();
}

// The item panel's buttons; true when the tap ends there.
bool Christmas_CardView::itemPanelTap(ff::Vec2 inItems) {
  if (hits(backToTools, inItems) && idle(backToTools)) {
    Tap_Sound();
    Jelly_effect(backToTools, 0, 1);
    Main_panel_entry(kToolPanelDelay);
    return true;
  }
  for (auto [arrow, other] : {std::pair{nextArrow, previousArrow}, {previousArrow, nextArrow}}) {
    if (hits(arrow, inItems) && idle(arrow) && arrow->opacity() == kArrowActive) {
      Tap_Sound();
      Jelly_effect(arrow, 0, 1);
      // Swapping the two opacities is what turns the page: Common_Call then lays out the half that
      // belongs to the dimmed arrow.
      arrow->setOpacity(kArrowInactive);
      other->setOpacity(kArrowActive);
      Common_Call();
      return true;
    }
  }
  for (int s = 1; s <= kSlots; ++s) {
    // The chosen slot wiggles and so is not idle, which means tapping it again does nothing. A
    // sticker slot does not wiggle and can be tapped again once its pulse is over.
    if (hits(itemSlots[s], inItems) && idle(itemSlots[s])) {
      chooseItem(s);
      break;
    }
  }
  // A tap on a slot also ends here, so onTouchDown goes on to test the same point against the
  // stickers and their buttons.
  return false;
}

// No slot wiggles any more.
void Christmas_CardView::stillSlots() {
  for (int s = 1; s <= kSlots; ++s) {
    itemSlots[s]->stopAllActions();
    // A swing can be stopped at any angle up to 10 degrees off, and the next one turns relative to
    // where it starts.
    itemSlots[s]->setRotation(0);
  }
}

void Christmas_CardView::chooseItem(int s) {
  const int c = currentCategory;
  Tap_Sound();
  stillSlots();
  selectedItem[c] = s;
  // Choosing a picture to colour does not complete that tool; the sequence in openColouring marks
  // it done.
  if (c != kColouringTool) categoryDone[c] = true;
  // The colouring scene builds its outline from this number, so it has to follow the picture
  // chosen here.
  Maintain_Image = selectedItem[kColouringTool];
  if (c == kStickerTool) {
    Sticker_Generate();
  } else {
    wiggle(itemSlots[s]);
    // Tool numbers double as layer numbers here. The sticker tool is kept out of this branch
    // because its items become separate sprites.
    cardLayers[c]->setTexture(pictureName(kLayerPicture, s, c));
    burst(cardLayers[c]->position(), 0);
  }
  appriciation();
  Level_complete();
}

void Christmas_CardView::selectSticker(ff::Vec2 p) {
  for (int n = stickerTagCounter; n >= 1; --n) {
    ff::Sprite* s = sticker(n);
    if (!s || !touchesPicture(s, p)) continue;
    Tap_Sound();
    deleteButton->setPosition(designPoint(kDeleteAt));
    plusButton->setPosition(designPoint(kPlusAt));
    minusButton->setPosition(designPoint(kMinusAt));
    draggedStickerTag = n;
    s->setLocalZOrder(stickerZCounter);
    for (ff::Sprite* b : {deleteButton, plusButton, minusButton}) b->setOpacity(kEditActive);
    if (s->scaleX() > kStickerLargest) plusButton->setOpacity(kEditDimmed);
    if (s->scaleX() < kStickerSmallest) minusButton->setOpacity(kEditDimmed);
    return;
  }
}

// Plus, minus and delete act on the sticker touched or made last.
void Christmas_CardView::editSticker(ff::Vec2 p) {
  ff::Sprite* current = sticker(stickerTagCounter);
  auto ready = [&](ff::Sprite* button) {
    return hits(button, p) && idle(button) && current && button->opacity() == kEditActive;
  };
  if (ready(plusButton) || ready(minusButton)) {
    const bool grow = ready(plusButton);
    ff::Sprite* button = grow ? plusButton : minusButton;
    ff::Sprite* other = grow ? minusButton : plusButton;
    Tap_Sound();
    Jelly_effect(button, 0, 1);
    // The limit is judged on the size before this step.
    const float before = current->scaleX();
    const float to = before + (grow ? kStickerStep : -kStickerStep);
    current->runAction(
        ff::sequence(ff::easeBackOut(ff::scaleTo(kStickerResize, to)),
                     ff::call([this, current] { keepOnCard(current, current->position()); })));
    if (grow ? before > kStickerLargest : before < kStickerSmallest) {
      button->setOpacity(kEditDimmed);
    }
    other->setOpacity(kEditActive);
    return;
  }
  if (current && hits(deleteButton, p) && idle(deleteButton) &&
      deleteButton->opacity() == kEditActive) {
    Tap_Sound();
    Jelly_effect(deleteButton, 0, 1);
    current->removeFromParent();
    for (ff::Sprite* b : {deleteButton, minusButton, plusButton}) b->setOpacity(kEditGone);
  }
}

void Christmas_CardView::onTouchMove(ff::Vec2 p) {
  if (draggedStickerTag == 0) return;
  overlay()->Hide_Panal();
  if (ff::Sprite* s = sticker(draggedStickerTag)) {
    // The sticker follows the finger in the layer's own space, so it stays
    // under the finger whatever the banner squeeze; it stops at the card's edge.
    keepOnCard(s, s->position() + (p - dragFrom_));
  }
  dragFrom_ = p;
}

void Christmas_CardView::onTouchUp(ff::Vec2 p) {
  if (letGoOfSticker()) return;
  if (hits(colouringTapTarget, p) && idle(cardLayers[kColouringTool]) && idle(cardBackground)) {
    openColouring();
    return;
  }
  overlay()->setLocalZOrder(stickerZCounter + 10);
}

// A finger taken away (a popup opening over the drag) leaves the sticker
// where it is, as a lift would; it opens nothing.
void Christmas_CardView::onTouchCancel(ff::Vec2) {
  letGoOfSticker();
}

// The finger is off the card: the overlay comes back, and a sticker it
// dragged stays where it is and becomes the current one. True when it
// dragged one.
bool Christmas_CardView::letGoOfSticker() {
  overlay()->Show_Panal();
  ++stickerZCounter;
  if (draggedStickerTag == 0) return false;
  ++stickerTagCounter;
  if (ff::Sprite* s = sticker(draggedStickerTag)) s->setTag(stickerTagCounter);
  draggedStickerTag = 0;
  return true;
}

void Christmas_CardView::openColouring() {
  pictureTapped_ = true;
  unschedule("colouringHint");
  Tap_Sound();
  Jelly_effect(cardLayers[kColouringTool], 0, 1);
  cardBackground->runAction(ff::delay(kColouringCooldown));
  runAction(ff::sequence(ff::delay(kBeforeColouring), ff::call([this] {
                           visit_ = openColouringVisit();
                           ff::Director::shared().pushScene(sceneFor(Route::CardColouring));
                           schedule([this](double) { showColouringResult(); }, "colouringResult");
                         }),
                         ff::delay(kAfterColouring), ff::call([this] {
                           categoryDone[kColouringTool] = true;
                           unschedule("colouringResult");
                           Level_complete();
                         })));
}

// Card layer 5 shows the picture the child coloured on this visit, straight
// from memory.
void Christmas_CardView::showColouringResult() {
  // Comparing the textures means the layer is changed once per new picture, not on each call.
  if (visit_ && visit_->picture && cardLayers[kColouringTool]->texture() != visit_->picture.get()) {
    cardLayers[kColouringTool]->setTexture(visit_->picture);
  }
}
