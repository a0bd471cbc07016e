#include "games/card_and_gift/christmas_gift_view.h"

#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/picture_name.h"
#include "app/visible_pick.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "overlay/hand_indication.h"
#include "overlay/setting_panel.h"

namespace {

constexpr int kOverlayZ = 1100;
constexpr int kHandZ = 20;
constexpr int kShineZ = 5;
// Gifts rest at 9 to 16, so a dragged one at 20 is above the whole pile, and a higher number lies
// on top of a lower one.
constexpr int kPileZ = 8;  // small gift k rests at kPileZ + k
constexpr int kDraggedZ = 20;
constexpr int kToyZ = 20;
constexpr int kSparkleZ = 20;
constexpr int kBoxBackZ = -2;
constexpr int kBoxTopZ = -1;
constexpr int kRaysZ = -1;

// Where each small gift rests in the pile (design points) and how big it is.
// The pile stands far enough from the left edge that every gift's picture
// is whole on the screen.
struct GiftHome {
  float x, y;
  float scale;
  bool onItsSide;  // tips over after landing, and again when it goes home
};
constexpr GiftHome kHomes[Christmas_GiftView::kGifts + 1] = {
    {},
    {137, 264, 0.5f, false},
    {280, 253, 0.45f, false},
    {110, 174, 0.4f, false},
    {231, 175, 0.35f, false},
    {331, 164, 0.3f, false},
    {110, 81, 0.3f, true},
    {317, 81, 0.3f, true},
    {207, 88, 0.3f, false},
};
constexpr float kSideways = 90;
constexpr float kEntryOffset = 200;  // the gifts start this far left of the screen and below home
constexpr float kEntryJump = 200;

constexpr const char* kRoomFront = "Christmas_GV_Bg_up.png";
constexpr const char* kRoomBack = "Christmas_GV_Bg_Back.png";
constexpr ff::Vec2 kRoomBackAt{221, 669};
constexpr const char* kSnowPlist = "SnowBack.plist";
constexpr ff::Vec2 kSnowAt{2, 765};
constexpr const char* kShinePlist = "Gift_particle_shine.plist";
constexpr ff::Vec2 kShineAt{926, 369};
constexpr const char* kGiftPicture = "Christmas_GV_Gift_%d_%d.png";  // picture, piece
constexpr int kClosedPiece = 1;
constexpr int kOpeningPieces[] = {2, 3, 4};
constexpr int kBackPiece = 5;
constexpr int kTopPiece = 6;
constexpr const char* kToyPicture = "Christmas_GV_Gift_Toy_%d.png";
constexpr const char* kRaysPicture = "Christmas_GV_Rays.png";
constexpr const char* kSparkleJson = "Christmas_Gift_Particle.json";
constexpr const char* kSparkleAtlas = "Christmas_Gift_Particle.atlas";
constexpr const char* kSparkleAnimation = "Animation";

// The big box stands on the rug, bottom centre at this design point; its
// back and lid are placed in the box picture's own space.
constexpr ff::Vec2 kBoxAt{555, 96};
constexpr ff::Vec2 kBoxBackAt{268, 206};
constexpr ff::Vec2 kBoxTopAt{272, 190};
constexpr ff::Vec2 kToyAt{585, 342};               // screen points, not mapped
constexpr ff::Vec2 kSparkleAt{-25, -950};          // the skeleton bursts around its own (580, 1280)
constexpr ff::Rect kDropZone{500, 174, 100, 130};  // screen points, not mapped: the rug
constexpr float kDropProbe = 50;  // a square this big, from the gift's centre, must touch the zone
constexpr ff::Vec2 kFingerToGift{0, 50};  // a dragged gift rides above the finger
constexpr ff::Vec2 kHintTo{500, 174};     // screen points, not mapped
constexpr ff::Vec2 kTapHintFrom{551, 470};
constexpr ff::Vec2 kTapHintTo{551, 480};

constexpr const char* kPutSound = "Put Sound.mp3";
constexpr const char* kSlideSound = "entry_Sound.mp3";
constexpr const char* kPopSound = "close_popup.mp3";
constexpr const char* kSparkleSound = "Sparkle-sound-effect.mp3";

constexpr int kBoxesToComplete = 5;
constexpr double kFramePause = 0.2;
constexpr double kBurstDelay = 1.5;
// The three opening pictures take 3 x 0.2 = 0.6 seconds, so the lid starts to move when the last
// one has had its time.
constexpr double kLidWait = 0.6;
constexpr ff::Vec2 kLidSlide{800, 0};   // off to the right, past the tree
constexpr ff::Vec2 kBoxSlide{1500, 0};  // off the screen for good
constexpr double kToyShown = 2.0;
constexpr int kTapHintRotation = 180;  // the hand points down at the box

}  // namespace

Christmas_GiftView::Christmas_GiftView() : GameBase(gameRow(Route::Gift)) {}

bool Christmas_GiftView::init() {
  const ff::Vec2 k = designScale();
  buildOverlay(kOverlayZ);
  buildHands(kHandZ);

  roomBack = placeDesign(addChild(ff::Sprite::create(kRoomBack)), kRoomBackAt.x, kRoomBackAt.y);
  snow = addChild(ff::ParticleEmitter::create(kSnowPlist));
  snow->setPosition(designPoint(kSnowAt));
  snow->setScale(designScaleUniform());
  roomFront = addChild(ff::Sprite::create(kRoomFront));
  roomFront->setPosition(winCentre());
  roomFront->setScale(k.x, k.y);
  shine = addChild(ff::ParticleEmitter::create(kShinePlist), kShineZ);
  shine->setPosition(designPoint(kShineAt));
  shine->setScale(designScaleUniform());
  shine->start();

  for (int g = 1; g <= kGifts; ++g) {
    homes[g] = {DesignX(kHomes[g].x), DesignY(kHomes[g].y)};
    gifts[g] = addChild(ff::Sprite::create(pictureName(kGiftPicture, pictureOf(g), kClosedPiece)),
                        kPileZ + g);
    gifts[g]->setPosition(-kEntryOffset, homes[g].y - kEntryOffset);
    const ff::Vec2 s = designScale(kHomes[g].scale);
    gifts[g]->setScale(s.x, s.y);
    Gift_Entry_Effect(gifts[g], g);
  }
  hand(0)->OneWayMove(homes[1], kHintTo, 0, 3.0f, 0.5f, -1);

  for (int g = 1; g <= kGifts; ++g) {
    const int picture = pictureOf(g);
    boxBodies[g] = addChild(ff::Sprite::create(pictureName(kGiftPicture, picture, kClosedPiece)));
    boxBodies[g]->setAnchorPoint({0.5f, 0});
    boxBodies[g]->setPosition(designPoint(kBoxAt));
    boxBodies[g]->setScale(k.x, 0);
    boxBodies[g]->setVisible(false);
    boxBacks[g] = placeDesign(
        boxBodies[g]->addChild(ff::Sprite::create(pictureName(kGiftPicture, picture, kBackPiece)),
                               kBoxBackZ),
        kBoxBackAt.x, kBoxBackAt.y);
    boxTops[g] = placeDesign(
        boxBodies[g]->addChild(ff::Sprite::create(pictureName(kGiftPicture, picture, kTopPiece)),
                               kBoxTopZ),
        kBoxTopAt.x, kBoxTopAt.y);
  }

  toy = addChild(ff::Sprite::create(pictureName(kToyPicture, 1)), kToyZ);
  toy->setPosition(kToyAt);
  toy->setScale(0);
  rays = toy->addChild(ff::Sprite::create(kRaysPicture), kRaysZ);
  rays->setPosition(toy->contentSize().width / 2, toy->contentSize().height / 2);
  rays->runAction(ff::repeatForever(ff::rotateBy(1.0, 360)));

  sparkle =
      addChild(ff::SkeletonAnimation::createWithFile(kSparkleJson, kSparkleAtlas, 1), kSparkleZ);
  sparkle->setPosition(designPoint(kSparkleAt));
  sparkle->setVisible(false);

  standardTail({});
  return true;
}

// The gift waits its turn, jumps home and then wobbles. Gift 6 waits 0.3 x 6 = 1.8 seconds, lands
// at 2.3 and, as it lies on its side, tips over from 2.8 to 2.95. Until its actions have ended
// `onTouchDown` will not pick it up.
void Christmas_GiftView::Gift_Entry_Effect(ff::Sprite* gift, int k) {
  gift->runAction(ff::sequence(
      ff::delay(0.3 * k), ff::easeBounceInOut(ff::jumpTo(0.5, homes[k], kEntryJump, 1)),
      ff::call([gift, k] {
        playEffect(kPutSound);
        Jelly_effect(gift, 0, 1);
        if (kHomes[k].onItsSide) {
          gift->runAction(
              ff::sequence(ff::delay(0.5), ff::easeIn(ff::rotateTo(0.15, kSideways), 0.15f)));
        }
      })));
}

void Christmas_GiftView::Level_complete() {
  // The test is for equality, so the sixth to eighth boxes do not repeat the celebration;
  // `clearBox` raises the count by one before it calls this.
  if (openedCount != kBoxesToComplete) return;
  hand(0)->Particle(winCentre(), 0, true);
  overlay()->OpenSetting_Pannal();
}

// The node returns to the scale found at the call, so it has to be at rest: a call in the middle
// of another scaling would leave it at the wrong size. `pickUp` gets an idle gift, and `openBox`
// resets the box first.
void Christmas_GiftView::Scale_effect(ff::Node* node) {
  const float sx = node->scaleX(), sy = node->scaleY();
  node->runAction(ff::sequence(ff::scaleTo(0.3, sx + 0.1f, sy + 0.1f), ff::scaleTo(0.3, sx, sy)));
}

void Christmas_GiftView::onTouchDown(ff::Vec2 p) {
  if (toy->numberOfRunningActions() > 0) return;

  // The pile is drawn gift 8 on top: the finger is on the topmost gift whose
  // picture shows under it, not one whose transparent margin reaches there.
  // That gift is lifted if it may be; a busy one (still jumping in or
  // pulsing) keeps the gifts beneath it from being lifted instead.
  for (int g = kGifts; g >= 1; --g) {
    ff::Sprite* gift = gifts[g];
    if (!gift->isVisible() || !touchesPicture(gift, p)) continue;
    const bool qualifies = gift->numberOfRunningActions() == 0 && gift->opacity() == kAvailable;
    if (qualifies && !giftInBox && draggedGift == 0) pickUp(g);
    break;
  }

  if (selectedGift != 0) {
    ff::Sprite* body = boxBodies[selectedGift];
    if (body->boundingBox().containsPoint(p) && body->isVisible() &&
        body->opacity() == kAvailable) {
      openBox();
    }
  }
}

void Christmas_GiftView::pickUp(int k) {
  Tap_Sound();
  hand(0)->HideHand();
  // Gifts that lie on their side are carried upright; `goHome` lays them down again.
  gifts[k]->setRotation(0);
  draggedGift = selectedGift = k;
  Scale_effect(gifts[k]);
  gifts[k]->setLocalZOrder(kDraggedZ);
  overlay()->Hide_Panal();
}

void Christmas_GiftView::onTouchMove(ff::Vec2 p) {
  if (draggedGift == 0 || !gifts[draggedGift]->isVisible()) return;
  ff::Sprite* gift = gifts[draggedGift];
  gift->setPosition(p + kFingerToGift);
  const ff::Rect box = gift->boundingBox();
  // The probe starts at the gift's centre and reaches 50 to the right and up. A centre at (470,
  // 150) gives 470 to 520 by 150 to 200, which overlaps the zone of 500 to 600 by 174 to 304, so
  // the gift drops; from a centre at (440, 150) it ends at 490 and misses.
  const ff::Rect probe{box.midX(), box.midY(), kDropProbe, kDropProbe};
  if (probe.intersectsRect(kDropZone)) dropInBox(draggedGift);
}

// Runs while the finger is still down. Clearing `draggedGift` ends the drag for the rest of that
// touch: `onTouchMove` returns early and `onTouchUp` finds nothing to send home.
void Christmas_GiftView::dropInBox(int k) {
  playEffect(kPutSound);
  gifts[k]->setVisible(false);
  ff::Sprite* body = boxBodies[k];
  body->setVisible(true);
  hand(0)->TowWayMove(designPoint(kTapHintFrom), designPoint(kTapHintTo), kTapHintRotation, 0.3f,
                      0.5f, -1);
  const ff::Vec2 s = designScale();
  body->runAction(ff::sequence(ff::scaleTo(0.3, s.x, s.y), ff::call([this] {
                                 for (int g = 1; g <= kGifts; ++g) {
                                   Jelly_effect(boxBodies[g], 0, 2);
                                   // This marker comes once the box has grown, and is skipped if
                                   // an early tap stops that action, so `giftInBox`, set at once
                                   // below, is what keeps the other gifts in the pile.
                                   gifts[g]->setOpacity(kWaiting);
                                 }
                               })));
  draggedGift = 0;
  giftInBox = true;
  overlay()->Show_Panal();
}

void Christmas_GiftView::onTouchUp(ff::Vec2) {
  overlay()->Show_Panal();
  if (draggedGift != 0) goHome();
}

// A finger taken away (a popup opening over the drag) lets go as a lift would.
void Christmas_GiftView::onTouchCancel(ff::Vec2 p) {
  onTouchUp(p);
}

// A gift let go outside the rug jumps straight back into the pile.
void Christmas_GiftView::goHome() {
  gifts[draggedGift]->setPosition(homes[draggedGift]);
  for (int g = 1; g <= kGifts; ++g) {
    if (kHomes[g].onItsSide) gifts[g]->setRotation(kSideways);
    gifts[g]->setLocalZOrder(kPileZ + g);
  }
  draggedGift = 0;
}

void Christmas_GiftView::openBox() {
  const int picture = pictureOf(selectedGift);
  ff::Sprite* body = boxBodies[selectedGift];
  Tap_Sound();
  hand(0)->HideHand();
  sparkle->setVisible(true);

  body->setOpacity(kOpened);
  // A box tapped while it is still growing or wobbling opens at its full size.
  body->stopAllActions();
  const ff::Vec2 s = designScale();
  body->setScale(s.x, s.y);
  Scale_effect(body);

  std::vector<std::string> frames;
  for (int piece : kOpeningPieces) frames.push_back(pictureName(kGiftPicture, picture, piece));
  burst(body->position(), kBurstDelay);
  sparkle->clearTracks();
  sparkle->setAnimation(0, kSparkleAnimation, false);
  body->runAction(ff::animate(std::move(frames), kFramePause));
  // The chain hangs on the lid: it waits 0.6 seconds and slides for 0.4, so the toy appears one
  // second after the tap.
  boxTops[selectedGift]->runAction(
      ff::sequence(ff::delay(kLidWait), ff::call([] { playEffect(kSlideSound); }),
                   ff::easeBackIn(ff::moveBy(0.4, kLidSlide)), ff::call([this] { revealToy(); })));
}

void Christmas_GiftView::revealToy() {
  toy->setTexture(pictureName(kToyPicture, pictureOf(selectedGift)));
  // Toys may differ in size, so the rays are centred again after the texture has changed.
  rays->setPosition(toy->contentSize().width / 2, toy->contentSize().height / 2);
  appriciation();
  playEffect(kPopSound);
  const ff::Vec2 s = designScale();
  toy->runAction(ff::sequence(ff::scaleTo(0.3, s.x, s.y), ff::call([this] {
                                Jelly_effect(toy, 0, 3);
                                playEffect(kSparkleSound);
                              }),
                              ff::delay(kToyShown), ff::scaleTo(0.3, 0),
                              ff::call([this] { clearBox(); })));
}

// The box slides off to the right and the pile may be played again.
void Christmas_GiftView::clearBox() {
  boxBodies[selectedGift]->runAction(ff::moveBy(0.5, kBoxSlide));
  playEffect(kSlideSound);
  sparkle->setVisible(false);
  ++openedCount;
  Level_complete();
  giftInBox = false;
  // Gifts already dropped get the marker back too but remain invisible, so just the ones left in
  // the pile can be picked.
  for (int g = 1; g <= kGifts; ++g) gifts[g]->setOpacity(kAvailable);
}
