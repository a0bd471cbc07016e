// The decoration frame's round buttons on the phone: the category buttons,
// the arrows and the item panel's close button look round on the screen, in
// the dress-up too, whose scene is squeezed to 0.8 (its panels undo the
// squeeze), and every pop-in and press returns them to that shape.
#include <string>

#include "app/game_state.h"
#include "engine/scene/sprite.h"
#include "games/decoration/christmas_snowman_decore_view.h"
#include "games/decoration/christmas_snowtree_decore_view.h"
#include "games/decoration/room_decoration.h"
#include "tests/decoration/decoration_fixture.h"

namespace {

struct FrameGame {
  const char* name;
  ff::RefPtr<ff::Scene> (*createScene)();
};

const FrameGame kFrameGames[] = {
    {"Room_Decoration", &Room_Decoration::createScene},
    {"Christmas_SnowManDecoreView", &Christmas_SnowManDecoreView::createScene},
    {"Christmas_SnowTreeDecoreView", &Christmas_SnowTreeDecoreView::createScene},
};

class RoundButtons : public FrameTest, public ::testing::WithParamInterface<FrameGame> {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    isIphon5 = true;
    i5Width = 130;
  }
  void tapOn(const ff::Node* node) { ff::test::tap(worldCentre(node)); }
  // The width over the height a button needs of its own scale to look round
  // on the screen, through its panel's and the scene's widths.
  static float roundOnScreen(const ff::Node* node) {
    float across = 1;
    for (const ff::Node* n = node->parent(); n; n = n->parent())
      across *= n->scaleX() / n->scaleY();
    return 1 / across;
  }
  // The button's shape holds through the next `seconds`, and an effect moves it.
  void expectRoundThrough(const ff::Node* node, double seconds, const std::string& what) {
    const Shape shape = watchShape(node, roundOnScreen(node), seconds);
    EXPECT_LT(shape.worstRatio, 1e-4f) << what;
    EXPECT_GT(shape.heightMoved, 0.05f) << what;
  }
  void expectAtRest(const ff::Node* node, const std::string& what) {
    EXPECT_FLOAT_EQ(node->scaleX(), DesignX(1) * roundOnScreen(node)) << what;
    EXPECT_FLOAT_EQ(node->scaleY(), DesignY(1)) << what;
  }
};

TEST_P(RoundButtons, CategoryButtonsArrowsAndCloseKeepTheirShapeFromPopInThroughEveryTap) {
  ff::Director::shared().runWithScene(GetParam().createScene());
  game = static_cast<DecorationFrame*>(ff::Director::shared().runningScene()->children()[0].get());
  stepTo(1.0);
  expectRoundThrough(game->categoryButtons[1], kReady - 1.0, "category 1 growing in");
  for (int c = 1; c <= DecorationFrame::kItemsPerPage; ++c) {
    expectAtRest(game->categoryButtons[c], "category " + std::to_string(c));
  }
  expectAtRest(game->mainUp, "main up arrow");
  expectAtRest(game->mainDown, "main down arrow");

  tapOn(game->mainDown);  // page 2 grows in at once
  expectRoundThrough(game->categoryButtons[4], 0.6, "category 4 growing in");
  expectAtRest(game->mainDown, "main down arrow after its press");
  tapOn(game->mainUp);  // back to page 1
  expectRoundThrough(game->mainUp, 0.4, "main up arrow pressed");
  step(1.0);
  expectAtRest(game->mainUp, "main up arrow");
  for (int c = 1; c <= DecorationFrame::kItemsPerPage; ++c) {
    expectAtRest(game->categoryButtons[c], "category " + std::to_string(c) + " grown in again");
  }

  tapOn(game->categoryButtons[2]);  // the item panel comes in
  expectRoundThrough(game->categoryButtons[2], 0.4, "category 2 pressed");
  expectAtRest(game->categoryButtons[2], "category 2");
  step(0.7);
  ASSERT_EQ(game->itemPanel->tag(), DecorationFrame::kItemPanelOpen);
  expectAtRest(game->itemDown, "item down arrow");
  tapOn(game->itemDown);
  expectRoundThrough(game->itemDown, 0.4, "item down arrow pressed");
  expectAtRest(game->itemDown, "item down arrow");
  expectAtRest(game->itemUp, "item up arrow");
  expectAtRest(game->closeButton, "close button");
  tapOn(game->closeButton);
  expectRoundThrough(game->closeButton, 0.4, "close button pressed");
  expectAtRest(game->closeButton, "close button");
}

INSTANTIATE_TEST_SUITE_P(EveryFrameGame, RoundButtons, ::testing::ValuesIn(kFrameGames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
