// Emitter nodes in a running scene, as the games use them: snow that runs
// from the start, reward bursts created stopped and restarted later, a
// sparkle parked off screen and moved to where something changed.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/scene.h"
#include "tests/particle/plist_fixtures.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

using test::plistXml;
using test::real;
using test::str;

// Keeps what each drawTriangles call of a frame received.
class CapturingRenderer : public NullRenderer {
 public:
  struct Call {
    TextureId texture;
    BlendFunc blend;
    std::vector<Vertex> vertices;
    size_t indices;
  };
  void beginFrame(int w, int h, Size design, Color4F clear) override {
    // Dropping the old calls here leaves only the latest frame in the list, so a test that draws
    // several times still counts the calls of one frame.
    calls.clear();
    NullRenderer::beginFrame(w, h, design, clear);
  }
  void drawTriangles(TextureId tex, BlendFunc blend, const Vertex* v, size_t nv,
                     const uint16_t* idx, size_t ni) override {
    // The vertices are copied so a test can read them after the call has returned. Of the indices
    // only the number is kept.
    calls.push_back({tex, blend, std::vector<Vertex>(v, v + nv), ni});
    NullRenderer::drawTriangles(tex, blend, v, nv, idx, ni);
  }
  std::vector<Call> calls;
};

// Each quad takes four vertices in a row, and its first and last are opposite corners, so their
// midpoint is the centre: (80, 80) and (120, 120) give (100, 100).
Vec2 centerOfQuad(const std::vector<Vertex>& v, size_t q) {
  return (v[q * 4].pos + v[q * 4 + 3].pos) * 0.5f;
}

class ParticleEmitterTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto r = std::make_unique<CapturingRenderer>();
    // The plain pointer is taken before ownership moves to the Director, and is good only while
    // the Director keeps this renderer.
    renderer = r.get();
    Director::shared().setRenderer(std::move(r));
    scene = Scene::create();
    Director::shared().runWithScene(scene);
    stepFrames(1);
  }
  void TearDown() override {
    // Emitters of one file share cached data, so the cache is emptied lest a later test be given
    // this one's. It goes first, while the base class still has the engine up.
    clearParticleCache();
    EngineTest::TearDown();
  }

  // Writes a plist into this test's folder, with a 2x2 picture beside it
  // named as the file asks; returns its path.
  std::string writePlist(const std::string& name, std::vector<test::PlistEntry> entries) {
    entries.push_back(str("textureFileName", "dot.png"));
    savePng(writableDir() + "dot.png", test::solidImage(2, 2, {255, 255, 255, 255}));
    return writeRaw(name, plistXml(entries));
  }
  std::string writeRaw(const std::string& name, const std::string& text) {
    std::string path = writableDir() + name;
    // The temporary stream closes at the end of this statement, so the file is complete before an
    // emitter reads it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The result is a plain pointer to a child of the scene. A test that removes the emitter and
  // reads it afterwards must hold a RefPtr of its own.
  ParticleEmitter* add(const std::string& path, Vec2 at = {512, 384}) {
    ParticleEmitter* e = scene->addChild(ParticleEmitter::create(path));
    e->setPosition(at);
    return e;
  }

  void draw() { Director::shared().drawFrame(); }

  CapturingRenderer* renderer = nullptr;
  RefPtr<Scene> scene;
};

// 20 still particles of 1 s: 20 births per second.
std::vector<test::PlistEntry> still(double duration) {
  // Without speed or variance the counts and places can be worked out by hand: a duration of 0.25
  // s gives 20 * 0.25 = 5 particles, all at the emitter. The faulty file test also needs the first
  // two keys to stand before the duration.
  return {real("maxParticles", 20),    real("particleLifespan", 1),
          real("duration", duration),  real("speed", 0),
          real("speedVariance", 0),    real("particleLifespanVariance", 0),
          real("startParticleSize", 8)};
}

TEST_F(ParticleEmitterTest, BurstCreatedStoppedBurstsOnEachRestart) {
  ParticleEmitter* burst = add(writePlist("burst.plist", still(0.25)));
  // Stopping before any time has passed means no particle is born, and neither creation nor stop
  // counts as a restart.
  burst->stop();
  step(1.0);
  EXPECT_EQ(burst->particleCount(), 0u);
  EXPECT_EQ(burst->restarts(), 0u);

  burst->start();
  step(0.25);
  EXPECT_EQ(burst->particleCount(), 5u);
  EXPECT_FALSE(burst->isActive());  // the file's duration is over
  step(1.0);
  EXPECT_EQ(burst->particleCount(), 0u);

  burst->start();
  step(0.1);
  burst->start();  // a second request before the first burst ended starts afresh
  step(0.1);
  // Only the 0.1 s since the last start counts, 20 * 0.1 = 2. Had the earlier burst been kept
  // there would be 4.
  EXPECT_EQ(burst->particleCount(), 2u);
  EXPECT_EQ(burst->restarts(), 3u);

  nlohmann::json d;
  burst->describe(d);
  EXPECT_EQ(d["plist"], writableDir() + "burst.plist");
  EXPECT_EQ(d["active"], true);
  EXPECT_EQ(d["restarts"], 3);
}

TEST_F(ParticleEmitterTest, SnowRunsFromCreationPausesWithItsNodeAndEndsWithCleanup) {
  ParticleEmitter* snow = add(writePlist("snow.plist", still(kDurationForever)));
  step(0.5);
  EXPECT_TRUE(snow->isActive());
  // Ten births are due by 0.5 s, the tenth at that very moment, so nine is accepted too.
  EXPECT_GE(snow->particleCount(), 9u);
  EXPECT_LE(snow->particleCount(), 10u);

  snow->pause();
  size_t frozen = snow->particleCount();
  step(2.0);
  EXPECT_EQ(snow->particleCount(), frozen);
  snow->resume();
  step(1.0);
  // The two paused seconds add nothing. After 1.5 s of running 30 were born and the 10 oldest have
  // died, which leaves the full 20.
  EXPECT_EQ(snow->particleCount(), 20u);

  snow->stop();
  step(0.5);
  EXPECT_EQ(snow->particleCount(), 10u);  // live ones finish their lives
  // This reference keeps the emitter alive once its parent lets go, so that its count can still be
  // read below.
  RefPtr<ParticleEmitter> keep(snow);
  snow->removeFromParent();
  step(1.0);
  EXPECT_EQ(keep->particleCount(), 10u);  // no more updates once cleaned up
}

TEST_F(ParticleEmitterTest, FreeParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
  std::vector<test::PlistEntry> relative = still(kDurationForever);
  relative.push_back(real("positionType", 1));
  ParticleEmitter* free = add(writePlist("free.plist", still(kDurationForever)), {100, 100});
  ParticleEmitter* grouped = add(writePlist("grouped.plist", relative), {100, 100});
  step(0.5);
  free->setPosition(800, 600);
  grouped->setPosition(800, 600);
  // The scale is set after the first births, yet it must not shift those particles from their
  // birth place.
  free->setScale(2);
  step(0.25);
  draw();
  ASSERT_EQ(renderer->calls.size(), 2u);  // one call per emitter

  const std::vector<Vertex>& fv = renderer->calls[0].vertices;
  int atBirthPlace = 0, atNewPlace = 0;
  for (size_t q = 0; q < fv.size() / 4; ++q) {
    Vec2 c = centerOfQuad(fv, q);
    if (c.distance({100, 100}) < 0.01f) ++atBirthPlace;
    if (c.distance({800, 600}) < 0.01f) ++atNewPlace;
  }
  EXPECT_GE(atBirthPlace, 9);
  EXPECT_GE(atNewPlace, 4);
  // About 10 births happen before the move and 5 after it, and none is old enough to die. The sum
  // shows that no particle was left anywhere else.
  EXPECT_EQ(atBirthPlace + atNewPlace, static_cast<int>(fv.size() / 4));
  EXPECT_FLOAT_EQ(fv[1].pos.x - fv[0].pos.x, 16);  // 8 units at scale 2

  const std::vector<Vertex>& gv = renderer->calls[1].vertices;
  for (size_t q = 0; q < gv.size() / 4; ++q) {
    EXPECT_LT(centerOfQuad(gv, q).distance({800, 600}), 0.01f);
  }
}

TEST_F(ParticleEmitterTest, SparkleParkedOffScreenShowsOnlyWhereItIsRestarted) {
  // At this distance neighbouring float values are 8 units apart, so rounding left over from the
  // parking place could far exceed the 0.01 allowed below.
  ParticleEmitter* sparkle = add(writePlist("sparkle.plist", still(0.5)), {100000000, 100000000});
  sparkle->setScale(1.3f);
  sparkle->stop();
  step(1.0);
  sparkle->setPosition(400, 300);
  sparkle->start();
  step(0.3);
  draw();
  ASSERT_EQ(renderer->calls.size(), 1u);
  const std::vector<Vertex>& v = renderer->calls[0].vertices;
  ASSERT_EQ(v.size(), 4 * sparkle->particleCount());
  // The loop below would pass without checking anything if there were no vertices.
  ASSERT_FALSE(v.empty());
  for (size_t q = 0; q < v.size() / 4; ++q) {
    EXPECT_LT(centerOfQuad(v, q).distance({400, 300}), 0.01f);
  }
}

TEST_F(ParticleEmitterTest, AllParticlesDrawInOneCallWithTheBlendAdaptedToPremultipliedColour) {
  struct Case {
    int src, dst;
    BlendFunc drawn;
  };
  // Premultiplied colours already contain their alpha, so a source factor of alpha has to become
  // one. Otherwise full red at alpha 0.5, stored as 0.5, would be weighted again to 0.25. The
  // other source factors stay as the file gives them.
  const Case cases[] = {
      {blend::kSrcAlpha, blend::kOne, {blend::kOne, blend::kOne}},
      {blend::kSrcAlpha, blend::kOneMinusSrcAlpha, kBlendPremultiplied},
      {blend::kOne, blend::kOneMinusSrcAlpha, kBlendPremultiplied},
      {blend::kDstColor, blend::kZero, {blend::kDstColor, blend::kZero}},
  };
  for (const Case& c : cases) {
    std::vector<test::PlistEntry> entries = still(kDurationForever);
    entries.push_back(real("blendFuncSource", c.src));
    entries.push_back(real("blendFuncDestination", c.dst));
    // Each pair gets a file name of its own, so no case is served the cached description of
    // another.
    std::string name = "blend" + std::to_string(c.src) + "_" + std::to_string(c.dst) + ".plist";
    ParticleEmitter* e = add(writePlist(name, entries));
    step(1.0);
    draw();
    ASSERT_EQ(renderer->calls.size(), 1u) << name;
    EXPECT_EQ(renderer->calls[0].blend, c.drawn) << name;
    EXPECT_NE(renderer->calls[0].texture, 0u);
    // A quad is two triangles of three indices, so 20 particles make 120.
    EXPECT_EQ(renderer->calls[0].indices, e->particleCount() * 6);
    EXPECT_EQ(Director::shared().renderer().lastFrameStats().drawCalls, 1);
    // Removing the emitter keeps the next case at one draw call.
    e->removeFromParent();
  }
}

TEST_F(ParticleEmitterTest, EmbeddedTextureIsUsedWhenThePictureIsNotBeside) {
  std::vector<test::PlistEntry> entries = still(kDurationForever);
  entries.push_back(str("textureFileName", "not_shipped.png"));
  entries.push_back(
      str("textureImageData", test::embeddedTexture(test::solidImage(5, 3, {255, 0, 0, 255}))));
  // writePlist would add a second textureFileName, so the text is written directly. The picture
  // sizes differ, 5x3 here and 7x7 later, to tell which one was loaded.
  std::string path = writeRaw("embedded.plist", plistXml(entries));
  ParticleEmitter* e = add(path);
  ASSERT_NE(e->texture(), nullptr);
  EXPECT_EQ(e->texture()->width(), 5);
  EXPECT_EQ(e->texture()->height(), 3);
  // A second emitter of the file shares the decoded texture.
  EXPECT_EQ(add(path)->texture(), e->texture());
  EXPECT_TRUE(events.named("missing").empty());

  // With the picture beside the file, the picture wins.
  savePng(writableDir() + "not_shipped.png", test::solidImage(7, 7, {0, 0, 255, 255}));
  // Without this the new emitter could be given the embedded texture cached above.
  clearParticleCache();
  EXPECT_EQ(add(path)->textureRect().size, Size(7, 7));
}

TEST_F(ParticleEmitterTest, MissingFileGivesAQuietEmitterAndOneMissingEvent) {
  ParticleEmitter* a = add("NoSuchEffect.plist");
  ParticleEmitter* b = add("NoSuchEffect.plist");
  step(1.0);
  draw();
  EXPECT_EQ(a->particleCount() + b->particleCount(), 0u);
  EXPECT_TRUE(renderer->calls.empty());
  std::vector<nlohmann::json> missing = events.named("missing");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0]["asset"], "NoSuchEffect.plist");
}

TEST_F(ParticleEmitterTest, FaultyFileWarnsOnceAndKeepsWhatItCouldRead) {
  std::string good = plistXml(still(kDurationForever));
  // The cut falls just before the duration key, so the closing tags are lost as well.
  std::string path = writeRaw("cut.plist", good.substr(0, good.find("<key>duration")));
  testing::internal::CaptureStderr();
  ParticleEmitter* a = add(path);
  add(path);
  std::string err = testing::internal::GetCapturedStderr();
  // Both emitters are created during the capture, so a single line break means the second one
  // added no warning.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("cut.plist"), std::string::npos) << err;
  EXPECT_EQ(a->description().maxParticles, 20);  // read before the cut
  EXPECT_FLOAT_EQ(a->description().particleLifespan, 1);
}

}  // namespace
}  // namespace ff
