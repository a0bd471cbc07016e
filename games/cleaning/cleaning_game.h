// CleaningGame: the one cleaning game both rooms are played with.
//
// The child first tidies: seven pieces of trash into the dustbin and the toys
// to their places (or into the basket), each dragged with one finger. Taps put
// the crooked things right. When everything is put away the tool tray slides
// in, and each of the five tools is rubbed over its dirt until it is gone.
// The bedroom then shows its Done button; the room leads on by itself.
//
//   class RoomClean : public CleaningGame {
//    public:
//     static ff::RefPtr<ff::Scene> createScene() { return makeScene<RoomClean>("RoomClean"); }
//     RoomClean() : CleaningGame(kRoomClean) {}
//   };
//
// State lives where the game keeps it: opacities mark what is done (the
// constants below), the play fields count what is put away. Every timer runs
// on the layer or its children, so it ends with the scene; the looping tool
// sound is stopped when the scene goes. The layer owns every node; the
// members only name them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "games/cleaning/cleaning_room.h"
#include "games/cleaning/cleaning_tools.h"
#include "games/game_base.h"

namespace ff {
class Label;
class ParticleEmitter;
class Sprite;
}  // namespace ff

class CleaningGame : public GameBase {
 public:
  // Markers kept in the nodes' opacity and tag.
  static constexpr uint8_t kAvailable = 255;  // can be picked, not used, not fixed
  static constexpr uint8_t kPutAway = 250;    // binned, basketed or fixed
  static constexpr uint8_t kToolDone = 180;   // a finished tool's button and icon
  static constexpr uint8_t kGhost = 150;      // a free toy place shown while a toy is carried
  static constexpr uint8_t kGone = 0;         // removed dirt, a hidden toy place, a tool in hand
  static constexpr int kPlacedTag = 5;        // a floor toy put on its place
  // Dirt fades by this much per pass and is gone at or below kDirtGoneAt.
  static constexpr int kDirtStep = 5;
  static constexpr int kDirtGoneAt = 10;
  // What the finger holds.
  static constexpr int kHoldTrash = 0;  // 1..5: the tool of that number
  static constexpr int kHoldToy = 6;

  bool init() override;
  void cleanup() override;

  void ToolEntry();
  void Tool_Come();
  void Tool_Out();
  void callCleanButtons();
  void Change_ObjParant();
  void Change_ObjParantToy();
  void Redirect();
  void Sound_Allow();
  void Done_AllTool();
  void showHint();

  // Where tray button k stands while the tray is in.
  ff::Vec2 trayHome(int k) const { return trayHome_[k]; }

 protected:
  explicit CleaningGame(const CleaningRoom& room) : GameBase(gameRow(room.route)), room_(room) {}

  void onTouchDown(ff::Vec2 p) override;
  void onTouchMove(ff::Vec2 p) override;
  void onTouchUp(ff::Vec2 p) override;
  void onTouchCancel(ff::Vec2 p) override;

 private:
  // Building the room.
  void buildStep(const BuildStep& step);
  ff::Sprite* addPicture(const char* picture, ff::Vec2 at);
  void addItems(const Items& items, std::vector<ff::Sprite*>& into);
  void addDirt(int family, int k);
  void addDirtFamily(int family);
  ff::Sprite* buildContainer(const Container& container);
  void buildTray();
  void buildTools();
  void rearmHint();

  // Tidying and fixing (cleaning_game.cpp).
  bool pickTrashOrToy(ff::Vec2 p);
  void pickHints(const Container& container, int putAway);
  bool fixTap(ff::Vec2 p);
  void letGo();
  void releaseHeld();
  void dropTrash();
  void dropToy();
  void dropIntoContainer(ff::Sprite* item, const Container& container);
  void containerFilled(ff::Sprite* into, const Container& container);
  void flyHome(ff::Sprite* item, ff::Vec2 home);
  void placeToy(int k);
  void hideGhosts();
  void countPutAway();
  void tidyingComplete();
  // Every piece of trash and every toy is where it belongs.
  bool allPutAway() const {
    return trashBinned == static_cast<int>(trash.size()) &&
           toysPlaced == static_cast<int>(toys.size());
  }
  void blinkAt(int fix, int blinks);
  int firstUnfixed(int from) const;
  void leave();

  // The tools (cleaning_game_tools.cpp; the tools themselves are the table in cleaning_tools.h).
  bool pickTool(ff::Vec2 p);
  void moveTool(ff::Vec2 p);
  void rubDirt(int tool);
  void dustPuff(int tool);
  void toolDone(int tool);
  void putToolBack(int tool);
  void sendToolHome(int tool, uint8_t iconMarker);
  void stopToolSound();

  void lockTouches();
  bool outsideWindow(ff::Vec2 p) const;

  const CleaningRoom& room_;
  ff::Vec2 trayHome_[kTools + 1];
  ff::SoundId toolSound_ = ff::kNullSound;  // the held tool's looping sound
  int dragFinger_ = -1;                     // the finger that carries what is held

 public:
  // The play state and the nodes built, held the way the game keeps them;
  // handlers, callbacks and tests read them directly.
  int selectedKind = 0;
  bool isHolding = false;
  int selectedTrash = 0;
  int selectedToy = 0;
  int trashLeft = 0;
  int trashBinned = 0;
  int toysPlaced = 0;
  int praiseCount = 0;
  int toolsDone = 0;
  int cleaned[kDirtFamilies] = {};  // pencilsCleaned, wallDirtCleaned, websCleaned...
  bool waterSoundLock = false;
  ff::SoundId waterSoundId = ff::kNullSound;

  ff::Sprite* background = nullptr;   // a running action on it: the Done guard
  std::vector<ff::Sprite*> fixables;  // in the order their taps are tried
  std::vector<const Furniture*> fixableRows;
  std::vector<ff::Sprite*> dirt[kDirtFamilies];
  std::vector<ff::Sprite*> trash;
  std::vector<ff::Sprite*> toys;
  std::vector<ff::Sprite*> tidyToys;
  ff::Sprite* dustbin = nullptr;
  ff::Label* counter = nullptr;
  ff::Sprite* basket = nullptr;
  ff::Sprite* trayButtons[kTools + 1] = {};
  ff::Sprite* trayIcons[kTools + 1] = {};
  ff::Sprite* probe = nullptr;
  ff::Sprite* tools[kTools + 1] = {};
  ff::ParticleEmitter* toolEmitters[kTools + 1] = {};
  ff::Sprite* doneButton = nullptr;
};
