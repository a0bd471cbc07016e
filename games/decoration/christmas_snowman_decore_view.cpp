/*
 * Describes the snowman as constant tables and hands them to DecorationFrame; the class adds no
 * behaviour of its own. Each category names a model piece by its Piece value, and that value is
 * also the piece's position in kModel, so the enum and the table have to change together. One
 * DecorationGame row gathers the tables for the base constructor.
 */
#include "games/decoration/christmas_snowman_decore_view.h"

#include "app/game_state.h"

namespace {

using Kind = ScenePiece::Kind;
constexpr Placement at(float x, float y) {
  return {Placement::Frame::Design, x, y};
}

// Model pieces; all share z 0, so this order is the drawing order: the
// hands behind the body, the muffler between body and face.
enum Piece { kSnow, kHands, kBody, kMuffler, kFace, kEyes, kHat, kNose, kLips };
// Row i belongs to the enumerator with value i: kMuffler is 3, and row 3 is the Weijin1 picture. A
// piece inserted in only one of the two lists shifts the later categories onto wrong rows. The
// hidden rows are exactly the six that a category names.
constexpr ScenePiece kModel[] = {
    {Kind::RestartedEmitter, "SnowBack.plist", {Placement::Frame::Window, 0.5f, 1.0f}, 9},
    {Kind::HiddenPicture, "Christmas_SDV_Hand1.png", at(472, 380), 0},
    {Kind::Picture, "Christmas_SDV_SnowMan.png", at(456, 310), 0},
    {Kind::HiddenPicture, "Christmas_SDV_Weijin1.png", at(455, 294), 0},
    {Kind::Picture, "Christmas_SDV_SnowFace.png", at(456, 310), 0},
    {Kind::HiddenPicture, "Christmas_SDV_Eye1.png", at(452, 448), 0},
    {Kind::HiddenPicture, "Christmas_SDV_Hate1.png", at(461, 523), 0},
    {Kind::HiddenPicture, "Christmas_SDV_Nose1.png", at(473, 417), 0},
    {Kind::HiddenPicture, "Christmas_SDV_Lips1.png", at(453, 378), 0},
};

// One bit per row of kHandSparkles: 0b11 covers rows 0 and 1.
constexpr unsigned kBothHandSparkles = 0b11;
constexpr DecorationCategory kCategories[] = {
    {kHat, "Christmas_SDV_Hate%d.png", 0},
    {kEyes, "Christmas_SDV_Eye%d.png", 0},
    {kNose, "Christmas_SDV_Nose%d.png", 0},
    {kLips, "Christmas_SDV_Lips%d.png", 0},
    {kHands, "Christmas_SDV_Hand%d.png", kBothHandSparkles},
    {kMuffler, "Christmas_SDV_Weijin%d.png", 0},
};

constexpr ScenePiece kHandSparkles[] = {
    {Kind::StoppedEmitter, "ParticleChristmas.plist", at(264, 413), 15},
    {Kind::StoppedEmitter, "ParticleChristmas.plist", at(663, 413), 15},
};

constexpr DecorationGame kSnowmanGame{
    .route = Route::Snowman,
    .background = {Kind::Picture, "Christmas_SDV_BG.png", at(512, 384), 0},
    .categoryBase = "Christmas_SDV_Button.png",
    .categoryIconPattern = "Christmas_SDV_MItem%d.png",
    .itemIconPattern = "Christmas_SDV_Item%d_%d.png",
    .itemButtonOpacity = 255,
    .burstDelay = 0.0f,
    .model = kModel,
    .categories = kCategories,
    .sparkles = kHandSparkles,
};

}  // namespace

Christmas_SnowManDecoreView::Christmas_SnowManDecoreView() : DecorationFrame(kSnowmanGame) {}
