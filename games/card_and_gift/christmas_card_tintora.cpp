#include "games/card_and_gift/christmas_card_tintora.h"

#include <cmath>
#include <string>

#include "app/game_state.h"
#include "app/picture_name.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/platform/random.h"
#include "engine/render/png_saver.h"
#include "overlay/hand_indication.h"

namespace {

constexpr int kOverlayZ = 110;
constexpr int kHandZ = 20;
constexpr int kOutlineZ = -1;  // under the background: only the clip shows it
constexpr int kCloseZ = 2;
constexpr int kMaskedResultZ = -5;
constexpr int kMaskedCopyZ = 5;

constexpr ff::Vec2 kCentre{512, 384};  // raw: the outline, the canvases, the cut-out
constexpr ff::Vec2 kCloseAt{922, 701};
constexpr ff::Vec2 kClipAt{24, 9};
constexpr ff::Vec2 kSwipeFrom{222, 328}, kSwipeTo{850, 328};
constexpr float kSwipeScale = 0.7f;
constexpr int kScreenW = 1024, kScreenH = 768;

constexpr const char* kBackground = "Christmas_CV_bg.png";
constexpr const char* kClosePicture = "Christmas_SDV_Close.png";
constexpr const char* kDot = "dummy_dot.png";
constexpr const char* kCutOutFile = "ScreenSort1.png";
constexpr const char* kCardFile = "ScreenShot2.png";

// The brush's dots add up like paint: premultiplied "over".
constexpr ff::BlendFunc kDotBlend{ff::blend::kOne, ff::blend::kOneMinusSrcAlpha};
// The mask replaces whatever is below; the picture then keeps only what
// lies on the mask, with the mask's alpha.
constexpr ff::BlendFunc kMaskBlend{ff::blend::kOne, ff::blend::kZero};
constexpr ff::BlendFunc kPictureBlend{ff::blend::kDstAlpha, ff::blend::kZero};

constexpr const char* kColouringPicture = "Christmas_CV_%d_5.png";

// One channel of the brush: 5..250, so no colour is quite black or white.
uint8_t brushChannel() {
  return static_cast<uint8_t>(ff::sysArc4random() % 246 + 5);
}

// A sprite that shows a canvas upright (canvases store the bottom row first).
ff::RefPtr<ff::Sprite> uprightSprite(const ff::RenderTexture& canvas) {
  ff::RefPtr<ff::Sprite> sprite = ff::Sprite::createWithTexture(canvas.texture());
  sprite->setFlippedY(true);
  return sprite;
}

// A whole screen's canvas with `node` drawn into it.
ff::RefPtr<ff::RenderTexture> screenOf(ff::Node& node) {
  ff::RefPtr<ff::RenderTexture> screen = ff::RenderTexture::create(kScreenW, kScreenH);
  screen->setPosition(kCentre);
  screen->beginWithClear({0, 0, 0, 0});
  screen->drawNode(node);
  screen->end();
  return screen;
}

}  // namespace

Christmas_Card_Tintora::Christmas_Card_Tintora() : GameBase(gameRow(Route::CardColouring)) {}

bool Christmas_Card_Tintora::init() {
  visit_ = takeColouringVisit();
  buildOverlay(kOverlayZ);
  buildHands(kHandZ);
  hand(0)->OneWayMove(designPoint(kSwipeFrom), designPoint(kSwipeTo), 0, 0, kSwipeScale, -1);
  brushColour = {brushChannel(), brushChannel(), brushChannel()};

  background = placeDesign(addChild(ff::Sprite::create(kBackground)), kCentre.x, kCentre.y);
  outline = addChild(ff::Sprite::create(pictureName(kColouringPicture, Maintain_Image)), kOutlineZ);
  outline->setPosition(kCentre);
  closeButton =
      placeDesign(addChild(ff::Sprite::create(kClosePicture), kCloseZ), kCloseAt.x, kCloseAt.y);

  clip = addChild(ff::ClippingNode::create(outline));
  clip->setPosition(designPoint(kClipAt));
  clip->setAlphaThreshold(kAlphaThreshold);
  canvas = clip->addChild(ff::RenderTexture::create(kScreenW, kScreenH));
  canvas->setPosition(kCentre);
  // The canvas starts out as the uncoloured picture, where the stencil is.
  canvas->begin();
  canvas->drawNode(*outline);
  canvas->end();

  standardTail({.bannerSqueeze = false});
  return true;
}

void Christmas_Card_Tintora::onTouchDown(ff::Vec2 p) {
  strokePoint = p;
  if (hits(closeButton, p) && closeButton->numberOfRunningActions() == 0) {
    close();
  }
}

void Christmas_Card_Tintora::onTouchMove(ff::Vec2 p) {
  hand(0)->HideHand();
  previousStrokePoint = strokePoint;
  strokePoint = p;
  paintStroke(previousStrokePoint, strokePoint);
}

// One dot per unit of the finger's way, from where it is now back towards
// where it was (the last move stamped that point). Dots land on the canvas
// where the finger is, whatever the clip's offset.
void Christmas_Card_Tintora::paintStroke(ff::Vec2 from, ff::Vec2 to) {
  canvas->begin();
  const float d = std::hypot(to.x - from.x, to.y - from.y);
  if (d > 1) {
    // The last segment's dots are stamped again at their new places: a
    // finger move makes new sprites only when it is longer than the last.
    dots.resize(static_cast<size_t>(d));
    const ff::Vec2 here = canvas->convertToNodeSpace(convertToWorldSpace(to));
    const ff::Vec2 back = canvas->convertToNodeSpace(convertToWorldSpace(from)) - here;
    for (size_t i = 0; i < dots.size(); ++i) {
      if (!dots[i]) {
        dots[i] = ff::Sprite::create(kDot);
        dots[i]->setBlendFunc(kDotBlend);
        dots[i]->setColor(brushColour);
      }
      dots[i]->setPosition(here + back * (static_cast<float>(i) / d));
      canvas->drawNode(*dots[i]);
    }
  }
  canvas->end();
}

void Christmas_Card_Tintora::close() {
  hand(0)->HideHand();
  Tap_Sound();
  Jelly_effect(closeButton, 0, 1);

  ff::RefPtr<ff::RenderTexture> capture = screenOf(*this);

  ff::RefPtr<ff::Sprite> mask = ff::Sprite::create(pictureName(kColouringPicture, Maintain_Image));
  mask->setPosition(kCentre);
  capturePicture = uprightSprite(*capture);
  capturePicture->setPosition(kCentre);
  // The cut-out follows the outline exactly where the clip shows it.
  const ff::Vec2 shown = clip->position();
  maskedResult = addChild(
      maskedSpriteWithSprite(capturePicture.get(), mask.get(), shown.x, -shown.y), kMaskedResultZ);
  maskedResult->setPosition(kCentre);
  ff::Director::shared().popScene();
}

ff::RefPtr<ff::Sprite> Christmas_Card_Tintora::maskedSpriteWithSprite(ff::Sprite* picture,
                                                                      ff::Sprite* mask, float dx,
                                                                      float dy) {
  const ff::Vec2 pictureAt = picture->position(), maskAt = mask->position();
  const ff::Size ps = picture->contentSize(), ms = mask->contentSize();
  picture->setPosition(ps.width / 2 - maskAt.x + ms.width / 2 - dx,
                       ps.height / 2 - maskAt.y + ms.height / 2 + dy);
  mask->setPosition(ms.width / 2, ms.height / 2);

  ff::RefPtr<ff::RenderTexture> cut =
      ff::RenderTexture::create(static_cast<int>(ms.width), static_cast<int>(ms.height));
  // The mask is drawn aliased; its picture is the card's too, so the
  // filter goes back once the cut-out is drawn.
  ff::Texture* maskPicture = mask->texture();
  const ff::TextureFilter filter = maskPicture ? maskPicture->filter() : ff::TextureFilter::Linear;
  if (maskPicture) maskPicture->setFilter(ff::TextureFilter::Nearest);
  mask->setBlendFunc(kMaskBlend);
  picture->setBlendFunc(kPictureBlend);
  cut->beginWithClear({0, 0, 0, 0});
  cut->drawNode(*mask);
  cut->drawNode(*picture);
  cut->end();
  if (maskPicture) maskPicture->setFilter(filter);

  ff::RefPtr<ff::Sprite> result = uprightSprite(*cut);
  picture->setPosition(pictureAt);
  mask->setPosition(maskAt);
  result->setPosition(maskAt);
  const std::string dir = ff::files().writablePath();
  ff::Image cutOut = cut->newImage();

  maskedCopy = addChild(uprightSprite(*cut), kMaskedCopyZ);
  maskedCopy->setPosition(kCentre);
  ff::RefPtr<ff::RenderTexture> screen = screenOf(*maskedCopy);

  // The card takes this visit's picture from memory; the file and the
  // picture cache get the same one, so nothing shows an earlier colouring
  // even while (or if) the file cannot be written.
  const std::string cardFile = dir + kCardFile;
  ff::Image shot = screen->newImage();
  visit_->picture = ff::Texture::fromPremultiplied(shot, cardFile);
  ff::TextureCache::shared().put(cardFile, visit_->picture);
  // The two files are replaced together: never a new cut-out beside an old card.
  std::vector<ff::PngFile> pair;
  pair.push_back({dir + kCutOutFile, std::move(cutOut)});
  pair.push_back({cardFile, std::move(shot)});
  ff::savePngsInBackground(std::move(pair));
  return result;
}
