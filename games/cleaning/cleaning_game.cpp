/*
 * Runs a tidy-then-clean game from a room table: it builds the nodes step by step, then turns
 * touches into carrying, dropping and fixing. A touch down tries trash, toys and tools in that
 * order and records the catch in selectedKind; moves carry it, and the release sends it to the
 * matching drop method. Node opacity is the shared record of what is still open, and picking,
 * hints and completion compare it for exact equality. Once all trash and toys are put away the
 * tools are called in, and the ending needs every tool finished, plus every crooked thing fixed
 * where there is a Done button.
 */
#include "games/cleaning/cleaning_game.h"

#include <algorithm>
#include <string>

#include "app/bridge.h"
#include "app/game_state.h"
#include "app/picture_name.h"
#include "engine/platform/random.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"
#include "overlay/hand_indication.h"
#include "overlay/setting_panel.h"

namespace {

constexpr int kHandZ = 100;
// Loose items put down (1) lie below the containers (2), while a carried item (10) passes over
// them.
constexpr int kContainerZ = 2;
constexpr int kCarriedZ = 10;
// Used inside a container as well, where 1 puts the item behind the front picture at 2.
constexpr int kPutDownZ = 1;
constexpr int kDoneZ = 10;
constexpr int kProbeZ = -55;

// In a container's own points: where an item goes in, and the top of its fall.
constexpr ff::Vec2 kEntryPoint{73, 185};
// 69 points above the entry point, so the item visibly rises before it falls.
constexpr ff::Vec2 kLiftPoint{73, 254};
constexpr ff::Vec2 kShadowAt{82, 17};
constexpr int kFrontZ = 2;
constexpr int kShadowZ = -2;
constexpr int kCounterZ = 30;
constexpr const char* kCounterFont = "CarterOne.ttf";
constexpr float kCounterSize = 40;

constexpr float kTrashLift = 60;  // a carried piece of trash sits above the finger
constexpr int kArrowRotation = 30;
constexpr float kHintScale = 0.5f;

// Fixing: the hand that blinks over the next thing to fix.
constexpr int kFixHand = 0;
constexpr int kFixBlinkRotation = -30;
constexpr float kFixBlinkDelay = 0.1f;
constexpr int kFixHintBlinks = 1000;
constexpr float kFixBurstDelay = 0.1f;
constexpr float kTidyBurstDelay = 0.2f;

constexpr const char* kDonePicture = "Christmas_SDV_Done.png";
constexpr ff::Vec2 kDoneAt{962, 710};
// Longer than the redirect delay and the fade together (1.2 + 0.3 = 1.5 s), so a second tap on
// Done cannot start another redirect.
constexpr double kDoneGuard = 2.0;
constexpr double kRedirectAfterDone = 1.2;
constexpr double kLeaveAfterLastTool = 2.0;
constexpr double kFadeOut = 0.3;
// As long as the flight home of a missed item, which also takes 0.2 s.
constexpr double kReleaseLock = 0.2;
constexpr int kPraiseEvery = 3;

// Both nodes must have the same parent for their boxes to be comparable, so the drop methods ask
// this before they move the item into the container.
bool meets(const ff::Node* a, const ff::Node* b) {
  return a->boundingBox().intersectsRect(b->boundingBox());
}

int randomIn(const int (&range)[2]) {
  // Both ends are included: {10, 14} gives a remainder of 0 to 4 and so 10 to 14. The second
  // number must not be smaller than the first; one less would make the divisor zero.
  return static_cast<int>(ff::sysArc4random() % static_cast<uint32_t>(range[1] - range[0] + 1)) +
         range[0];
}

}  // namespace

// ---------------------------------------------------------------- building

bool CleaningGame::init() {
  // Taken from the table, not from the trash nodes, because the dustbin step prints this number
  // and may run before the trash is built.
  trashLeft = static_cast<int>(room_.trash.homes.size());
  if (room_.setsHowOpen) how_open = 1;
  buildOverlay(room_.overlayZ);
  buildHands(kHandZ);
  for (const BuildStep& step : room_.build) buildStep(step);
  buildTray();
  probe = addChild(ff::Sprite::create(kProbePicture), kProbeZ);
  probe->setScale(DesignX(1) * kProbeScale, DesignY(1) * kProbeScale * ScaleXY);
  probe->setPosition(kParking);
  probe->setVisible(false);
  buildTools();
  if (room_.ending == Ending::DoneButton) {
    // Created only for this ending. In other rooms the pointer stays null, which is why the touch
    // handler tests it first.
    doneButton =
        placeDesign(addChild(ff::Sprite::create(kDonePicture), kDoneZ), kDoneAt.x, kDoneAt.y);
    doneButton->setVisible(false);
  }

  // Has to follow the build steps: without a delay the hint runs right here and looks through the
  // trash and toy nodes.
  if (room_.hint.after > 0) {
    scheduleOnce([this] { showHint(); }, room_.hint.after, "showHint");
  } else {
    showHint();
  }
  standardTail({.squeeze = squeezed(), .touchLock = room_.touchLock});
  return true;
}

ff::Sprite* CleaningGame::addPicture(const char* picture, ff::Vec2 at) {
  return placeDesign(addChild(ff::Sprite::create(picture)), at.x, at.y);
}

void CleaningGame::addItems(const Items& items, std::vector<ff::Sprite*>& into) {
  for (size_t k = 0; k < items.homes.size(); ++k) {
    // Pictures are numbered from 1 and homes from 0. Items are appended in table order, so an
    // item's index also finds its home again when it has to fly back.
    into.push_back(
        addPicture(pictureName(items.pattern, static_cast<int>(k) + 1).c_str(), items.homes[k]));
  }
}

void CleaningGame::addDirt(int family, int k) {
  const std::span<const ff::Vec2> at = room_.dirt[family];
  // Lets the fixed rounds ask for three of each kind even when the room's list is shorter.
  if (k >= static_cast<int>(at.size())) return;
  dirt[family].push_back(addPicture(pictureName(kDirtPictures[family], k + 1).c_str(), at[k]));
}

void CleaningGame::addDirtFamily(int family) {
  for (size_t k = 0; k < room_.dirt[family].size(); ++k) addDirt(family, static_cast<int>(k));
}

void CleaningGame::buildStep(const BuildStep& step) {
  switch (step.what) {
    case Build::Background:
      background = addChild(ff::Sprite::create(room_.background));
      background->setScale(designScale().x, designScale().y);
      background->setPosition(winCentre());
      break;
    case Build::Furniture:
      for (const Furniture& row : step.furniture) {
        ff::Sprite* piece = addPicture(row.picture, row.at);
        // Only fixable pieces go on to the two parallel vectors, so fixables[i] and fixableRows[i]
        // describe the same thing.
        if (!row.fixable) continue;
        // The anchor is both the point placed at the row's position and the pivot of the tilt: {1,
        // 1} hangs the pillow by its top-right corner.
        piece->setAnchorPoint(row.anchor);
        piece->setRotation(row.rotation);
        fixables.push_back(piece);
        // Keeps a pointer into the furniture table, so the table must live as long as the scene.
        fixableRows.push_back(&row);
      }
      break;
    case Build::DirtRounds:
      for (int k = 0; k < 3; ++k) {
        addDirt(kFloorDirt, k);
        addDirt(kPuddle, k);
        addDirt(kWallStain, k);
      }
      break;
    case Build::TidyToys:
      addItems(room_.tidyToys, tidyToys);
      // The places start hidden and appear as ghosts only while a toy is carried.
      for (ff::Sprite* place : tidyToys) place->setOpacity(kGone);
      break;
    case Build::Dustbin:
      dustbin = buildContainer(room_.bin);
      // A child of the dustbin, so it travels along when the full bin leaves.
      counter = dustbin->addChild(
          ff::Label::create(std::to_string(trashLeft), kCounterFont, kCounterSize), kCounterZ);
      counter->setTextColor({0, 0, 0, 255});
      counter->setPosition(dustbin->contentSize().width / 2,
                           dustbin->contentSize().height / 2 - 20);
      break;
    case Build::Basket:
      // Reads the optional without a check, so only a room that has a basket may list this step.
      basket = buildContainer(*room_.basket);
      break;
    case Build::Trash:
      addItems(room_.trash, trash);
      break;
    case Build::Toys:
      addItems(room_.toys, toys);
      break;
    case Build::Cobwebs:
      addDirtFamily(kCobweb);
      break;
    case Build::Pencils:
      addDirtFamily(kPencil);
      break;
  }
}

ff::Sprite* CleaningGame::buildContainer(const Container& container) {
  ff::Sprite* box = addChild(ff::Sprite::create(container.back), kContainerZ);
  const ff::Vec2 start = container.slidesInFrom.value_or(container.at);
  placeDesign(box, start.x, start.y);
  if (container.slidesInFrom) {
    // The call is spawned beside the slide, so ToolEntry runs as the container starts to move, not
    // when it arrives.
    box->runAction(ff::spawn(ff::easeBackOut(ff::moveTo(0.2, designPoint(container.at))),
                             ff::call([this] { ToolEntry(); })));
  }
  const ff::Size size = box->contentSize();
  // Front and shadow are children at 2 and -2: dropped items at 1 end up behind the front, and the
  // shadow lies behind the box itself.
  box->addChild(ff::Sprite::create(container.front), kFrontZ)
      ->setPosition(size.width / 2, size.height / 2);
  if (container.shadow) {
    box->addChild(ff::Sprite::create(container.shadow), kShadowZ)->setPosition(kShadowAt);
  }
  return box;
}

// ---------------------------------------------------------------- touches

// One finger carries at a time: while it does, other fingers are ignored.
void CleaningGame::onTouchDown(ff::Vec2 p) {
  if (isHolding) return;
  if (doneButton && doneButton->isVisible() && hits(doneButton, p) &&
      background->numberOfRunningActions() == 0) {
    Tap_Sound();
    // The delay changes nothing on screen; it only keeps an action running on the background,
    // which the test above reads as "Done was just tapped".
    background->runAction(ff::delay(kDoneGuard));
    scheduleOnce([this] { Redirect(); }, kRedirectAfterDone, "Redirect");
  }
  if (!pickTrashOrToy(p)) pickTool(p);
  // Remembered only after a successful pick; moves and lifts of other fingers are compared with
  // it.
  if (isHolding) dragFinger_ = touchFinger;
  fixTap(p);
}

void CleaningGame::onTouchMove(ff::Vec2 p) {
  if (!isHolding || touchFinger != dragFinger_) return;
  // Leaving the window lets go, as a lift there would.
  if (outsideWindow(p)) {
    // The release clears isHolding, so further moves of this finger do nothing until something is
    // picked up again.
    onTouchUp(p);
    return;
  }
  if (selectedKind == kHoldTrash) {
    trash[selectedTrash]->setPosition(p.x, p.y + DesignY(kTrashLift));
  } else if (selectedKind == kHoldToy) {
    toys[selectedToy]->setPosition(p.x, p.y + DesignY(room_.toyLift));
  } else {
    moveTool(p);
  }
}

void CleaningGame::onTouchUp(ff::Vec2) {
  if (isHolding && touchFinger != dragFinger_) return;
  ff::audio().stopEffect(waterSoundId);
  if (!room_.puddleSoundOnce) waterSoundLock = false;
  if (!isHolding) return;
  releaseHeld();
}

void CleaningGame::onTouchCancel(ff::Vec2 p) {
  // A cancelled touch counts as a lift, so the carried thing is dropped or sent back instead of
  // staying in mid-air.
  onTouchUp(p);
}

bool CleaningGame::outsideWindow(ff::Vec2 p) const {
  const ff::Size window = winSize();
  // The point arrives in the layer's coordinates and is converted, because the window rectangle is
  // in world coordinates.
  return !ff::Rect(0, 0, window.width, window.height).containsPoint(convertToWorldSpace(p));
}

void CleaningGame::lockTouches() {
  Touch_Disable();
  scheduleOnce([this] { Touch_Enable(); }, kReleaseLock, "Touch_Enable");
}

// Whatever the finger held is let go: its sounds stop, the probe is parked
// and the overlay comes back.
void CleaningGame::letGo() {
  ff::audio().stopAllEffects();
  // Stopping all effects has ended the tool's loop too, so its handle is cleared to match.
  toolSound_ = ff::kNullSound;
  isHolding = false;
  probe->setPosition(kParking);
  overlay()->Show_Panal();
}

void CleaningGame::releaseHeld() {
  // Clears isHolding but leaves selectedKind and the selected indices, which the branches below
  // still need.
  letGo();
  lockTouches();
  for (int h = 0; h < row().handCount; ++h) hand(h)->HideArrow();
  if (selectedKind == kHoldTrash) {
    dropTrash();
  } else if (selectedKind == kHoldToy) {
    dropToy();
  } else {
    putToolBack(selectedKind);
  }
}

// ---------------------------------------------------------------- tidying

bool CleaningGame::pickTrashOrToy(ff::Vec2 p) {
  for (size_t i = 0; i < trash.size(); ++i) {
    // Binned trash has opacity 250 and fails the exact test for 255, so it cannot be picked again.
    // Where pieces overlap, the one earliest in the list wins.
    if (!hits(trash[i], p) || trash[i]->opacity() != kAvailable) continue;
    selectedKind = kHoldTrash;
    Tap_Sound();
    trash[i]->setLocalZOrder(kCarriedZ);
    selectedTrash = static_cast<int>(i);
    isHolding = true;
    pickHints(room_.bin, trashBinned);
    return true;
  }
  for (size_t i = 0; i < toys.size(); ++i) {
    if (!hits(toys[i], p) || toys[i]->opacity() != kAvailable) continue;
    Tap_Sound();
    isHolding = true;
    selectedKind = kHoldToy;
    selectedToy = static_cast<int>(i);
    toys[i]->setLocalZOrder(kCarriedZ);
    if (room_.basket) {
      pickHints(*room_.basket, toysPlaced);
    } else {
      // Every free place lights up, not just the right one. Filled places are at full opacity and
      // are left alone.
      for (ff::Sprite* place : tidyToys) {
        if (place->opacity() == kGone) place->setOpacity(kGhost);
      }
    }
    return true;
  }
  return false;
}

// While an item is carried, the arrow shows where it goes.
void CleaningGame::pickHints(const Container& container, int putAway) {
  hand(room_.hint.hand)->HideHand();
  hand(room_.arrowHand)->HideHand();
  // The count does not yet include the item in hand, so without arrowOnEveryPick the arrow shows
  // until the first item has been put away.
  if (room_.arrowOnEveryPick || putAway == 0) {
    hand(room_.arrowHand)
        ->ArrowHint(designPoint(container.arrowAt), kArrowRotation, 0.0f, kHintScale, kForever);
  }
}

// The hand shows the first item still out, trash and toys in turn, going
// where it belongs.
void CleaningGame::showHint() {
  auto show = [this](const ff::Sprite* item, const Container& into) {
    hand(room_.hint.hand)->HideHand();
    hand(room_.hint.hand)
        ->OneWayMove(item->position(), designPoint(into.at), room_.hint.rotation, 1.0f, kHintScale,
                     kForever);
  };
  // The order is trash 1, toy 1, trash 2, toy 2 and so on, up to the longer list; with 7 pieces of
  // trash and 8 toys the last round has only a toy. Without a basket toys are skipped.
  for (size_t i = 0; i < std::max(trash.size(), toys.size()); ++i) {
    if (i < trash.size() && trash[i]->opacity() == kAvailable) return show(trash[i], room_.bin);
    if (room_.basket && i < toys.size() && toys[i]->opacity() == kAvailable) {
      return show(toys[i], *room_.basket);
    }
  }
}

void CleaningGame::rearmHint() {
  if (!room_.hint.again) return;
  // Dropping the old timer first restarts the wait, so the hand returns a full delay after the
  // latest drop.
  unschedule("showHint");
  scheduleOnce([this] { showHint(); }, room_.hint.after, "showHint");
}

void CleaningGame::Change_ObjParant() {
  // This reference keeps the piece alive between leaving the layer, which owned it, and joining
  // the dustbin.
  ff::RefPtr<ff::Node> piece(trash[selectedTrash]);
  piece->removeFromParent(false);
  dustbin->addChild(piece.get(), room_.bin.entryZ);
}

void CleaningGame::Change_ObjParantToy() {
  ff::RefPtr<ff::Node> toy(toys[selectedToy]);
  toy->removeFromParent(false);
  basket->addChild(toy.get(), room_.basket->entryZ);
}

void CleaningGame::dropTrash() {
  ff::Sprite* piece = trash[selectedTrash];
  rearmHint();
  // Touching boxes are enough for a hit, and it is the lifted piece that counts, not the finger
  // below it.
  if (!meets(piece, dustbin)) {
    flyHome(piece, designPoint(room_.trash.homes[selectedTrash]));
    return;
  }
  // Must come before the drop animation, whose points are in the dustbin's own coordinates.
  Change_ObjParant();
  --trashLeft;
  countPutAway();
  const ff::Vec2 k = designScale();
  counter->runAction(
      ff::sequence(ff::scaleTo(0.5, 1.2f * k.x, 1.2f * k.y), ff::scaleTo(0.1, k.x, k.y)));
  counter->setString(std::to_string(trashLeft));
  dropIntoContainer(piece, room_.bin);
  ++trashBinned;
  // The bin leaves as soon as the trash is done, but tidying is complete only if the toys are
  // placed too. dropToy makes the same check, so whichever comes last triggers it.
  if (trashBinned == static_cast<int>(trash.size())) {
    containerFilled(dustbin, room_.bin);
    if (allPutAway()) tidyingComplete();
  }
}

void CleaningGame::dropToy() {
  ff::Sprite* toy = toys[selectedToy];
  rearmHint();
  if (room_.basket && meets(toy, basket)) {
    Change_ObjParantToy();
    countPutAway();
    dropIntoContainer(toy, *room_.basket);
    ++toysPlaced;
    if (toysPlaced == static_cast<int>(toys.size())) containerFilled(basket, *room_.basket);
  } else if (!room_.basket && hits(toy, tidyToys[selectedToy]->position()) &&
             toy->tag() != kPlacedTag) {
    placeToy(selectedToy);
  } else {
    flyHome(toy, designPoint(room_.toys.homes[selectedToy]));
    hideGhosts();
    return;
  }
  // Reached only when this toy was put away, because a miss has returned above.
  if (allPutAway()) tidyingComplete();
}

// The item is already inside: it pops up out of the opening, then falls to a
// random spot behind the front, turning and shrinking.
void CleaningGame::dropIntoContainer(ff::Sprite* item, const Container& container) {
  item->setPosition(kEntryPoint);
  const ff::Vec2 landing{static_cast<float>(randomIn(container.dropX)),
                         static_cast<float>(randomIn(container.dropY))};
  // Marked at once, not after the fall, so picks and hints skip the item while it is still moving.
  item->setOpacity(kPutAway);
  item->runAction(ff::sequence(ff::moveTo(0.2, kLiftPoint),
                               ff::call([item] { item->setLocalZOrder(kPutDownZ); }),
                               ff::spawn(ff::moveTo(0.2, landing), ff::rotateTo(0.2, 720),
                                         ff::scaleTo(0.2, container.dropScale))));
  burst(designPoint(container.burstAt), container.burstDelay);
}

// Full: it waits a second and goes away with everything inside.
void CleaningGame::containerFilled(ff::Sprite* into, const Container& container) {
  // The last item needs 0.4 s to rise and fall, so it has landed before the container sets off.
  into->runAction(ff::sequence(ff::delay(1.0),
                               ff::easeBackIn(ff::moveTo(0.5, designPoint(container.leavesTo)))));
}

void CleaningGame::flyHome(ff::Sprite* item, ff::Vec2 home) {
  // The item keeps its carried height during the flight and drops below the containers only on
  // arrival.
  item->runAction(
      ff::sequence(ff::moveTo(0.2, home), ff::call([item] { item->setLocalZOrder(kPutDownZ); })));
}

void CleaningGame::placeToy(int k) {
  ff::Sprite* toy = toys[k];
  ff::Sprite* place = tidyToys[k];
  toy->setTag(kPlacedTag);
  // The floor toy vanishes after 0.2 s, the moment its tidy picture appears on the place, so the
  // two look like one toy.
  toy->runAction(ff::sequence(ff::moveTo(0.2, place->position()), ff::fadeTo(0, kGone)));
  place->runAction(ff::sequence(ff::delay(0.2), ff::fadeTo(0, kAvailable), ff::scaleTo(0.1, 1.1f),
                                ff::scaleTo(0.1, 1.0f)));
  burst(place->position(), kTidyBurstDelay);
  for (ff::Sprite* other : tidyToys) {
    // The toy's own place is left out: its action turns it fully visible a moment later. The
    // others return to hidden.
    if (other != place && other->opacity() == kGhost) other->setOpacity(kGone);
  }
  ++toysPlaced;
  countPutAway();
}

void CleaningGame::hideGhosts() {
  for (ff::Sprite* place : tidyToys) {
    if (place->opacity() == kGhost) place->setOpacity(kGone);
  }
}

// Trash and toys together: every third one put away earns a praise.
void CleaningGame::countPutAway() {
  // The first and second item return here; the third brings the count to 3, resets it and is
  // praised. With 7 pieces of trash and 8 toys that makes 5 praises.
  if (++praiseCount < kPraiseEvery) return;
  praiseCount = 0;
  BridgeClass::Appriciation();
}

void CleaningGame::tidyingComplete() {
  const int fix = firstUnfixed(0);
  // Crooked things do not hold up the tools: the hand blinks over the first one, if there is one,
  // and the tools are called either way.
  if (fix >= 0) blinkAt(fix, fixableRows[fix]->tidyHintBlinks);
  callCleanButtons();
}

// ---------------------------------------------------------------- fixing

int CleaningGame::firstUnfixed(int from) const {
  for (int i = from; i < static_cast<int>(fixables.size()); ++i) {
    if (fixables[i]->opacity() == kAvailable) return i;
  }
  return -1;
}

void CleaningGame::blinkAt(int fix, int blinks) {
  // The offset is added in plain points, without design scaling. For the pillow, {-30, -30} moves
  // the hand from the corner it hangs by to its inside.
  hand(kFixHand)->Blink(fixables[fix]->position() + fixableRows[fix]->hintOffset, kFixBlinkRotation,
                        kFixBlinkDelay, kHintScale, blinks);
}

// A tap on a crooked thing puts it right; the hand then blinks over the next
// one still crooked.
bool CleaningGame::fixTap(ff::Vec2 p) {
  for (int i = 0; i < static_cast<int>(fixables.size()); ++i) {
    ff::Sprite* thing = fixables[i];
    if (!hits(thing, p) || thing->opacity() != kAvailable) continue;
    const Furniture& row = *fixableRows[i];
    hand(kFixHand)->HideHand();
    thing->setOpacity(kPutAway);
    // Two kinds of fix: the picture and the lamp swap to a straight or whole image, while the
    // pillow has no second picture and turns from -30 to 0.
    if (row.fixedPicture) {
      thing->setTexture(row.fixedPicture);
    } else {
      thing->setRotation(0);
    }
    burst(thing->position(), kFixBurstDelay);
    // The search goes forward from the thing just fixed: after the lamp (1) the hand goes to the
    // pillow (2), even if the picture (0) is still crooked.
    const int next = firstUnfixed(i + 1);
    if (next >= 0) blinkAt(next, kFixHintBlinks);
    // The last fix may come after the last tool, so completion is checked here too.
    Done_AllTool();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- completion

void CleaningGame::Done_AllTool() {
  if (toolsDone < kTools) return;
  if (room_.ending == Ending::ByItself) {
    scheduleOnce([this] { Tool_Out(); }, kLeaveAfterLastTool, "Tool_Out");
    // Uses the same 2 s as the tray's timer, so the tools leave as the scene change begins. This
    // ending does not wait for crooked things.
    background->runAction(
        ff::sequence(ff::delay(kLeaveAfterLastTool), ff::call([this] { Redirect(); })));
    return;
  }
  for (const ff::Sprite* thing : fixables) {
    if (thing->opacity() != kPutAway) return;
  }
  // Keeps a second call from stacking another endless pulse on the button.
  if (doneButton->isVisible()) return;
  doneButton->setVisible(true);
  const ff::Vec2 k = designScale();
  doneButton->runAction(ff::repeatForever(ff::sequence(ff::scaleTo(0.2, 0.9f * k.x, 0.9f * k.y),
                                                       ff::scaleTo(0.2, k.x, k.y),
                                                       ff::call([this] { Tool_Out(); }))));
}

// On to the next game: the bedroom's decoration, or the room's dress-up.
void CleaningGame::Redirect() {
  fadeToScene(sceneFor(room_.next), kFadeOut);
}

void CleaningGame::cleanup() {
  // The tool's loop plays in the audio engine, not on a node, so taking down the nodes would not
  // silence it.
  stopToolSound();
  GameBase::cleanup();
}
