/*
 * Plays one round of the search, from building the room to folding the panel away. init makes a
 * room sprite and a panel icon for each object first, because the random draw then tags and
 * animates them. A lifted finger goes through wantedObjectAt to find, which retires the object,
 * lets the next drawn one into its slot and restarts the hint timer. Taps and hints both go by the
 * kWanted tag, so it changes whenever the panel does. Objects and wanted entries count from 1,
 * leaving 0 to mean none.
 */
#include "games/hidden_object/hidden_object.h"

#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/game_state.h"
#include "app/picture_name.h"
#include "app/visible_pick.h"
#include "engine/base/log.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/random.h"
#include "engine/scene/sprite.h"
#include "overlay/hand_indication.h"
#include "overlay/setting_panel.h"

namespace {

// Where each object lies in its room, object 1 first (design points).
constexpr ff::Vec2 kLivingRoom[] = {
    {415, 174}, {704, 593}, {244, 426}, {607, 200}, {860, 198}, {963, 188}, {585, 463}, {220, 318},
    {725, 186}, {51, 197},  {93, 318},  {764, 590}, {123, 403}, {197, 174}, {683, 301}, {123, 601},
    {305, 695}, {527, 622}, {971, 641}, {906, 343}, {755, 302}, {511, 331}, {769, 406}, {357, 318},
};
// These 31 entries fill kMaxObjects exactly; a longer table needs that constant raised, as the
// sprite arrays have kMaxObjects + 1 places. A table also needs at least kItemsToFind entries, or
// the draw would read past its shuffled list.
constexpr ff::Vec2 kKitchen[] = {
    {842, 228}, {532, 300}, {83, 542},  {278, 458}, {465, 182}, {788, 720}, {280, 274}, {355, 197},
    {168, 196}, {405, 673}, {387, 365}, {927, 680}, {514, 492}, {479, 390}, {699, 241}, {901, 344},
    {848, 472}, {978, 450}, {993, 252}, {599, 673}, {433, 560}, {52, 220},  {181, 666}, {257, 670},
    {101, 671}, {728, 550}, {619, 335}, {788, 368}, {575, 216}, {174, 377}, {212, 547},
};
constexpr ff::Vec2 kToyAttic[] = {
    {728, 180}, {681, 599}, {284, 590}, {86, 542},  {791, 586}, {829, 175}, {377, 310}, {984, 696},
    {255, 419}, {483, 728}, {752, 708}, {991, 475}, {926, 560}, {443, 197}, {853, 463}, {738, 278},
    {65, 187},  {971, 277}, {439, 617}, {644, 715}, {624, 280}, {277, 708}, {864, 331},
};
// Levels 1, 2, 3.
constexpr std::span<const ff::Vec2> kRooms[] = {kLivingRoom, kKitchen, kToyAttic};
// init indexes kRooms with level - 1 after checking only against kLevels, so the two have to
// agree.
static_assert(std::size(kRooms) == HiddenObject::kLevels);

constexpr ff::Vec2 kSlotPositions[HiddenObject::kPanelSlots] = {
    {79, 60}, {219, 60}, {359, 60}, {499, 60}, {639, 60}, {779, 60}, {919, 60},
};
constexpr float kPanelY = 65;

constexpr int kOverlayZ = 1000;
constexpr int kHintZ = 100;
constexpr int kSparkleZ = 15;

constexpr double kFirstHint = 4.0;
constexpr double kNextHint = 10.0;
constexpr double kCompletionWait = 1.0;

constexpr const char* kRoomPicture = "chrm_HOItem%d_Bg1.png";
constexpr const char* kIconPicture = "chrm_HOPnl%d_Item%d.png";
constexpr const char* kObjectPicture = "chrm_HOPnl%d_ItemUse%d.png";

}  // namespace

HiddenObject::HiddenObject() : GameBase(gameRow(Route::HiddenObject)) {}

bool HiddenObject::init() {
  // An out-of-range choice is corrected in the global itself, so whoever reads it later sees the
  // level really played.
  if (whichHiddenObject < 1 || whichHiddenObject > kLevels) {
    whichHiddenObject = 1;
  }
  const int level = whichHiddenObject;
  const std::span<const ff::Vec2> positions = kRooms[level - 1];
  itemCount = static_cast<int>(positions.size());
  how_open = 1;

  buildOverlay(kOverlayZ);
  buildHands(kHintZ);

  room = addChild(ff::Sprite::create(pictureName(kRoomPicture, level)));
  room->setPosition(winCentre());

  bottomPanel = addChild(ff::Sprite::create("chrm_DownPanel.png"));
  bottomPanel->setPosition(winSize().width / 2, DesignY(kPanelY));
  bottomPanel->setScale(DesignX(1), 0);

  for (int object = 1; object <= itemCount; ++object) {
    const ff::Vec2 at = positions[object - 1];
    ff::Sprite* item = addChild(ff::Sprite::create(pictureName(kObjectPicture, level, object)));
    item->setPosition(designPoint(at));
    item->setScale(designScaleUniform());
    item->setTag(kNotWanted);
    roomObjects[object] = item;
  }
  // Icons are made for all objects, since the draw has not chosen yet; those left out stay parked
  // at scale 0.
  for (int object = 1; object <= itemCount; ++object) {
    ff::Sprite* icon = addChild(ff::Sprite::create(pictureName(kIconPicture, level, object)));
    icon->setPosition(kParking);
    icon->setScale(0);
    icon->setTag(kNotWanted);
    panelIcons[object] = icon;
  }

  generate_random();

  findSparkle = addChild(ff::ParticleEmitter::create("ParticleChristmas.plist"), kSparkleZ);
  findSparkle->setPosition(kParking);
  const ff::Vec2 k = designScale();
  findSparkle->setScale(k.x, k.y);
  findSparkle->stop();

  scheduleOnce([this] { call_Hint(); }, kFirstHint, "call_Hint");
  standardTail({.squeeze = squeezed()});
  return true;
}

// Every draw comes from the engine's shared random: each game a new order,
// and under a fixed seed the same order again.
void HiddenObject::generate_random() {
  std::vector<int> shuffled;
  for (int object = 1; object <= itemCount; ++object) shuffled.push_back(object);
  // Fisher-Yates from the front: place p swaps with one picked among the places from p on, so no
  // number is lost or doubled. With 24 objects, p = 0 picks from 24 and p = 22 from the last 2; a
  // lone last place needs no draw.
  for (size_t p = 0; p + 1 < shuffled.size(); ++p) {
    const int i = myrandom(static_cast<int>(shuffled.size() - p));
    if (i != 0) std::swap(shuffled[p], shuffled[p + static_cast<size_t>(i)]);
  }
  for (int entry = 1; entry <= kItemsToFind; ++entry) {
    wanted[entry] = shuffled[static_cast<size_t>(entry - 1)];
    ff::log("random_no " + std::to_string(wanted[entry]));
  }
  for (int entry = 1; entry <= kPanelSlots; ++entry) {
    roomObjects[wanted[entry]]->setTag(kWanted);
    panelIcons[wanted[entry]]->setTag(kWanted);
    ff::log("Panel Object " + std::to_string(entry) + " of Random " +
            std::to_string(wanted[entry]));
  }
  setPanelItem();
}

int HiddenObject::myrandom(int n) {
  return ff::randomInt(0, n - 1);
}

void HiddenObject::setPanelItem() {
  playEffect("Panel Entry.mp3");
  bottomPanel->runAction(ff::easeBackOut(ff::scaleTo(0.5, DesignX(1), DesignY(1))));
  for (int entry = 1; entry <= kPanelSlots; ++entry) {
    ff::Sprite* icon = panelIcons[wanted[entry]];
    const ff::Vec2 slot = kSlotPositions[entry - 1];
    icon->setPosition(designPoint(slot));
    // Staggered entrance: the first icon waits 0.2 s and is full size at 0.5 s, just as the panel
    // finishes unfolding; the seventh waits 1.4 s and is done at 1.7 s.
    icon->runAction(ff::sequence(ff::delay(entry * 0.2), ff::scaleTo(0.3, DesignX(1), DesignY(1))));
  }
}

// nextWanted starts at 7, so the first find brings in wanted[8] and the eighth wanted[15]. From
// the ninth find on nothing is left to bring in, and freed slots stay empty.
void HiddenObject::resetItemInPanel(int object) {
  const int last = nextWanted++;
  roomObjects[object]->setTag(kNotWanted);
  ff::Sprite* icon = panelIcons[object];
  icon->setTag(kNotWanted);
  // An icon found during its entrance would otherwise keep growing against the shrink below.
  icon->stopAllActions();
  const ff::Vec2 slot = icon->position();
  icon->runAction(ff::sequence(ff::scaleTo(0.2, 0), ff::delay(1.0), ff::place(kParking)));
  if (last >= kItemsToFind) return;

  const int next = wanted[last + 1];
  ff::Sprite* newcomer = panelIcons[next];
  newcomer->setPosition(slot);
  // The 0.3 s wait outlasts the old icon's 0.2 s shrink, so the two do not overlap in the slot.
  newcomer->runAction(ff::sequence(ff::delay(0.3), ff::scaleTo(0.5, 1.0f)));
  newcomer->setTag(kWanted);
  roomObjects[next]->setTag(kWanted);
}

// The ring goes to the lowest-numbered wanted object, wherever its icon is.
void HiddenObject::call_Hint() {
  for (int object = 1; object <= itemCount; ++object) {
    if (roomObjects[object]->tag() == kWanted) {
      hand(0)->Round1Indi1(roomObjects[object]->position(), 0, -1);
      return;
    }
  }
}

void HiddenObject::CompleteLevel() {
  playEffect("Panel Exit.mp3");
  bottomPanel->runAction(ff::easeBackIn(ff::scaleTo(0.3, DesignX(1), 0)));
  celebrateCompletion();
}

// Only a wanted object answers, and a tap anywhere else does nothing at
// all. While the exit popup asks its question nothing is found, not even
// beside the popup's picture at the room's edge.
void HiddenObject::onTouchUp(ff::Vec2 p) {
  if (isExitPopupVisible) return;
  if (const int object = wantedObjectAt(p)) find(object);
}

// The finger is on the topmost object whose picture shows under it (later
// numbers lie on top): that one, if it is wanted. On no object's picture at
// all, an object's transparent margin still counts, lower numbers first, so
// a ring tapped in its middle is found; a margin over another object is not.
int HiddenObject::wantedObjectAt(ff::Vec2 p) const {
  for (int object = itemCount; object >= 1; --object) {
    const ff::Sprite* item = roomObjects[object];
    // A found object that has faded to opacity 0 no longer covers what lies under it. While still
    // fading it is on top but not wanted, so a tap on its picture finds nothing.
    if (item->opacity() == 0 || !touchesPicture(item, p)) continue;
    return item->tag() == kWanted ? object : 0;
  }
  for (int object = 1; object <= itemCount; ++object) {
    const ff::Sprite* item = roomObjects[object];
    if (item->tag() == kWanted && item->boundingBox().containsPoint(p)) return object;
  }
  return 0;
}

// Expects a wanted object. resetItemInPanel clears its tag at once, so a second tap during the
// fade does not count twice.
void HiddenObject::find(int object) {
  ++foundCount;
  hand(0)->HideRound1();
  ff::Sprite* item = roomObjects[object];
  findSparkle->setPosition(item->position());
  findSparkle->start();
  playEffect("tool_particle.mp3");
  resetItemInPanel(object);
  item->runAction(ff::fadeOut(0.5));
  ff::log("cuntFindItems " + std::to_string(foundCount));

  unschedule("call_Hint");
  // Each find clears one tag and adds at most one, so after the fifteenth none is left and
  // completion is scheduled once.
  if (foundCount == kItemsToFind) {
    scheduleOnce([this] { CompleteLevel(); }, kCompletionWait, "CompleteLevel");
  } else {
    scheduleOnce([this] { call_Hint(); }, kNextHint, "call_Hint");
  }
}
