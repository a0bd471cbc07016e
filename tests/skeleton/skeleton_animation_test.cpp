// How a skeleton moves: bone world transforms over time, the track queue,
// animation numbers in file order, curves, slot timelines and drawing.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/null_renderer.h"
#include "engine/scene/tree_dump.h"
#include "engine/skeleton/skeleton_cache.h"
#include "tests/skeleton/skeleton_fixture.h"

namespace ff::test {
namespace {

constexpr float kTol = 1e-3f;

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTol);
  EXPECT_NEAR(actual.y, expected.y, kTol);
}

TEST_F(SkeletonTest, WavingArmPosesTheBonesAtEachMoment) {
  struct Moment {
    double at;
    Vec2 arm;
    float armRotation;
    Vec2 hand;
    float handRotation;
  };
  // The arm turns 90 degrees a second; it jumps 10 right at 0.5 s; the
  // animation loops, so 1.25 s poses like 0.25 s.
  const Moment moments[] = {
      {0.0, {100, 50}, 0, {140, 50}, 90},
      {0.25, {100, 50}, 22.5f, {136.955f, 65.307f}, 112.5f},
      {0.5, {110, 50}, 45, {138.284f, 78.284f}, 135},
      {1.25, {100, 50}, 22.5f, {136.955f, 65.307f}, 112.5f},
  };
  SkeletonAnimation* skel = addVillage();
  ASSERT_TRUE(skel->setAnimation(0, "wave", true));
  double now = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    step(m.at - now);
    now = m.at;
    const BonePose* arm = skel->pose()->findBone("arm");
    const BonePose* hand = skel->pose()->findBone("hand");
    expectNear(arm->worldPosition(), m.arm);
    EXPECT_NEAR(arm->worldRotation(), m.armRotation, kTol);
    expectNear(hand->worldPosition(), m.hand);
    EXPECT_NEAR(hand->worldRotation(), m.handRotation, kTol);
    // The hand's own x2 stretch survives the parent's turn.
    EXPECT_NEAR(std::hypot(hand->world.a, hand->world.b), 2, kTol);
  }
}

TEST_F(SkeletonTest, IntroOnceThenWaveLoopingFollowsOnTrackZero) {
  struct Case {
    const char* story;
    double delay;
    double waveStarts;
  };
  const Case cases[] = {{"right after the intro", 0, 2.0}, {"half a second later", 0.5, 2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    SkeletonAnimation* map = addVillage();
    // Animation number 1 is "intro" (2 s), number 0 is "wave".
    ASSERT_TRUE(map->setAnimation(0, 1, false));
    ASSERT_TRUE(map->addAnimation(0, 0, true, c.delay));
    EXPECT_EQ(map->currentAnimation(0), "intro");
    step(c.waveStarts - 1.0 / 60);
    EXPECT_EQ(map->currentAnimation(0), "intro");
    step(1.0 / 60);
    EXPECT_EQ(map->currentAnimation(0), "wave");
    EXPECT_NEAR(map->pose()->findBone("arm")->worldRotation(), 0, kTol);  // wave from its start
    step(10);
    EXPECT_EQ(map->currentAnimation(0), "wave");
    EXPECT_EQ(dumpTree(map)["tracks"], nlohmann::json::array({"wave"}));
    map->removeFromParent();
  }
}

TEST_F(SkeletonTest, QueuedAfterALoopStartsAtTheEndOfTheCurrentRound) {
  SkeletonAnimation* skel = addVillage();
  skel->setAnimation(0, "wave", true);
  step(1.5);  // half way through the second round of the 1 s wave
  skel->addAnimation(0, "intro", false);
  step(0.5 - 1.0 / 60);
  EXPECT_EQ(skel->currentAnimation(0), "wave");
  step(1.0 / 60);
  EXPECT_EQ(skel->currentAnimation(0), "intro");
}

TEST_F(SkeletonTest, AnimationNumbersFollowTheFileNotTheAlphabet) {
  write("order.json", R"({"bones": [{"name": "root"}], "animations": {
      "zeta": {}, "alpha": {}, "mid": {}}})");
  RefPtr<SkeletonRenderer> r = SkeletonRenderer::createWithFile("order.json", "village.atlas");
  ASSERT_TRUE(r);
  SkeletonAnimation* skel = scene_->addChild(SkeletonAnimation::createWithData(r->skeletonData()));
  const char* expected[] = {"zeta", "alpha", "mid"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(skel->setAnimation(0, i, false));
    EXPECT_EQ(skel->currentAnimation(0), expected[i]);
  }
  testing::internal::CaptureStderr();
  EXPECT_FALSE(skel->setAnimation(0, 3, false));
  EXPECT_FALSE(skel->setAnimation(0, "omega", false));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(skel->currentAnimation(0), "mid");
}

TEST_F(SkeletonTest, CurvesShapeTheMotionBetweenKeys) {
  struct Case {
    const char* story;
    const char* firstKey;  // the key at 0 s; the next is 100 degrees at 2 s
    double at;
    float rotation;
  };
  // The bezier with control points (0, 1) and (0, 1) has x = u^3, so an
  // eighth of the time is half the parameter, where y = 7/8.
  const Case cases[] = {
      {"linear", R"({"angle": 0})", 0.25, 12.5f},
      {"stepped holds", R"({"angle": 0, "curve": "stepped"})", 1.75, 0},
      {"stepped jumps on the key", R"({"angle": 0, "curve": "stepped"})", 2.0, 100},
      {"bezier, 3.8 numbers", R"({"angle": 0, "curve": 0, "c2": 1, "c3": 0})", 0.25, 87.5f},
      {"bezier, array", R"({"angle": 0, "curve": [0, 1, 0, 1]})", 0.25, 87.5f},
      {"turns the short way", R"({"angle": -220})", 1.0, 120},  // -220 is 140
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    write("curve.json", std::string(R"({"bones": [{"name": "root"}], "animations": {"turn":)") +
                            R"({"bones": {"root": {"rotate": [)" + c.firstKey +
                            R"(, {"time": 2, "angle": 100}]}}}}})");
    RefPtr<SkeletonRenderer> r = SkeletonRenderer::createWithFile("curve.json", "village.atlas");
    ASSERT_TRUE(r);
    SkeletonAnimation* skel =
        scene_->addChild(SkeletonAnimation::createWithData(r->skeletonData()));
    skel->setAnimation(0, "turn", false);
    step(c.at);
    EXPECT_NEAR(skel->pose()->findBone("root")->worldRotation(), c.rotation, 0.01f);
    skel->removeFromParent();
  }
}

TEST_F(SkeletonTest, LampGoesOutAndComesBackDimmed) {
  struct Moment {
    double at;
    const char* attachment;  // "" = nothing shown
    Color4F color;
  };
  const Moment moments[] = {
      {0.1, "lamp", {1, 1, 1, 1}},      // stepped: still the first key's white
      {0.25, "lamp", {0, 1, 0, 1}},     // green on its key
      {0.5, "", {0, 1, 0, 2.0f / 3}},   // out; the colour keeps fading
      {1.5, "lamp_off", {0, 1, 0, 0}},  // back, and the colour holds its last key
  };
  SkeletonAnimation* skel = addVillage();
  skel->setAnimation(0, "intro", false);
  double now = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    step(m.at - now);
    now = m.at;
    const SlotPose& light = skel->pose()->slots()[1];
    EXPECT_EQ(light.attachmentName, m.attachment);
    EXPECT_EQ(light.attachment != nullptr, *m.attachment != '\0');
    EXPECT_NEAR(light.color.r, m.color.r, kTol);
    EXPECT_NEAR(light.color.g, m.color.g, kTol);
    EXPECT_NEAR(light.color.a, m.color.a, kTol);
  }
  skel->clearTracks();
  EXPECT_EQ(skel->currentAnimation(0), "");
  EXPECT_EQ(skel->pose()->slots()[1].attachmentName, "lamp");  // back to the setup pose
}

TEST_F(SkeletonTest, DrawsEachRegionAsAQuadInSlotOrder) {
  auto recorder = std::make_unique<NullRenderer>();
  recorder->setRecording(true);
  NullRenderer* rec = recorder.get();
  Director::shared().setRenderer(std::move(recorder));
  addVillage({300, 200});
  Director::shared().drawFrame();
  ASSERT_EQ(rec->quads().size(), 2u);

  // The house: 40 x 20 centred 20 above the root, the top-left of the page.
  const Quad& house = rec->quads()[0].quad;
  expectNear(house.bl.pos, {280, 210});
  expectNear(house.tr.pos, {320, 230});
  EXPECT_NEAR(house.bl.u, 0, kTol);
  EXPECT_NEAR(house.bl.v, 20.0f / 32, kTol);
  EXPECT_NEAR(house.tr.u, 40.0f / 64, kTol);
  EXPECT_NEAR(house.tr.v, 0, kTol);
  EXPECT_EQ(rec->quads()[0].blend, kBlendPremultiplied);
  EXPECT_EQ(house.bl.color, (Color4B{255, 255, 255, 255}));

  // The lamp hangs on the turned, stretched hand at (440, 250): its local x
  // runs up (x2), its local y runs left. The stripped bottom row lifts the
  // packed part by one.
  const NullRenderer::DrawnQuad& lamp = rec->quads()[1];
  expectNear(lamp.quad.bl.pos, {444, 240});
  expectNear(lamp.quad.tr.pos, {436, 260});
  // Packed with a quarter turn counter-clockwise: the picture's bottom-left
  // is the packed area's bottom-right, its top-left the packed bottom-left.
  EXPECT_NEAR(lamp.quad.bl.u, 48.0f / 64, kTol);
  EXPECT_NEAR(lamp.quad.bl.v, 10.0f / 32, kTol);
  EXPECT_NEAR(lamp.quad.tl.u, 40.0f / 64, kTol);
  EXPECT_NEAR(lamp.quad.tl.v, 10.0f / 32, kTol);
  // Red at half alpha, premultiplied, added to what is below.
  EXPECT_EQ(lamp.quad.bl.color, (Color4B{128, 0, 0, 128}));
  EXPECT_EQ(lamp.blend, (BlendFunc{blend::kOne, blend::kOne}));
  EXPECT_EQ(lamp.texture, rec->quads()[0].texture);  // one page, one texture
}

TEST_F(SkeletonTest, CachedDataIsSharedAndEachSceneKeepsItsOwnPose) {
  SkeletonCache cache;
  cache.insert("MapLevel", SkeletonRenderer::createWithFile("village.json", "village.atlas"));
  SkeletonRenderer* cached = cache.find("MapLevel");
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->referenceCount(), 1u);  // the cache's own reference

  SkeletonAnimation* first =
      scene_->addChild(SkeletonAnimation::createWithData(cached->skeletonData()));
  first->setAnimation(0, "wave", true);
  step(0.5);
  SkeletonAnimation* second =
      scene_->addChild(SkeletonAnimation::createWithData(cached->skeletonData()));
  EXPECT_EQ(first->skeletonData(), second->skeletonData());
  EXPECT_NEAR(first->pose()->findBone("arm")->worldRotation(), 45, kTol);
  EXPECT_NEAR(second->pose()->findBone("arm")->worldRotation(), 0, kTol);

  // The scenes go; the cached skeleton stays whole.
  first->removeFromParent();
  second->removeFromParent();
  ASSERT_EQ(cache.find("MapLevel"), cached);
  EXPECT_EQ(cached->skeletonData()->animations().size(), 2u);

  // Replacing the entry gives up the cache's reference on the old renderer.
  RefPtr<SkeletonRenderer> old = cached;
  cache.insert("MapLevel", nullptr);
  EXPECT_EQ(old->referenceCount(), 1u);
  EXPECT_TRUE(cache.contains("MapLevel"));
  EXPECT_EQ(cache.find("MapLevel"), nullptr);
}

}  // namespace
}  // namespace ff::test
