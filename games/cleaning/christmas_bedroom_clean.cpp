/*
 * Describes one room as constant tables and hands them to the shared cleaning game, which does all
 * the building and play. The constructor passes the bedroom's row to the base class, which keeps a
 * reference to it and walks its build steps when the scene is set up. List positions carry
 * meaning: entry k of a list is the home of picture k + 1, and toy k is matched with shelf place
 * k. The tables must outlive the scene, which their static storage ensures.
 */
#include "games/cleaning/christmas_bedroom_clean.h"

#include "app/game_state.h"

namespace {

using ff::Vec2;

// Behind the toys' shelves: the pictures on the wall, the table with its lamp.
constexpr Furniture kWall[] = {
    {"Christmas_BDC_Frame1.png", {71, 669}},
    {.picture = "Christmas_BDC_Frame2.png",
     .at = {466, 671},
     .fixable = true,
     .fixedPicture = "Christmas_BDC_Frame1.png",
     .tidyHintBlinks = 10000},
    {"Christmas_BDC_Table.png", {97, 243}},
    {.picture = "Christmas_BDC_Lamp2.png",
     .at = {71, 383},
     .fixable = true,
     .fixedPicture = "Christmas_BDC_Lamp1.png",
     .tidyHintBlinks = 10000},
};

// In front of the shelves: the tree, the wardrobe and the bed; the tilted
// pillow hangs from its top-right corner, so the hand points inside it.
constexpr Furniture kRoom[] = {
    {"Christmas_BDC_Tree.png", {937, 442}},
    {"Christmas_BDC_CLoser.png", {673, 499}},
    {"Christmas_BDC_Bed.png", {497, 309}},
    {"Christmas_BDC_Bed_blanket.png", {564, 286}},
    {"Christmas_BDC_Pillow.png", {245, 356}},
    {.picture = "Christmas_BDC_Pillow.png",
     .at = {441, 425},
     .fixable = true,
     .anchor = {1, 1},
     .rotation = -30,
     .hintOffset = {-30, -30},
     .tidyHintBlinks = 1000},
};

// The wall furniture comes before the tidy toys and the room furniture after them, which puts the
// shelved toys between the two layers. The order also ranks the things to fix: picture, lamp, then
// pillow.
constexpr BuildStep kBuild[] = {
    {Build::Background},       {Build::Furniture, kWall}, {Build::DirtRounds}, {Build::TidyToys},
    {Build::Furniture, kRoom}, {Build::Dustbin},          {Build::Trash},      {Build::Toys},
    {Build::Cobwebs},          {Build::Pencils},
};

constexpr Vec2 kTrashHomes[] = {{88, 63},  {229, 122}, {788, 102}, {557, 45},
                                {358, 45}, {213, 43},  {474, 272}};
// Floor toy k belongs on shelf place k.
constexpr Vec2 kToyHomes[] = {{724, 169}, {454, 115}, {582, 314}, {658, 119},
                              {149, 143}, {83, 191},  {204, 220}, {312, 160}};
// Must stay as long as the list of floor toys, because a toy's index picks its place: the toy from
// {724, 169} belongs at {127, 605}.
constexpr Vec2 kToyPlaces[] = {{127, 605}, {441, 628}, {347, 717}, {197, 716},
                               {213, 606}, {372, 625}, {297, 614}, {280, 710}};

constexpr Vec2 kPencils[] = {{696, 465}, {484, 498}, {594, 484}, {25, 474},
                             {784, 583}, {497, 420}, {195, 501}};
// Wall stains, floor dirt and puddles are built in three fixed rounds, so a fourth entry in one of
// these lists would not be built.
constexpr Vec2 kWallStains[] = {{196, 678}, {3, 532}, {893, 654}};
constexpr Vec2 kCobwebs[] = {{558, 754}, {36, 248}, {900, 736}, {29, 730}};
constexpr Vec2 kFloorDirt[] = {{391, 120}, {546, 53}, {56, 73}};
constexpr Vec2 kPuddles[] = {{562, 67}, {756, 37}, {231, 50}};

// With no basket the toys go to the shelves. A hint delay of 0 shows the hand as soon as the room
// is built, and it is not armed again after a drop.
constexpr CleaningRoom kBedroom{
    .route = Route::BedroomCleaning,
    .overlayZ = 110,
    .touchLock = true,
    .setsHowOpen = false,
    .background = "Christmas_BDC_BackG.png",
    .build = kBuild,
    .trash = {"Christmas_BDC_Trash%d.png", kTrashHomes},
    .toys = {"Christmas_BDC_DirtyToy%d.png", kToyHomes},
    .toyLift = 80,
    .tidyToys = {"Christmas_BDC_CleanToy%d.png", kToyPlaces},
    .bin = kDustbin,
    .basket = std::nullopt,
    .dirt = {kPencils, kWallStains, kCobwebs, kFloorDirt, kPuddles},
    .trayParkedX = 1200,
    .hint = {.hand = 0, .rotation = -30, .after = 0, .again = false},
    .arrowHand = 0,
    .arrowOnEveryPick = false,
    .puddleSoundOnce = false,
    .dustOnEveryPass = false,
    .ending = Ending::DoneButton,
    .next = Route::BedroomDecoration,
};

}  // namespace

Christmas_Bedroom_Clean::Christmas_Bedroom_Clean() : CleaningGame(kBedroom) {}
