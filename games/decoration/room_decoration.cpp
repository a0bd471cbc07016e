/*
 * Holds the dress-up's content as constant tables and hands them to DecorationFrame, which keeps a
 * reference and drives the scene from them. Categories point to their sprites by Piece value, used
 * as an index into kModel.
 */
#include "games/decoration/room_decoration.h"

#include "app/game_state.h"

namespace {

using Kind = ScenePiece::Kind;
constexpr Placement at(float x, float y) {
  return {Placement::Frame::Design, x, y};
}

using enum Room_Decoration::Piece;

// Rows must follow the order of Piece: kBag is 4, so the bag is the fifth row. The bag and the
// tree stay hidden until first chosen.
constexpr ScenePiece kModel[] = {
    {Kind::Picture, "chrm_CharEyeWhite.png", at(536, 512), 0},
    {Kind::Picture, "chrm_CharEyeBall.png", at(536, 512), 0},
    {Kind::Picture, "chrm_CharBody.png", at(536, 390), 0},
    {Kind::Picture, "chrm_CharHand.png", at(535, 386), 1},
    {Kind::HiddenPicture, "chrm_RMDUseBag1.png", at(151, 275), 0},
    {Kind::Picture, "chrm_RMDUseCap1.png", at(512, 625), 0},
    {Kind::Picture, "chrm_RMDDress1.png", at(541, 302), 0},
    {Kind::Picture, "chrm_RMDHand1.png", at(539, 301), 1},
    {Kind::Picture, "chrm_RMDGoggle1.png", at(544, 514), 1},
    {Kind::Picture, "chrm_RMDShoes1.png", at(538, 126), 0},
    {Kind::HiddenPicture, "chrm_RMDTree1.png", at(746, 366), 0},
};

constexpr unsigned kShoeSparkle = 0b1;
// The order gives the category numbers, from bag 1 to tree 6, which also pick the icons; six is
// the most the frame's button arrays hold.
constexpr DecorationCategory kCategories[] = {
    {kBag, "chrm_RMDUseBag%d.png", 0},
    {kCap, "chrm_RMDUseCap%d.png", 0},
    {kDress, "chrm_RMDDress%d.png", 0, kDressArms, "chrm_RMDHand%d.png"},
    {kGoggles, "chrm_RMDGoggle%d.png", 0},
    {kShoes, "chrm_RMDShoes%d.png", kShoeSparkle},
    {kTree, "chrm_RMDTree%d.png", 0},
};

// Stands at the same point as the shoes in kModel; move both together.
constexpr ScenePiece kShoeSparkles[] = {
    {Kind::StoppedEmitter, "ParticleChristmas.plist", at(538, 126), 15},
};

constexpr DecorationGame kDressUpGame{
    .route = Route::DressUp,
    .background = {Kind::Picture, "chrmRMCleanBG.png", {Placement::Frame::Window, 0.5f, 0.5f}, 0},
    .categoryBase = nullptr,
    .categoryIconPattern = "chrm_RMD_Mitem%d.png",
    .itemIconPattern = "chrmRMDItem%d_%d.png",
    .itemButtonOpacity = 255,
    .burstDelay = 0.0f,
    .model = kModel,
    .categories = kCategories,
    .sparkles = kShoeSparkles,
};

}  // namespace

Room_Decoration::Room_Decoration() : DecorationFrame(kDressUpGame) {}
