// CleaningRoom: what one room of the cleaning game is, as data.
//
// The bedroom (Christmas house) and the room (world map) are the same game:
// put the trash into the dustbin and the toys away, tap the crooked things
// straight, then rub the dirt off with the five tools from the tray. A room
// is a constexpr CleaningRoom table: its pictures and where they stand, in
// drawing order; its dirt; its dustbin and, where toys go into one, its
// basket; and the few rules in which the two rooms differ, each one field.
//
//   constexpr CleaningRoom kBedroom{
//       .route = Route::BedroomCleaning,  // its row: handles, squeeze, tap sound, way back
//       .build = kBedroomBuild,
//       .trash = {.pattern = "Christmas_BDC_Trash%d.png", .homes = kTrashHomes},
//       ...
//   };
//
// Positions are design points; the tables live next to each room's layer.
#pragma once

#include <optional>
#include <span>

#include "app/routes.h"
#include "engine/base/geometry.h"
#include "games/game_base.h"

// A piece of furniture; a fixable one is put right by a tap.
struct Furniture {
  const char* picture;
  ff::Vec2 at;
  bool fixable = false;
  const char* fixedPicture = nullptr;  // its tidy look; none: it is turned straight
  ff::Vec2 anchor{0.5f, 0.5f};
  float rotation = 0;  // degrees while crooked
  // Where the blinking hand points, from its position (window points), and
  // how often it blinks when tidying is over.
  ff::Vec2 hintOffset{};
  int tidyHintBlinks = 0;
};

// What the room is built from, in drawing order (all at z 0: later on top).
enum class Build {
  Background,
  Furniture,   // the step's furniture, in order
  DirtRounds,  // floor dirt k, puddle k, wall stain k for k = 1, 2, 3
  TidyToys,    // the toys' places, hidden
  Dustbin,
  Basket,
  Trash,
  Toys,  // the toys on the floor
  Cobwebs,
  Pencils,
};
struct BuildStep {
  Build what;
  std::span<const Furniture> furniture = {};
};

// Items a child carries: picture pattern ("%d" = 1..n) and home positions.
struct Items {
  const char* pattern;
  std::span<const ff::Vec2> homes;
};

// The dirt families, removed by tools 1 to 5 in this order, and their
// pictures ("%d" = 1..n), the same in every room.
enum Dirt { kPencil, kWallStain, kCobweb, kFloorDirt, kPuddle, kDirtFamilies };
inline constexpr const char* kDirtPictures[kDirtFamilies] = {
    "BD_Pencil_%d.png", "BD_WellDurt_%d.png", "BD_Web_%d.png", "BD_FoorDurt_%d.png",
    "BD_Water_%d.png"};

// Something items are dropped into (the dustbin, the basket): an item whose
// box meets its box goes in, lands at a random spot and shrinks.
struct Container {
  const char* back;
  const char* front;   // drawn over what is inside
  const char* shadow;  // none: no shadow
  ff::Vec2 at;
  std::optional<ff::Vec2> slidesInFrom;  // none: there from the start
  int entryZ;                            // an item's z as it goes in (behind the front after)
  int dropX[2], dropY[2];                // landing spots, in its own points, inclusive
  float dropScale;
  ff::Vec2 burstAt;
  float burstDelay;
  ff::Vec2 leavesTo;  // after the last item
  ff::Vec2 arrowAt;   // where the arrow points while an item is carried
};

// The hint that shows which item to put away next, trash and toys in turn.
struct PutAwayHint {
  int hand;
  int rotation;
  double after;  // seconds after entry; 0 at once
  bool again;    // shown again that long after every release
};

enum class Ending {
  DoneButton,  // Done shows when tools and fixes are done; its tap leads on
  ByItself,    // leads on 2.0 s after the fifth tool, the tray stays away
};

struct CleaningRoom {
  Route route;  // the room's game row; squeezed rooms inset their panel and tray by i5Width
  int overlayZ;
  bool touchLock;  // touches ignored for the first second
  bool setsHowOpen;
  const char* background;
  std::span<const BuildStep> build;
  Items trash;
  Items toys;
  float toyLift;   // a carried toy sits this far above the finger
  Items tidyToys;  // the toys' places; none: toys go into the basket
  Container bin;
  std::optional<Container> basket;
  std::span<const ff::Vec2> dirt[kDirtFamilies];  // where each family's pieces are
  float trayParkedX;                              // where the tray waits until tidying is over
  PutAwayHint hint;
  int arrowHand;          // the hand whose arrow points at the bin or basket
  bool arrowOnEveryPick;  // else only until the first piece is binned
  bool puddleSoundOnce;   // the mop's sound only on its first stroke of the visit
  bool dustOnEveryPass;   // the broom puffs while it sweeps, not only as dirt goes
  Ending ending;
  Route next;
};

// The dustbin of both rooms: it slides in, and trash goes in in front of its
// front before falling behind it.
inline constexpr Container kDustbin{
    .back = "Christmas_BDC_Dustbin.png",
    .front = "Christmas_BDC_DustbinFront.png",
    .shadow = "QV_Sedow.png",
    .at = {946, 94},
    .slidesInFrom = ff::Vec2{1500, 94},
    .entryZ = 3,
    .dropX = {45, 115},
    .dropY = {68, 140},
    .dropScale = 0.5f,
    .burstAt = {939, 170},
    .burstDelay = 0.4f,
    .leavesTo = {1500, 94},
    .arrowAt = {978, 187},
};
