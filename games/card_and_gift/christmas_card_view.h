// Christmas_CardView: making a greeting card from layered pictures.
//
// A bottom panel of six tools opens, one at a time, a side panel of item
// thumbnails (two pages). Tools 1..4 swap the card's envelope, card, border
// and pattern; tool 5 chooses the picture to colour (`Maintain_Image`), and a
// tap on that picture on the card pushes the colouring scene, whose result
// comes back onto the card; tool 6 drops stickers that the child drags,
// enlarges (+), shrinks (-) and deletes. Once every tool has been used (the
// fifth only after a colouring visit) the card is finished and the overlay
// invites the child back.
//
//   ff::Director::shared().replaceScene(sceneFor(Route::Card));
//
// Stickers are children of the layer found by tag (1 and up, the highest the
// sticker touched or made last); no other child carries a positive tag.
#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "games/card_and_gift/colouring_visit.h"
#include "games/game_base.h"

class Christmas_CardView : public GameBase {
 public:
  static ff::RefPtr<ff::Scene> createScene() {
    return makeScene<Christmas_CardView>("Christmas_CardView");
  }
  Christmas_CardView();
  bool init() override;

  void Main_panel_entry(float delay);  // the tool panel up, the item panel down
  void Main_panel_exit(float delay);   // the other way round
  void Common_Call();                  // lays out the item panel for the current tool
  void Next_Prev_Method(ff::Vec2 first, int count, float spacing, float scale);
  void Sticker_Generate();
  void Level_complete();

  static constexpr int kTools = 6;
  static constexpr int kLayers = 5;
  static constexpr int kSlots = 12;
  static constexpr int kColouringTool = 5;
  static constexpr int kPictures = 10;  // to colour, chosen by Maintain_Image
  static constexpr int kStickerTool = 6;
  // Markers kept in the nodes: the page arrows' opacities, and the edit
  // buttons' (active, dimmed at a size limit, gone after a delete).
  static constexpr uint8_t kArrowActive = 255;
  static constexpr uint8_t kArrowInactive = 150;
  static constexpr uint8_t kEditActive = 255;
  static constexpr uint8_t kEditDimmed = 150;
  static constexpr uint8_t kEditGone = 0;

 protected:
  void onTouchDown(ff::Vec2 p) override;
  void onTouchMove(ff::Vec2 p) override;
  void onTouchUp(ff::Vec2 p) override;
  void onTouchCancel(ff::Vec2 p) override;

 private:
  void chooseTool(int k);
  bool itemPanelTap(ff::Vec2 inItems);
  void chooseItem(int s);
  void stillSlots();
  void selectSticker(ff::Vec2 p);
  void editSticker(ff::Vec2 p);
  bool letGoOfSticker();
  void openColouring();
  void showColouringHint();
  void rearmColouringHint();
  void showColouringResult();
  ff::Sprite* sticker(int tag) const;
  ff::Rect stickerRoom(const ff::Sprite* s) const;
  void keepOnCard(ff::Sprite* s, ff::Vec2 at);
  void wiggle(ff::Sprite* slot);

  ff::RefPtr<ColouringVisit> visit_;  // the latest trip to the colouring scene
  ff::Vec2 dragFrom_;                 // the finger's last point while a sticker is dragged
  bool pictureTapped_ = false;        // the way to the colouring is found: no more hints

 public:
  // The play state and the nodes built, held the way the game keeps them;
  // handlers, callbacks and tests read them directly. Arrays are indexed
  // from 1, as the game numbers tools, layers and slots.
  ff::Sprite* mainPanelBackground = nullptr;
  ff::Sprite* toolButtons[kTools + 1] = {};
  ff::Sprite* cardLayers[kLayers + 1] = {};
  ff::Sprite* itemPanelBackground = nullptr;
  ff::Sprite* itemSlots[kSlots + 1] = {};
  ff::Sprite* backToTools = nullptr;
  ff::Sprite* nextArrow = nullptr;
  ff::Sprite* previousArrow = nullptr;
  ff::Sprite* plusButton = nullptr;
  ff::Sprite* minusButton = nullptr;
  ff::Sprite* colouringTapTarget = nullptr;  // the first picture, under card layer 5
  ff::Sprite* deleteButton = nullptr;
  ff::Sprite* cardBackground = nullptr;  // its running delay is the cooldown
  ff::Layer* mainPanel = nullptr;
  ff::Layer* itemPanel = nullptr;

  int currentCategory = 0;  // 1..6, 0 before the first tool
  int selectedItem[kTools + 1] = {0, 1, 1, 1, 1, 1, 0};
  int stickerTagCounter = 0;
  int draggedStickerTag = 0;
  int stickerZCounter = 5;
  bool categoryDone[kTools + 1] = {};
  bool cardFinished = false;
};
