/*
 * Sets up the tree decoration as constant tables for DecorationFrame; the class itself only picks
 * the table. Five categories each point, through a Piece value, at one hidden decoration in kModel
 * and give the picture pattern for its variants. The enum values double as kModel positions, so
 * both lists must keep the same order.
 */
#include "games/decoration/christmas_snowtree_decore_view.h"

#include "app/game_state.h"

namespace {

using Kind = ScenePiece::Kind;
constexpr Placement at(float x, float y) {
  return {Placement::Frame::Design, x, y};
}

// The decorations are drawn in front of the tree and its two overlays, in
// category order.
enum Piece { kSnow, kTree, kTreeOverlay1, kTreeOverlay2, kDeco1, kDeco2, kDeco3, kDeco4, kDeco5 };
// The glitter row has no enumerator, so it has to stay last: at index 9 it leaves kDeco1 to kDeco5
// matching rows 4 to 8, while placed earlier it would shift them.
constexpr ScenePiece kModel[] = {
    {Kind::RestartedEmitter, "SnowBack.plist", {Placement::Frame::Window, 0.5f, 1.0f}, 9},
    {Kind::Picture, "Christmas_TDV_Tree.png", at(513, 398), 0},
    {Kind::Picture, "Christmas_TDV_TreeSta1.png", at(513, 398), 0},
    {Kind::Picture, "Christmas_TDV_TreeStar2.png", at(513, 398), 0},
    {Kind::HiddenPicture, "Christmas_TDV_SetItem1_1.png", at(495, 702), 0},
    {Kind::HiddenPicture, "Christmas_TDV_SetItem2_1.png", at(507, 394), 0},
    {Kind::HiddenPicture, "Christmas_TDV_SetItem3_1.png", at(519, 409), 0},
    {Kind::HiddenPicture, "Christmas_TDV_SetItem4_1.png", at(507, 399), 0},
    {Kind::HiddenPicture, "Christmas_TDV_SetItem5_1.png", at(136, 230), 0},
    {Kind::Emitter, "ShineRandom.plist", at(513, 398), 15},  // glitter from the start
};

constexpr DecorationCategory kCategories[] = {
    {kDeco1, "Christmas_TDV_SetItem1_%d.png", 0}, {kDeco2, "Christmas_TDV_SetItem2_%d.png", 0},
    {kDeco3, "Christmas_TDV_SetItem3_%d.png", 0}, {kDeco4, "Christmas_TDV_SetItem4_%d.png", 0},
    {kDeco5, "Christmas_TDV_SetItem5_%d.png", 0},
};

// The sparkle table is empty for this game, which is why each category above carries the mask 0.
constexpr DecorationGame kTreeGame{
    .route = Route::Tree,
    .background = {Kind::Picture, "Christmas_SDV_BG.png", at(512, 384), 0},
    .categoryBase = "Christmas_SDV_Button.png",
    .categoryIconPattern = "Christmas_TDV_MItem%d.png",
    .itemIconPattern = "Christmas_TDV_Item%d_%d.png",
    .itemButtonOpacity = 0,
    .burstDelay = 0.1f,
    .model = kModel,
    .categories = kCategories,
    .sparkles = {},
};

}  // namespace

Christmas_SnowTreeDecoreView::Christmas_SnowTreeDecoreView() : DecorationFrame(kTreeGame) {}
