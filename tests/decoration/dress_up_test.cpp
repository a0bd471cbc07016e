// The character dress-up after the room cleaning, played with real taps on
// a stepped clock, on a device like the phone's (isIphon5, i5Width 130).
#include <string>

#include "app/game_state.h"
#include "app/routes.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "games/decoration/room_decoration.h"
#include "overlay/setting_panel.h"
#include "tests/decoration/decoration_fixture.h"

namespace {

using ff::Director;
using ff::Vec2;

using enum Room_Decoration::Piece;
// Category number to model piece, with entry 0 as padding because categories count from 1.
// Category 3 names the dress alone; its arms are a second piece that the tests check separately.
constexpr int kPieceOf[7] = {0, kBag, kCap, kDress, kGoggles, kShoes, kTree};

// Sets the phone's globals before a test calls start(), because the scene must find them in place
// when it is built.
class DressUp : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    isIphon5 = true;
    i5Width = 130;
  }

  // The overlay's reward emitters, newest last.
  std::vector<ff::ParticleEmitter*> bursts() const {
    return emittersOf(game->overlay(), "toolComplete.plist");
  }
  // A burst shows over the piece on screen, though the overlay is not narrowed.
  void expectBurstOver(const ff::ParticleEmitter* burst, ff::Vec2 inGame) const {
    // The two positions are in different coordinate spaces, one inside the widened overlay and one
    // inside the narrowed scene, so equal local numbers would not mean the same place. Both are
    // taken to the world before they are compared.
    const Vec2 at = game->overlay()->convertToWorldSpace(burst->position());
    const Vec2 piece = game->convertToWorldSpace(inGame);
    EXPECT_NEAR(at.x, piece.x, 0.01);
    EXPECT_NEAR(at.y, piece.y, 0.01);
  }
};

TEST_F(DressUp, TheCharacterStartsInCapDressGogglesAndShoesWithNoBagNoTreeAndNoSnow) {
  // Set to true beforehand so that a scene which cleared the flag on starting would be caught.
  isLevelClean = true;  // the scene leaves the way back as it finds it
  start<Room_Decoration>();
  EXPECT_TRUE(isLevelClean);
  EXPECT_EQ(setting_RoomDecore, game->overlay());
  EXPECT_EQ(static_cast<ff::Sprite*>(game->background)->pictureName(), "chrmRMCleanBG.png");
  EXPECT_EQ(game->background->position(), Vec2(512, 384));
  // The bag and the tree already carry their first picture but stay hidden until chosen. The
  // hands, dress arms and goggles have z 1, above the body and the dress at 0.
  const struct {
    int piece;
    const char* picture;
    bool visible;
    int z;
  } kStart[] = {
      {kEyeWhites, "chrm_CharEyeWhite.png", true, 0}, {kEyeBalls, "chrm_CharEyeBall.png", true, 0},
      {kBody, "chrm_CharBody.png", true, 0},          {kHands, "chrm_CharHand.png", true, 1},
      {kBag, "chrm_RMDUseBag1.png", false, 0},        {kCap, "chrm_RMDUseCap1.png", true, 0},
      {kDress, "chrm_RMDDress1.png", true, 0},        {kDressArms, "chrm_RMDHand1.png", true, 1},
      {kGoggles, "chrm_RMDGoggle1.png", true, 1},     {kShoes, "chrm_RMDShoes1.png", true, 0},
      {kTree, "chrm_RMDTree1.png", false, 0},
  };
  for (const auto& piece : kStart) {
    EXPECT_EQ(decoration(piece.piece)->pictureName(), piece.picture);
    EXPECT_EQ(decoration(piece.piece)->isVisible(), piece.visible) << piece.picture;
    EXPECT_EQ(decoration(piece.piece)->localZOrder(), piece.z) << piece.picture;
  }
  EXPECT_TRUE(emittersOf(game, "SnowBack.plist").empty());
  // The one sparkle of its own stands at the shoes, and it has to be idle until a pair is chosen.
  ASSERT_EQ(game->ownSparkles.size(), 1u);
  EXPECT_EQ(game->ownSparkles[0]->position(), Vec2(538, 126));
  EXPECT_FALSE(game->ownSparkles[0]->isActive());
}

// The scene is narrowed, but its overlay and its two panels undo that: on
// the screen they stand, and their round buttons look, as in the snowman's.
TEST_F(DressUp, OnThePhoneThePanelsStandAsInTheOtherGamesInASceneNarrowedToFourFifths) {
  start<Room_Decoration>();
  EXPECT_FLOAT_EQ(game->scaleX(), 0.8f);
  EXPECT_EQ(game->overlay()->position(), Vec2(0, 0));
  for (const ff::Node* unsqueezed : {static_cast<const ff::Node*>(game->overlay()),
                                     static_cast<const ff::Node*>(game->mainPanel),
                                     static_cast<const ff::Node*>(game->itemPanel)}) {
    // The scene's 0.8 times 1.25 gives 1, so whatever hangs in these three nodes appears at its
    // full width.
    EXPECT_FLOAT_EQ(unsqueezed->scaleX(), 1.25f);
  }
  EXPECT_FLOAT_EQ(game->mainPicture->position().x, 1024);
  EXPECT_FLOAT_EQ(game->itemPicture->position().x, 1024);
  for (ff::Sprite* arrow : {game->mainDown, game->mainUp, game->itemDown, game->itemUp}) {
    EXPECT_FLOAT_EQ(arrow->position().x, 950);
  }
  EXPECT_FLOAT_EQ(game->closeButton->position().x, 880);
  for (int c = 1; c <= 6; ++c) {
    // The slot repeats every three categories: c = 5 gives (5 - 1) % 3 + 1 = 2, the same height as
    // category 2. Here x is the position inside the panel; the position on the screen is checked
    // at the end.
    EXPECT_EQ(game->categoryButtons[c]->position(), Vec2(952, kSlot[(c - 1) % 3 + 1].y));
    // A single picture, no base under the icon.
    EXPECT_EQ(game->categoryButtons[c]->pictureName(),
              "chrm_RMD_Mitem" + std::to_string(c) + ".png");
    EXPECT_TRUE(game->categoryButtons[c]->children().empty());
    for (int k = 1; k <= 5; ++k) {
      ff::Sprite* item = game->itemButtons[c][k];
      EXPECT_EQ(item->position().x, 952);
      EXPECT_EQ(item->pictureName(), "Christmas_SDV_Button.png");
      // Stops the test before the first child is read. Unlike the category buttons, an item button
      // is a base with its icon as a single child.
      ASSERT_EQ(item->children().size(), 1u);
      EXPECT_EQ(static_cast<ff::Sprite*>(item->children()[0].get())->pictureName(),
                "chrmRMDItem" + std::to_string(c) + "_" + std::to_string(k) + ".png");
    }
  }
  // On the screen the panel's right edge meets the screen's, and the buttons
  // stand at their design points.
  stepTo(kReady);
  EXPECT_NEAR(worldCentre(game->mainPicture).x, 1024, 2);
  EXPECT_NEAR(worldCentre(game->categoryButtons[1]).x, kSlot[1].x, 0.01);
}

TEST_F(DressUp, TheDressChangesTheDressAndItsArmsTogether) {
  start<Room_Decoration>();
  stepTo(kReady);
  openCategory(3);
  chooseItem(3);
  EXPECT_EQ(decoration(kDress)->pictureName(), "chrm_RMDDress3.png");
  EXPECT_EQ(decoration(kDressArms)->pictureName(), "chrm_RMDHand3.png");
  // The sparkle goes to the dress, not to the arms. Although two pictures change, one choice gives
  // one restart, one burst and one sound.
  EXPECT_EQ(game->sparkle->position(), decoration(kDress)->position());
  EXPECT_EQ(game->sparkle->restarts(), 1u);
  ASSERT_EQ(bursts().size(), 1u);
  expectBurstOver(bursts()[0], decoration(kDress)->position());
  EXPECT_EQ(played("tool_particle.mp3").size(), 1u);
  chooseItem(5);
  EXPECT_EQ(decoration(kDress)->pictureName(), "chrm_RMDDress5.png");
  EXPECT_EQ(decoration(kDressArms)->pictureName(), "chrm_RMDHand5.png");
}

TEST_F(DressUp, ShoesSparkleWhereTheyStandAndTheSharedSparkleStaysAway) {
  start<Room_Decoration>();
  stepTo(kReady);
  openCategory(5);
  chooseItem(2);
  EXPECT_EQ(decoration(kShoes)->pictureName(), "chrm_RMDShoes2.png");
  EXPECT_EQ(game->ownSparkles[0]->restarts(), 1u);
  EXPECT_EQ(game->sparkle->restarts(), 0u);
  EXPECT_EQ(game->sparkle->position(), kParking);
  ASSERT_EQ(bursts().size(), 1u);
  // The burst is expected at the fixed point of the shoes' own sparkle, not at the position of the
  // shoes piece.
  expectBurstOver(bursts()[0], Vec2(538, 126));
}

TEST_F(DressUp, ChoosingWhatTheCharacterAlreadyWearsStillCountsWithSparklesAndABurst) {
  start<Room_Decoration>();
  stepTo(kReady);
  // These are the four categories whose piece is visible from the start, each in its first
  // picture, so item 1 changes nothing that can be seen. The choice must count all the same.
  for (int c : {2, 3, 4, 5}) {
    openCategory(c);
    chooseItem(1);
    EXPECT_TRUE(game->category_done[c]) << c;
    closeItems();
  }
  EXPECT_EQ(decoration(kCap)->pictureName(), "chrm_RMDUseCap1.png");
  EXPECT_EQ(decoration(kDressArms)->pictureName(), "chrm_RMDHand1.png");
  // Cap, dress and goggles use the shared sparkle, three restarts; the shoes use their own, one.
  // Together they account for the four sounds below.
  EXPECT_EQ(game->sparkle->restarts(), 3u);
  EXPECT_EQ(game->ownSparkles[0]->restarts(), 1u);
  EXPECT_EQ(played("tool_particle.mp3").size(), 4u);
  // The bag and the tree, categories 1 and 6, are still to be chosen.
  EXPECT_FALSE(game->level_done);
}

TEST_F(DressUp, DressedInEverythingItCompletesOnceAndTheWayBackLeadsToTheWorldMap) {
  start<Room_Decoration>();
  stepTo(kReady);
  for (int c = 1; c <= 6; ++c) {
    EXPECT_FALSE(game->level_done) << c;
    openCategory(c);
    // Picks items 2, 3, 4, 5, 1, 2 for categories 1 to 6. That is why the bag and the tree are
    // both expected in picture 2.
    chooseItem(c % 5 + 1);
    closeItems();
  }
  EXPECT_TRUE(game->level_done);
  for (int c = 1; c <= 6; ++c) EXPECT_TRUE(decoration(kPieceOf[c])->isVisible()) << c;
  EXPECT_EQ(decoration(kBag)->pictureName(), "chrm_RMDUseBag2.png");
  EXPECT_EQ(decoration(kTree)->pictureName(), "chrm_RMDTree2.png");
  // One more choice after the completion, which must bring neither a second ending sound nor a
  // second star emitter.
  openCategory(1);
  chooseItem(4);
  EXPECT_EQ(played("ending particle.mp3").size(), 1u);
  EXPECT_EQ(emittersOf(game, "fallingstar.plist").size(), 1u);

  // The exit popup through the back key; its yes button stands where it
  // stands in every game, the narrowing undone.
  ff::test::pressBack();
  step(0.5);
  ASSERT_TRUE(isExitPopupVisible);
  ff::Node* yes = nullptr;
  // The popup is one of the overlay's layers and is found by its yes button, not by its place
  // among them. The loop runs to the end, so the last layer that has such a button wins.
  for (const auto& layer : game->overlay()->children()) {
    if (ff::Node* button = layer->getChildByTag(setting_panel::kPopupYesTag)) yes = button;
  }
  ASSERT_NE(yes, nullptr);
  // The button hangs in an overlay inside a narrowed scene, so its world position is tapped and
  // not its local one.
  ff::test::tap(worldCentre(yes));
  step(0.1);
  EXPECT_EQ(Director::shared().runningScene()->name(), "Level_Screen");
}

}  // namespace
