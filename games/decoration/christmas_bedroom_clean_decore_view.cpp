#include "games/decoration/christmas_bedroom_clean_decore_view.h"

#include "app/game_state.h"
#include "app/picture_name.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "overlay/setting_panel.h"

namespace {

using View = Christmas_BedroomCleanDecoreView;

constexpr int kOverlayZ = 110;

// The room's objects in creation order (7 down to 1): among equal z this is
// the drawing order, and the still picture, made right after them, lands
// above the z 0 objects (wall, floor, window, side corner) and below the
// raised ones (wall picture, hangings, bunting).
struct RoomObject {
  int number;
  ff::Vec2 at;  // design points
  int z;
};
constexpr RoomObject kRoom[] = {
    {7, {512, 384}, 0}, {6, {512, 394}, 0}, {5, {934, 561}, 0}, {4, {514, 746}, 2},
    {3, {511, 760}, 1}, {2, {641, 570}, 1}, {1, {945, 430}, 0},
};
constexpr ff::Vec2 kStillAt{509, 346};
constexpr int kPanelZ = 0;  // both panels, above the still picture

// Panel pieces, design points in the panel's space: high enough that the
// panels and their buttons are whole above the screen's bottom edge.
constexpr ff::Vec2 kMainPanelAt{512, 68};
constexpr float kButtonX0 = 60, kButtonStep = 150, kButtonY = 60;
constexpr ff::Vec2 kButtonIconAt{53, 55};  // inside the button
constexpr ff::Vec2 kThumbPanelAt{480, 71};
constexpr float kThumbStep = 160, kThumbY = 63;
constexpr ff::Vec2 kCloseAt{895, 136};
constexpr float kNarrow = 0.8f;  // X scale of the thumbnail panel, and on isIphon5

constexpr const char* kObjectPattern = "Christmas_BDV_Use_%d_%d.png";
constexpr const char* kThumbPattern = "Christmas_BDV_Thumb_%d_%d.png";
constexpr const char* kButtonIconPattern = "Christmas_BDV_MPI_%d.png";
constexpr const char* kStillPicture = "Christmas_BDV_Static.png";
constexpr const char* kPanelPicture = "Christmas_BDV_MainPanel.png";
constexpr const char* kButtonPicture = "Christmas_SDV_Button.png";
constexpr const char* kClosePicture = "Christmas_SDV_Close.png";

constexpr const char* kEntrySound = "entry_Sound.mp3";

constexpr double kSlide = 0.3;
constexpr float kAfterTap = 0.7f;  // a panel starts to move this long after a tap
constexpr double kPraiseQuiet = 2.5;

// Hit: the point (in the node's parent space) is in its box and the node is
// not squashing.
bool tappable(const ff::Node* node, ff::Vec2 inPanel) {
  return node->boundingBox().containsPoint(inPanel) && node->numberOfRunningActions() == 0;
}

void narrowOnIphon5(ff::Node* node) {
  if (isIphon5) node->setScaleX(kNarrow);
}

}  // namespace

Christmas_BedroomCleanDecoreView::Christmas_BedroomCleanDecoreView()
    : GameBase(gameRow(Route::BedroomDecoration)) {}

bool View::init() {
  buildOverlay(kOverlayZ);

  for (const RoomObject& object : kRoom) {
    ff::Sprite* sprite =
        addChild(ff::Sprite::create(pictureName(kObjectPattern, object.number, 1)), object.z);
    sprite->setPosition(designPoint(object.at));
    objects[object.number] = sprite;
  }
  stillPicture = addChild(ff::Sprite::create(kStillPicture));
  stillPicture->setPosition(designPoint(kStillAt));

  mainPanel = addChild(ff::Layer::create(), kPanelZ);
  mainPanel->setPosition(0, kPanelDown);
  mainPanel->addChild(ff::Sprite::create(kPanelPicture))->setPosition(designPoint(kMainPanelAt));
  for (int n = 1; n <= kObjects; ++n) {
    ff::Sprite* button = mainPanel->addChild(ff::Sprite::create(kButtonPicture));
    button->setPosition(DesignX(kButtonX0 + kButtonStep * (n - 1)), DesignY(kButtonY));
    narrowOnIphon5(button);
    button->addChild(ff::Sprite::create(pictureName(kButtonIconPattern, n)))
        ->setPosition(designPoint(kButtonIconAt));
    objectButtons[n] = button;
  }

  thumbPanel = addChild(ff::Layer::create(), kPanelZ);
  thumbPanel->setPosition(0, kPanelDown);
  ff::Sprite* thumbPicture = thumbPanel->addChild(ff::Sprite::create(kPanelPicture));
  thumbPicture->setPosition(designPoint(kThumbPanelAt));
  thumbPicture->setScaleX(kNarrow);
  for (int k = 1; k <= kLooks; ++k) {
    ff::Sprite* thumbnail =
        thumbPanel->addChild(ff::Sprite::create(pictureName(kThumbPattern, 1, k)));
    thumbnail->setPosition(DesignX(kThumbStep * k), DesignY(kThumbY));
    narrowOnIphon5(thumbnail);
    thumbnails[k] = thumbnail;
  }
  closeButton = thumbPanel->addChild(ff::Sprite::create(kClosePicture));
  closeButton->setPosition(designPoint(kCloseAt));

  for (int n = 1; n <= kObjects; ++n) object_variant[n] = 1;
  Main_panel_entry(0);
  standardTail({});
  return true;
}

void View::Main_panel_entry(float delay) {
  swapPanels(thumbPanel, mainPanel, delay);
}

void View::Main_panel_exit(float delay) {
  swapPanels(mainPanel, thumbPanel, delay);
}

// One panel goes down after `delay`; once it is down the other comes up
// with the entry sound.
void View::swapPanels(ff::Node* lower, ff::Node* raise, float delay) {
  lower->runAction(
      ff::sequence(ff::delay(delay), ff::easeBackIn(ff::moveTo(kSlide, {0, kPanelDown}))));
  raise->runAction(ff::sequence(ff::delay(delay + kSlide),
                                ff::spawn(ff::easeBackOut(ff::moveTo(kSlide, {0, 0})),
                                          ff::call([] { playEffect(kEntrySound); }))));
}

void View::resetThumbnails() {
  for (int k = 1; k <= kLooks; ++k) {
    thumbnails[k]->stopAllActions();
    thumbnails[k]->setScale(1);
    narrowOnIphon5(thumbnails[k]);
  }
}

void View::chooseObject(int n) {
  Tap_Sound();
  select_object = n;
  resetThumbnails();
  Jelly_effect(thumbnails[object_variant[n]], 0, kForever);
  Jelly_effect(objectButtons[n], 0, 1);
  Main_panel_exit(kAfterTap);
  for (int k = 1; k <= kLooks; ++k) thumbnails[k]->setTexture(pictureName(kThumbPattern, n, k));
}

void View::chooseLook(int k) {
  Tap_Sound();
  resetThumbnails();
  object_variant[select_object] = k;
  object_done[select_object] = true;
  Jelly_effect(thumbnails[k], 0, kForever);
  ff::Sprite* object = objects[select_object];
  object->setTexture(pictureName(kObjectPattern, select_object, k));
  appriciation();
  stillPicture->runAction(ff::delay(kPraiseQuiet));
  burst(object->position(), 0);
  Level_complete();
}

void View::appriciation() {
  if (stillPicture->numberOfRunningActions() > 0) return;
  SceneLayer::appriciation();
}

void View::Level_complete() {
  for (int n = 1; n <= kObjects; ++n) {
    if (!object_done[n]) return;
  }
  if (level_done) return;
  level_done = true;
  celebrateCompletion();
}

// Three tests one after the other: a hit in one does not skip the next.
void View::onTouchDown(ff::Vec2 p) {
  const ff::Vec2 world = convertToWorldSpace(p);
  const ff::Vec2 inMain = mainPanel->convertToNodeSpace(world);
  const ff::Vec2 inThumbs = thumbPanel->convertToNodeSpace(world);

  for (int n = 1; n <= kObjects; ++n) {
    if (tappable(objectButtons[n], inMain)) {
      chooseObject(n);
      break;
    }
  }
  for (int k = 1; k <= kLooks; ++k) {
    if (select_object > 0 && tappable(thumbnails[k], inThumbs)) {
      chooseLook(k);
      break;
    }
  }
  if (tappable(closeButton, inThumbs)) {
    Tap_Sound();
    Jelly_effect(closeButton, 0, 1);
    Main_panel_entry(kAfterTap);
  }
}
