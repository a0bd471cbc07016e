// Christmas_Card_Tintora: colouring the card's picture with a finger.
//
// The card pushes this scene over itself when the child taps the card's
// picture (`Maintain_Image` says which). The child paints in one random
// colour per visit; the paint only sticks inside the picture's outline. The
// close button cuts the painting out along the outline, hands it to the card
// (games/card_and_gift/colouring_visit.h), saves it as "ScreenSort1.png" and
// "ScreenShot2.png" in the writable directory and pops back to the card. The
// back key does nothing here; a hint hand swipes across the card until the
// first stroke.
//
//   ff::Director::shared().pushScene(sceneFor(Route::CardColouring));
#pragma once

#include <vector>

#include "engine/scene/clipping_node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "games/card_and_gift/colouring_visit.h"
#include "games/game_base.h"

class Christmas_Card_Tintora : public GameBase {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<Christmas_Card_Tintora>("Christmas_Card_Tintora");
  }
  Christmas_Card_Tintora();
  bool init() override;

  // `picture` (a capture of the whole scene) cut to the shape of `mask`,
  // the scene's point mask position + (dx, -dy) on the mask's centre; saves
  // the cut-out as "ScreenSort1.png" and, centred on a whole screen, as
  // "ScreenShot2.png", which also goes to the card.
  ff::RefPtr<ff::Sprite> maskedSpriteWithSprite(ff::Sprite* picture, ff::Sprite* mask, float dx,
                                                float dy);

  static constexpr float kAlphaThreshold = 0.2f;

 protected:
  void onTouchDown(ff::Vec2 p) override;
  void onTouchMove(ff::Vec2 p) override;

 private:
  void paintStroke(ff::Vec2 from, ff::Vec2 to);
  void close();

  ff::RefPtr<ColouringVisit> visit_;

 public:
  // The scene as the game keeps it; handlers and tests read it directly.
  ff::Sprite* outline = nullptr;  // the picture to colour, also the clip's stencil
  ff::Sprite* closeButton = nullptr;
  ff::Sprite* background = nullptr;
  ff::Sprite* maskedResult = nullptr;  // the cut-out, made on close
  ff::RefPtr<ff::Sprite> capturePicture;
  ff::Sprite* maskedCopy = nullptr;  // the cut-out shown over the scene until it pops
  ff::ClippingNode* clip = nullptr;
  ff::RenderTexture* canvas = nullptr;
  ff::Vec2 strokePoint, previousStrokePoint;
  std::vector<ff::RefPtr<ff::Sprite>> dots;  // stamped for the last stroke segment
  ff::Color3B brushColour;
};
