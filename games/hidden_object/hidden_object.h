// HiddenObject: the hidden-object search in one of three rooms.
//
// The room shows all its objects (24, 31 or 23); fifteen of them, drawn at
// random, are wanted. The bottom panel shows seven wanted ones at a time. A
// tap (finger lifted) on a wanted object makes it fade out with a sparkle,
// its icon leaves the panel and the next wanted one takes the freed slot; a
// ring points at a wanted object 4 s after the start and 10 s after each
// find. One second after the fifteenth find the panel folds away, stars
// fall and the overlay gives its completion signal.
//
// The three rooms are tables of object positions next to the scene; the
// level comes from whichHiddenObject (outside 1..3 it plays level 1):
//
//   whichHiddenObject = 2;
//   fadeToScene(HiddenObject::createScene(), 1.0);
//
// The layer owns every node it builds; the members, HiddenObject_Setting and
// hand_HiddenObject only name them.
#pragma once

#include "games/game_base.h"

namespace ff {
class ParticleEmitter;
class Sprite;
}  // namespace ff

class HiddenObject : public GameBase {
 public:
  static ff::RefPtr<ff::Scene> createScene() { return makeScene<HiddenObject>("HiddenObject"); }
  HiddenObject();
  bool init() override;

  void generate_random();
  int myrandom(int n);
  void setPanelItem();
  void resetItemInPanel(int object);
  void call_Hint();
  void CompleteLevel();

  static constexpr int kLevels = 3;  // the rooms, chosen by whichHiddenObject
  static constexpr int kMaxObjects = 31;
  static constexpr int kItemsToFind = 15;
  static constexpr int kPanelSlots = 7;
  // The marker kept in a room object and its panel icon.
  static constexpr int kWanted = 1001;  // wanted and shown in the panel: can be found
  static constexpr int kNotWanted = 0;

 protected:
  void onTouchUp(ff::Vec2 p) override;

 private:
  void find(int object);
  int wantedObjectAt(ff::Vec2 p) const;

 public:
  // The play state and the nodes built, held the way the game keeps them;
  // handlers, callbacks and tests read them directly. Objects count from 1.
  int itemCount = 0;
  int foundCount = 0;
  int nextWanted = kPanelSlots;  // wanted entry last brought into the panel
  ff::Sprite* room = nullptr;
  ff::Sprite* bottomPanel = nullptr;
  ff::Sprite* panelIcons[kMaxObjects + 1] = {};
  ff::Sprite* roomObjects[kMaxObjects + 1] = {};
  int wanted[kItemsToFind + 1] = {};  // entries 1..15: object numbers
  ff::ParticleEmitter* findSparkle = nullptr;
};
