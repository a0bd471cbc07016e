#include "games/cleaning/room_clean.h"

#include "app/game_state.h"

namespace {

using ff::Vec2;

constexpr BuildStep kBuild[] = {
    {Build::Background}, {Build::Cobwebs}, {Build::Pencils}, {Build::DirtRounds},
    {Build::Toys},       {Build::Trash},   {Build::Dustbin}, {Build::Basket},
};

constexpr Vec2 kTrashHomes[] = {{451, 100}, {82, 356},  {314, 74}, {465, 172},
                                {980, 256}, {389, 264}, {201, 254}};
constexpr Vec2 kToyHomes[] = {{743, 168}, {574, 152}, {884, 283}, {291, 197},
                              {879, 208}, {50, 317},  {562, 316}};

constexpr Vec2 kPencils[] = {{846, 410}, {389, 572}, {417, 434},
                             {889, 511}, {148, 502}, {546, 404}};
constexpr Vec2 kWallStains[] = {{33, 260}, {418, 635}, {902, 619}};
constexpr Vec2 kCobwebs[] = {{373, 724}, {70, 602}, {907, 691}, {648, 427}};
constexpr Vec2 kFloorDirt[] = {{929, 157}, {181, 120}, {662, 73}};
constexpr Vec2 kPuddles[] = {{953, 132}, {174, 102}, {702, 101}};

// Here the dustbin stands from the start, and trash goes in behind its front.
constexpr Container kBin = [] {
  Container bin = kDustbin;
  // A fresh empty optional, not a reset one: clang cannot copy a reset one
  // in a constant expression.
  bin.slidesInFrom = std::optional<Vec2>();
  bin.entryZ = 0;
  return bin;
}();

// Toys need only touch the basket; they land anywhere in it, and it leaves
// to the left when the last one is in. It stands whole on the floor.
constexpr Container kBasket{
    .back = "chrmBasketback.png",
    .front = "chrmBasketup.png",
    .shadow = nullptr,
    .at = {155, 100},
    .slidesInFrom = std::nullopt,
    .entryZ = 0,
    .dropX = {60, 200},
    .dropY = {55, 120},
    .dropScale = 0.6f,
    .burstAt = {130, 100},
    .burstDelay = 0.4f,
    .leavesTo = {-1000, 100},
    .arrowAt = {220, 166},
};

constexpr CleaningRoom kRoomClean{
    .route = Route::RoomCleaning,
    .overlayZ = 1000,
    .touchLock = false,
    .setsHowOpen = true,
    .background = "chrmRMCleanBG.png",
    .build = kBuild,
    .trash = {"Christmas_BDC_Trash%d.png", kTrashHomes},
    .toys = {"chrmRMCToyObj%d.png", kToyHomes},
    .toyLift = 60,
    .tidyToys = {},
    .bin = kBin,
    .basket = kBasket,
    .dirt = {kPencils, kWallStains, kCobwebs, kFloorDirt, kPuddles},
    .trayParkedX = 1300,
    // The hand keeps showing what to put away next, 3 s after every drop.
    .hint = {.hand = 10, .rotation = 0, .after = 3.0, .again = true},
    .arrowHand = 1,
    .arrowOnEveryPick = true,
    .puddleSoundOnce = true,
    .dustOnEveryPass = true,
    .ending = Ending::ByItself,
    .next = Route::DressUp,
};

}  // namespace

RoomClean::RoomClean() : CleaningGame(kRoomClean) {}
