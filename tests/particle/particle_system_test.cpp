// The simulation on a stepped clock: how many particles an effect shows over
// time, where they go and what gets drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/particle/particle_system.h"

namespace ff {
namespace {

// A still, steady effect: 50 particles living exactly 1 s, so 50 births per second.
ParticleDescription steady() {
  ParticleDescription d;
  d.maxParticles = 50;
  d.particleLifespan = 1;
  d.particleLifespanVariance = 0;
  d.speed = 0;
  d.speedVariance = 0;
  d.angleVariance = 0;
  return d;
}

ParticleSystem systemOf(const ParticleDescription& d) {
  return ParticleSystem(std::make_shared<const ParticleDescription>(d));
}

void run(ParticleSystem& s, int frames, double dt = 1.0 / 60, Vec2 at = {}) {
  for (int i = 0; i < frames; ++i) s.update(dt, at);
}

struct Sample {
  double time;
  size_t count;
  bool active;
};

struct CountStory {
  const char* name;  // also the test name
  float duration;
  std::vector<Sample> samples;
};

class ParticleCountOverTime : public ::testing::TestWithParam<std::tuple<CountStory, int>> {};

TEST_P(ParticleCountOverTime, FollowsBirthRateAndLifespanAtAnyFrameRate) {
  const auto& [story, fps] = GetParam();
  ParticleDescription d = steady();
  d.duration = story.duration;
  ParticleSystem s = systemOf(d);
  double dt = 1.0 / fps;
  int frame = 0;
  for (const Sample& sample : story.samples) {
    int target = static_cast<int>(std::lround(sample.time * fps));
    run(s, target - frame, dt);
    frame = target;
    EXPECT_EQ(s.particleCount(), sample.count) << story.name << " at " << sample.time << " s";
    EXPECT_EQ(s.isActive(), sample.active) << story.name << " at " << sample.time << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, ParticleCountOverTime,
    ::testing::Combine(::testing::Values(
                           // Snow: fills up to maxParticles within one lifespan and stays full.
                           CountStory{
                               "Forever",
                               kDurationForever,
                               {{0.1, 5, true}, {0.5, 25, true}, {1.0, 50, true}, {3.0, 50, true}}},
                           // A burst: births for 0.5 s, then the last ones fade out 1 s later.
                           CountStory{"HalfASecond",
                                      0.5f,
                                      {{0.1, 5, true},
                                       {0.5, 25, false},
                                       {1.0, 25, false},
                                       {1.2, 15, false},
                                       {1.5, 0, false},
                                       {4.0, 0, false}}}),
                       ::testing::Values(60, 30)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "At" +
             std::to_string(std::get<1>(info.param)) + "fps";
    });

TEST(ParticleSystem, RestartWhileRunningStartsAfresh) {
  ParticleDescription d = steady();
  d.duration = 0.5f;
  ParticleSystem s = systemOf(d);
  run(s, 24);  // 0.4 s: 20 particles, still emitting
  ASSERT_EQ(s.particleCount(), 20u);
  s.start();
  EXPECT_EQ(s.particleCount(), 0u);
  EXPECT_TRUE(s.isActive());
  run(s, 24);  // the duration counts from the restart
  EXPECT_EQ(s.particleCount(), 20u);
  EXPECT_TRUE(s.isActive());
  run(s, 6);
  EXPECT_FALSE(s.isActive());
  EXPECT_EQ(s.particleCount(), 25u);
}

TEST(ParticleSystem, StopLetsLiveParticlesFinish) {
  ParticleSystem s = systemOf(steady());
  run(s, 60);
  s.stop();
  EXPECT_FALSE(s.isActive());
  EXPECT_EQ(s.particleCount(), 50u);
  run(s, 30);
  EXPECT_EQ(s.particleCount(), 25u);
  run(s, 30);
  EXPECT_EQ(s.particleCount(), 0u);
  run(s, 60);
  EXPECT_EQ(s.particleCount(), 0u);
}

TEST(ParticleSystem, RadiusModeCirclesInwardsAroundTheEmitter) {
  ParticleDescription d = steady();
  d.emitterType = EmitterType::Radius;
  d.maxParticles = 2;  // one birth each half second
  d.angle = 0;
  d.maxRadius = 100;
  d.minRadius = 0;
  d.rotatePerSecond = 90;
  d.gravity = {0, -500};  // gravity belongs to the other mode
  ParticleSystem s = systemOf(d);
  Vec2 emitter{300, 200};
  run(s, 45, 1.0 / 60, emitter);  // 0.75 s: the first particle is 0.25 s old
  ASSERT_EQ(s.particleCount(), 1u);
  const Particle& p = s.particles()[0];
  EXPECT_NEAR(p.pos.length(), 75, 0.01);
  EXPECT_NEAR(std::atan2(p.pos.y, p.pos.x) * 180 / M_PI, 22.5, 0.01);
  run(s, 15, 1.0 / 60, emitter);  // 1.0 s: the first is half way in
  ASSERT_EQ(s.particleCount(), 2u);
  float first = std::min(s.particles()[0].pos.length(), s.particles()[1].pos.length());
  float newborn = std::max(s.particles()[0].pos.length(), s.particles()[1].pos.length());
  EXPECT_NEAR(first, 50, 0.01);
  EXPECT_NEAR(newborn, 100, 0.01);
}

TEST(ParticleSystem, GravityModeFliesAlongTheAngleAndFalls) {
  ParticleDescription d = steady();
  d.maxParticles = 1;
  d.particleLifespan = 3;  // first birth at 3 s, then watch it for 1 s
  d.speed = 200;
  d.angle = 90;
  d.gravity = {0, -100};
  ParticleSystem s = systemOf(d);
  run(s, 180);
  ASSERT_EQ(s.particleCount(), 1u);
  run(s, 60);
  const Particle& p = s.particles()[0];
  EXPECT_NEAR(p.pos.x, 0, 0.001);
  EXPECT_NEAR(p.pos.y, 200 * 1.0 - 0.5 * 100 * 1.0, 2.0);  // 150, up to the stepping error
  EXPECT_LT(p.dir.y, 200);
}

TEST(ParticleSystem, VerticesAreScaledPremultipliedSquares) {
  ParticleDescription d = steady();
  d.maxParticles = 1;
  d.startParticleSize = 20;
  d.startColor = d.finishColor = {1, 0.5f, 0, 0.5f};
  ParticleSystem s = systemOf(d);
  Affine toWorld{2, 0, 0, 2, 100, 100};  // emitter at (100, 100), scale 2
  run(s, 61, 1.0 / 60, toWorld.apply(Vec2{}));
  ASSERT_EQ(s.particleCount(), 1u);
  std::vector<Vertex> v;
  s.buildVertices(toWorld, v);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].pos, Vec2(80, 80));    // bl
  EXPECT_EQ(v[1].pos, Vec2(120, 80));   // br
  EXPECT_EQ(v[2].pos, Vec2(80, 120));   // tl
  EXPECT_EQ(v[3].pos, Vec2(120, 120));  // tr
  EXPECT_EQ(v[0].color, (Color4B{128, 64, 0, 128}));
  EXPECT_EQ(v[2].v, 0);  // top row of the texture at the top
  EXPECT_EQ(v[0].v, 1);
}

TEST(ParticleSystem, ParkedFarAwayAndLongPausesStayFiniteAndBounded) {
  ParticleDescription d = steady();
  d.speed = 80;
  d.speedVariance = 40;
  d.angleVariance = 180;
  d.gravity = {0, -50};
  d.radialAcceleration = 30;
  d.tangentialAcceleration = 20;
  d.rotationEnd = 720;
  ParticleSystem s = systemOf(d);
  Affine parked{1.3f, 0, 0, 1.3f, 100000000, 100000000};
  run(s, 120, 1.0 / 60, parked.apply(Vec2{}));
  s.update(1e6, parked.apply(Vec2{}));  // a frame after a very long stall
  EXPECT_LE(s.particleCount(), 50u);
  run(s, 30, 1.0 / 60, parked.apply(Vec2{}));
  std::vector<Vertex> v;
  s.buildVertices(parked, v);
  ASSERT_FALSE(v.empty());
  for (const Vertex& x : v) {
    ASSERT_TRUE(std::isfinite(x.pos.x) && std::isfinite(x.pos.y));
    EXPECT_GT(x.pos.x, 9e7);
  }
}

TEST(ParticleSystem, TinyLifespanStaysWithinTheParticleBudget) {
  ParticleDescription d = steady();
  d.particleLifespan = 1e-20f;  // an absurd birth rate
  ParticleSystem s = systemOf(d);
  run(s, 10);
  EXPECT_LE(s.particleCount(), 50u);
}

}  // namespace
}  // namespace ff
