// The overlay's column, sound switch, exit popup and way back, played with
// touches and the back key on a bare game.
#include <string>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/overlay/overlay_fixture.h"

namespace overlay_test {
namespace {

using ff::test::pressBack;
using ff::test::tap;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both axes must be less than half a design point off, which absorbs rounding from moves and
// coordinate conversion: At(60, 708) takes x = 60.4 but not x = 60.5.
MATCHER_P2(At, x, y, "") {
  return std::abs(arg.x - x) < 0.5f && std::abs(arg.y - y) < 0.5f;
}

class SettingPanelTest : public OverlayTest {};

TEST_F(SettingPanelTest, SettingsButtonUnfoldsTheColumnAndFoldsItBack) {
  startGame();
  // The nodes are looked up once and kept. worldPosition() goes through the parent, so the same
  // check works folded and unfolded. Folded, both buttons share the settings button's spot.
  ff::Node* level = button("Btn_Menu.png");
  ff::Node* sound = button("Btn_sound_on.png");
  EXPECT_THAT(worldPosition(level), At(60, 708));
  EXPECT_THAT(worldPosition(sound), At(60, 708));

  tap(kSettingsSpot);
  EXPECT_THAT(sounds(), ElementsAre("tap button.mp3"));
  step(0.1);
  tap(kSettingsSpot);  // the settings button is still bumping
  step(0.3);
  tap(kSettingsSpot);  // its menu is still locked
  step(0.1);
  EXPECT_THAT(worldPosition(level), At(60, 590));
  EXPECT_THAT(worldPosition(sound), At(60, 468));
  // Three taps at 0, 0.1 and 0.4 s left one sound, so the second and third were dropped, not
  // queued. Had either been taken, the column would be folding again.
  EXPECT_EQ(sounds().size(), 1u);

  step(0.1);  // 0.6 s: the menus are back
  tap(kSettingsSpot);
  EXPECT_EQ(sounds().size(), 2u);
  step(0.5);
  EXPECT_THAT(worldPosition(level), At(60, 708));
  EXPECT_THAT(worldPosition(sound), At(60, 708));

  // Folded, the level and sound buttons lie under the settings button: their
  // old places answer nothing.
  step(1.0);
  // Emptying the log makes the sound check below speak for the next two taps alone.
  events.clear();
  tap(kLevelSpot);
  tap(kSoundSpot);
  step(0.5);
  EXPECT_THAT(sounds(), IsEmpty());
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(isMusic, 1);
}

TEST_F(SettingPanelTest, SoundButtonSwitchesOnlyTheNormalPictureAndBothVolumes) {
  startGame();
  tap(kSettingsSpot);
  step(0.6);
  // The node is held from here on because button() searches by normal picture: once the switch is
  // off, looking for Btn_sound_on.png would no longer find it.
  auto* sound = dynamic_cast<ff::MenuItemImage*>(button("Btn_sound_on.png"));
  ASSERT_NE(sound, nullptr);

  tap(kSoundSpot);
  EXPECT_EQ(isMusic, 0);
  EXPECT_EQ(sound->normalImage()->pictureName(), "Btn_sound_off.png");
  // The pressed picture stays as it was, so while the sound is off the two pictures are simply the
  // other way round.
  EXPECT_EQ(sound->pressedImage()->pictureName(), "Btn_sound_on.png");
  EXPECT_FLOAT_EQ(ff::audio().effectsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(ff::audio().backgroundMusicVolume(), 0.0f);
  step(0.1);
  // The press effect shrinks the button to 0.9 by 0.1 s and has it back at full size by 0.2 s.
  EXPECT_NEAR(sound->scaleX(), 0.9f, 0.01f);
  step(0.1);
  EXPECT_NEAR(sound->scaleX(), 1.0f, 0.01f);

  tap(kSoundSpot);
  EXPECT_EQ(isMusic, 1);
  EXPECT_EQ(sound->normalImage()->pictureName(), "Btn_sound_on.png");
  EXPECT_FLOAT_EQ(ff::audio().effectsVolume(), 1.0f);
  // Switching on brings the music back to 0.4, not to full volume like the effects.
  EXPECT_FLOAT_EQ(ff::audio().backgroundMusicVolume(), 0.4f);
}

TEST_F(SettingPanelTest, SoundSwitchedOffInOneGameStartsTheNextGameSilent) {
  startGame();
  tap(kSettingsSpot);
  step(0.6);
  tap(kSoundSpot);
  tap(kLevelSpot);
  step(0.5);
  ASSERT_TRUE(isExitPopupVisible);
  tap(kYesSpot);
  step(0.1);
  // Neither way-back flag is set here, so yes leads to the default, Level_Screen.
  ASSERT_EQ(sceneName(), "Level_Screen");

  ff::audio().setEffectsVolume(1.0f);  // the next overlay must apply the switch itself
  ff::Director::shared().replaceScene(bareGameScene("RoomClean"));
  step(0.1);
  ASSERT_EQ(sceneName(), "RoomClean");
  // isMusic outlives the first game's scene, and the new overlay has to pick its picture and both
  // volumes from it without a tap.
  EXPECT_NE(button("Btn_sound_off.png"), nullptr);
  EXPECT_EQ(button("Btn_sound_on.png"), nullptr);
  EXPECT_FLOAT_EQ(ff::audio().effectsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(ff::audio().backgroundMusicVolume(), 0.0f);
}

TEST_F(SettingPanelTest, BackKeyOpensThePopupClosesItAndIsThenBusyForTwoAndAHalfSeconds) {
  startGame();
  pressBack();
  EXPECT_EQ(events.named("sound_stop_all").size(), 1u);
  EXPECT_THAT(sounds(), ElementsAre("tap button.mp3"));
  step(0.1);  // the hidden level button's press effect comes first
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_THAT(hostCalls(), IsEmpty());
  step(0.1);
  EXPECT_TRUE(isExitPopupVisible);
  EXPECT_THAT(hostCalls(), ElementsAre("hideBanner", "showRectangleBanner"));
  // back() is the later of the two calls, so the argument checked belongs to showRectangleBanner.
  EXPECT_EQ(events.named("host").back()["arg"], 4);
  step(0.1);
  // The popup opens 0.2 s after the key and takes another 0.2 s to grow: half size at 0.3 s, full
  // size at 0.4 s.
  EXPECT_NEAR(popupScale(), 0.5f, 0.05f);
  step(0.1);
  EXPECT_FLOAT_EQ(popupScale(), 1.0f);

  events.clear();
  pressBack();
  // No step comes before this check: the flag and the banners change at the key press itself,
  // while the picture still needs 0.2 s to shrink.
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_THAT(hostCalls(), ElementsAre("bannerAdBottom", "rectangleBannerHide"));
  step(0.2);
  EXPECT_FLOAT_EQ(popupScale(), 0.0f);

  events.clear();
  step(2.1);
  pressBack();  // 2.3 s after closing: ignored
  step(0.3);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_THAT(sounds(), IsEmpty());
  pressBack();  // 2.6 s after closing
  step(0.2);
  EXPECT_TRUE(isExitPopupVisible);
}

TEST_F(SettingPanelTest, MenuLocksDoNotBlockTheBackKeyRightAfterUnfolding) {
  startGame();
  tap(kSettingsSpot);
  // At 0.3 s the overlay's menus are still locked, as they return only 0.6 s after the settings
  // tap. The key must work regardless.
  step(0.3);
  pressBack();
  step(0.2);
  EXPECT_TRUE(isExitPopupVisible);
}

TEST_F(SettingPanelTest, LevelButtonOpensThePopupWhoseBackgroundOnlyPlaysTheTapSound) {
  startGame();
  tap(kSettingsSpot);
  step(0.6);
  tap(kLevelSpot);
  step(0.4);
  ASSERT_TRUE(isExitPopupVisible);
  ASSERT_FLOAT_EQ(popupScale(), 1.0f);

  events.clear();
  tap(kPopupBackgroundSpot);
  tap(kSettingsSpot);  // covered by the popup
  step(1.0);
  // One sound for each tap. The second comes from the popup too, since a settings button that had
  // answered would have folded the column, and the last check finds the level button still at 590.
  EXPECT_THAT(sounds(), ElementsAre("tap button.mp3", "tap button.mp3"));
  EXPECT_TRUE(isExitPopupVisible);
  EXPECT_FLOAT_EQ(popupScale(), 1.0f);
  EXPECT_EQ(sceneName(), "HiddenObject");
  EXPECT_THAT(worldPosition(button("Btn_Menu.png")), At(60, 590));
}

TEST_F(SettingPanelTest, NoClosesThePopupSwapsTheBannersBackAndReopensTheMenus) {
  startGame();
  tap(kSettingsSpot);
  step(0.6);
  tap(kLevelSpot);
  step(0.4);
  events.clear();
  tap(kNoSpot);
  EXPECT_THAT(sounds(), ElementsAre("tap button.mp3"));
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_THAT(hostCalls(), ElementsAre("bannerAdBottom", "rectangleBannerHide"));
  step(0.2);
  EXPECT_FLOAT_EQ(popupScale(), 0.0f);

  // The column is still out and its sound button works at once; the level
  // button waits out the busy time.
  tap(kSoundSpot);
  EXPECT_EQ(isMusic, 0);
  // This tap falls 0.2 s after closing, within the busy time. The next level tap comes at 0.2 +
  // 0.5 + 2.0 = 2.7 s, just past the 2.5 s.
  tap(kLevelSpot);
  step(0.5);
  EXPECT_FALSE(isExitPopupVisible);
  step(2.0);
  tap(kLevelSpot);
  step(0.2);
  EXPECT_TRUE(isExitPopupVisible);
}

TEST_F(SettingPanelTest, PopupButtonsActOnTheFingersReleaseOnly) {
  startGame();
  pressBack();
  step(0.4);
  events.clear();

  ff::test::touchDown(kYesSpot);
  // Holding the finger down for half a second must neither play the sound nor leave the game.
  step(0.5);
  EXPECT_THAT(sounds(), IsEmpty());
  EXPECT_EQ(sceneName(), "HiddenObject");
  ff::test::touchMove({500, 100});
  ff::test::touchUp({500, 100});  // slid off: cancelled
  step(0.1);
  EXPECT_EQ(sceneName(), "HiddenObject");

  ff::test::touchDown(kNoSpot);
  step(0.3);
  EXPECT_TRUE(isExitPopupVisible);
  ff::test::touchUp(kNoSpot);
  // Checked without a step, so the release itself closes the popup.
  EXPECT_FALSE(isExitPopupVisible);
}

TEST_F(SettingPanelTest, ClosedPopupAnswersNoTapWhereItsButtonsWouldBe) {
  startGame();
  // Run before the popup was ever opened and again after it closed, as its buttons could be left
  // answering in either state. The short step gives a delayed reaction time to show.
  auto tapWherePopupButtonsWouldBe = [&] {
    events.clear();
    tap(kYesSpot);
    tap(kNoSpot);
    tap(kPopupBackgroundSpot);
    step(0.2);
    EXPECT_THAT(sounds(), IsEmpty());
    EXPECT_EQ(sceneName(), "HiddenObject");
    EXPECT_FALSE(isExitPopupVisible);
  };
  tapWherePopupButtonsWouldBe();
  pressBack();
  step(0.4);
  pressBack();
  step(0.2);
  tapWherePopupButtonsWouldBe();
}

// In a squeezed game the popup stands 130 points left of the screen's middle;
// taps beside it, even at the screen's far edges, must not reach the game.
TEST_F(SettingPanelTest, OpenPopupKeepsEveryTapFromTheGameUnderIt) {
  // Set before init(), which builds the overlay and squeezes the layer.
  isIphon5 = true;
  i5Width = 130;
  // Built by hand because bareGameScene() passes no row and would give the unsqueezed game; the
  // pointer is also needed to read touchesDown.
  ff::RefPtr<BareGame> game(new BareGame(kSqueezedBareGame));
  ASSERT_TRUE(game->init());
  ff::RefPtr<ff::Scene> scene = ff::Scene::create();
  scene->addChild(game.get());
  ff::Director::shared().runWithScene(scene);
  step(2.0);
  tap({1010, 20});
  // Shows that a tap on this spot does reach the game while no popup is open. Without it the
  // unchanged count below would prove nothing.
  EXPECT_EQ(game->touchesDown, 1);

  pressBack();
  step(0.4);
  ASSERT_TRUE(isExitPopupVisible);
  for (ff::Vec2 edge : {ff::Vec2{1010, 20}, ff::Vec2{1010, 748}, ff::Vec2{15, 20}}) tap(edge);
  EXPECT_EQ(game->touchesDown, 1);

  pressBack();
  step(0.3);
  ASSERT_FALSE(isExitPopupVisible);
  tap({1010, 20});
  EXPECT_EQ(game->touchesDown, 2);
}

TEST_F(SettingPanelTest, HiddenPanelCannotBeTappedUntilShownAgain) {
  setting_panel* panel = startGame();
  panel->Hide_Panal();
  tap(kSettingsSpot);
  step(0.6);
  EXPECT_THAT(sounds(), IsEmpty());
  // The search ignores visibility, so a hidden button is still found and can be asked.
  EXPECT_FALSE(button("Btn_setting.png")->isVisible());

  panel->Show_Panal();
  tap(kSettingsSpot);
  step(0.6);
  EXPECT_THAT(sounds(), ElementsAre("tap button.mp3"));
  EXPECT_THAT(worldPosition(button("Btn_Menu.png")), At(60, 590));
}

// The way back after yes: hidden-object flag first, then the Christmas house,
// else the world map.
using WayBackCase = std::tuple<bool, bool, const char*>;
// Each case holds isHiddenLevelScrenn, isLevelClean and the name of the scene expected after yes.
class WayBackTest : public OverlayTest, public ::testing::WithParamInterface<WayBackCase> {};

TEST_P(WayBackTest, YesReplacesTheGameAtOnceWithTheSelectionItCameFrom) {
  const auto [hidden, clean, expected] = GetParam();
  startGame();
  // The flags are set once the game is already running, so the choice has to be made at yes and
  // not when the overlay is built.
  isHiddenLevelScrenn = hidden;
  isLevelClean = clean;
  pressBack();
  step(0.4);
  events.clear();
  tap(kYesSpot);
  EXPECT_THAT(sounds(), ElementsAre("tap button.mp3"));
  // Yes sends the pair of banner calls twice, where no sends it once; the order counts as well.
  EXPECT_THAT(hostCalls(), ElementsAre("bannerAdBottom", "rectangleBannerHide", "bannerAdBottom",
                                       "rectangleBannerHide"));
  stepFrames(1);
  EXPECT_EQ(sceneName(), expected);
  ASSERT_EQ(events.named("scene").size(), 1u);
  EXPECT_EQ(events.named("scene")[0]["via"], "replace");
}

// All four flag pairs are covered. The last one settles the priority: with both flags set, the
// hidden-object screen wins.
INSTANTIATE_TEST_SUITE_P(Flags, WayBackTest,
                         ::testing::Values(WayBackCase{false, false, "Level_Screen"},
                                           WayBackCase{false, true, "Christmas_Level_Screen"},
                                           WayBackCase{true, false, "HiddenLevelScreen"},
                                           WayBackCase{true, true, "HiddenLevelScreen"}));

TEST_F(SettingPanelTest, ChristmasHouseGameStoresItsOverlayAndLeadsBackToTheHouse) {
  setting_panel* panel = startGame("Christmas_GiftView", true);
  EXPECT_EQ(stn_Christ_GiftView, panel);
  // startGame() set this flag before the scene was built, and building the overlay must leave it
  // alone, as the way back depends on it.
  EXPECT_TRUE(isLevelClean);
  pressBack();
  step(0.4);
  tap(kYesSpot);
  stepFrames(1);
  EXPECT_EQ(sceneName(), "Christmas_Level_Screen");
}

}  // namespace
}  // namespace overlay_test
