// Reward bursts and the completion signal of the overlay.
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/particle/particle_emitter.h"
#include "tests/overlay/overlay_fixture.h"

namespace overlay_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks reward bursts and the completion signal on a bare game's overlay, through the emitters
// among the panel's children, the recorded sounds and the level button's scale. A burst adds its
// emitter at once, while its start and sound wait for the delay; completion brings the column out
// if it is folded and sets the level button pulsing. Events are cleared when the game has started,
// so sounds() reports only what a test causes.
std::vector<ff::ParticleEmitter*> emittersOf(setting_panel* panel) {
  std::vector<ff::ParticleEmitter*> out;
  for (const auto& child : panel->children()) {
    if (auto* e = dynamic_cast<ff::ParticleEmitter*>(child.get())) out.push_back(e);
  }
  return out;
}

class RewardTest : public OverlayTest {};

TEST_F(RewardTest, SkippedBurstMakesNothing) {
  setting_panel* panel = startGame();
  // With the third argument true, no emitter is made and no sound follows, even after a second.
  panel->Particle1({400, 300}, 0.0f, true, how_many_coin);
  step(1.0);
  EXPECT_THAT(emittersOf(panel), IsEmpty());
  EXPECT_THAT(sounds(), IsEmpty());
}

TEST_F(RewardTest, BurstWaitsForItsDelayThenStartsWithItsSound) {
  setting_panel* panel = startGame();
  panel->Particle1({400, 300}, 0.4f, false, how_many_coin);
  // The emitter already exists here, in place but inactive.
  const auto emitters = emittersOf(panel);
  ASSERT_EQ(emitters.size(), 1u);
  EXPECT_EQ(emitters[0]->plist(), "toolComplete.plist");
  EXPECT_EQ(emitters[0]->position(), (ff::Vec2{400, 300}));
  step(0.3);
  EXPECT_FALSE(emitters[0]->isActive());
  EXPECT_THAT(sounds(), IsEmpty());
  step(0.1);
  EXPECT_EQ(emitters[0]->restarts(), 1u);
  EXPECT_THAT(sounds(), ElementsAre("tool_particle.mp3"));
}

TEST_F(RewardTest, TwoBurstsATenthApartStartTheSecondEmitterTwice) {
  setting_panel* panel = startGame();
  panel->Particle1({200, 200}, 0.5f, false, how_many_coin);
  step(0.1);
  panel->Particle1({600, 400}, 0.5f, false, how_many_coin);
  const auto emitters = emittersOf(panel);
  ASSERT_EQ(emitters.size(), 2u);

  // The requests fall due at 0.5 and 0.6 s, and 0.1 s has passed. Both moments restart the newer
  // emitter; the older one stays idle, though two sounds are played.
  step(0.4);  // the first request's moment
  EXPECT_EQ(emitters[0]->restarts(), 0u);
  EXPECT_EQ(emitters[1]->restarts(), 1u);
  step(0.1);
  EXPECT_EQ(emitters[0]->restarts(), 0u);
  EXPECT_FALSE(emitters[0]->isActive());
  EXPECT_EQ(emitters[0]->position(), (ff::Vec2{200, 200}));
  EXPECT_EQ(emitters[1]->restarts(), 2u);
  EXPECT_THAT(sounds(), ElementsAre("tool_particle.mp3", "tool_particle.mp3"));
}

TEST_F(RewardTest, CompletionWhileFoldedUnfoldsSilentlyAndPulsesTheLevelButton) {
  setting_panel* panel = startGame();
  ff::Node* level = button("Btn_Menu.png");
  panel->OpenSetting_Pannal();
  step(0.5);
  EXPECT_THAT(sounds(), IsEmpty());
  EXPECT_NEAR(worldPosition(level).y, 590.0f, 0.5f);
  EXPECT_NEAR(worldPosition(button("Btn_sound_on.png")).y, 468.0f, 0.5f);
  // The pulse shrinks from 1.0 to 0.9 in one second and grows back in the next, so half a second
  // in it is at 0.95.
  EXPECT_NEAR(level->scaleX(), 0.95f, 0.01f);
  step(0.5);
  EXPECT_NEAR(level->scaleX(), 0.9f, 0.01f);
  step(1.0);
  EXPECT_NEAR(level->scaleX(), 1.0f, 0.01f);
  // Now 30.5 s after the signal: fifteen full pulses of 2 s and half a second more.
  step(28.5);
  EXPECT_NEAR(level->scaleX(), 0.95f, 0.01f);

  // The child leaves through the pulsing level button.
  ff::test::tap({60, 590});
  step(0.2);
  EXPECT_TRUE(isExitPopupVisible);
}

TEST_F(RewardTest, CompletionWhileUnfoldedOnlyStartsThePulse) {
  setting_panel* panel = startGame();
  ff::test::tap({60, 708});
  step(1.0);
  ff::Node* level = button("Btn_Menu.png");
  events.clear();
  panel->OpenSetting_Pannal();
  // No action on the button's parent means that a column already out is not moved again.
  EXPECT_EQ(level->parent()->numberOfRunningActions(), 0u);
  step(1.0);
  EXPECT_NEAR(worldPosition(level).y, 590.0f, 0.5f);
  EXPECT_NEAR(level->scaleX(), 0.9f, 0.01f);
  EXPECT_THAT(sounds(), IsEmpty());

  // Folding still works; the pulse goes on under the settings button.
  ff::test::tap({60, 708});
  step(1.5);
  EXPECT_NEAR(worldPosition(level).y, 708.0f, 0.5f);
  // The pulse belongs to the button itself, so folding the column does not end it.
  EXPECT_GT(level->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace overlay_test
