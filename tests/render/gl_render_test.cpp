// Real frames on the GL ES 2 renderer, rendered headless through SDL's
// offscreen driver into a square 800 x 800 window, so every frame also
// exercises the exact-fit stretch of the 1024 x 768 design.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/png_saver.h"
#include "engine/render/texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"
#include "hosts/common/gl_window.h"
#include "tests/render/gl_scene_test.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite4{255, 255, 255, 255}, kBlack4{0, 0, 0, 255};
constexpr const char* kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// "p3.png" from ("p", 3): a fresh picture name per case.
std::string pictureName(const char* prefix, int n) {
  return std::string(prefix).append(std::to_string(n)).append(".png");
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2) {
  // The subtraction is done in int, so a channel may come out below zero, and the test is made on
  // both sides. A difference of exactly the tolerance still passes, which leaves room for rounding
  // in blending.
  const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                    actual.a - expected.a};
  for (int v : d) {
    if (v > tolerance || v < -tolerance) {
      return ::testing::AssertionFailure()
             << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
             << int(actual.a) << ") want (" << int(expected.r) << "," << int(expected.g) << ","
             << int(expected.b) << "," << int(expected.a) << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

Color4B at(const Image& img, int x, int y) {  // x, y from the top-left
  const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Tests place sprites in design units with cover(), draw with frame() and look up single pixels
// with atDesign(), which undoes the stretch of the window.
class GlRenderTest : public test::GlSceneTest {
 protected:
  // Square, so every frame also exercises the exact-fit stretch.
  static void SetUpTestSuite() { openWindow(800, 800); }

  std::string solid(const std::string& name, Color4B c) {
    // One colour throughout, so texture filtering cannot change what is sampled, however far the
    // sprite is stretched.
    return picture(name, 4, 4, [c](int, int) { return c; });
  }

  // A sprite of `pic` stretched over the design rectangle `r`.
  Sprite* cover(Node* parent, const std::string& pic, Rect r, int z = 0) {
    Sprite* s = parent->addChild(Sprite::create(pic), z);
    s->setPosition(r.midX(), r.midY());
    // Each axis has its own scale: a 4 x 4 picture over a 200 x 150 rectangle gets 50 and 37.5.
    // The position is the rectangle's centre because sprites are placed by their middle.
    s->setScale(r.size.width / s->contentSize().width, r.size.height / s->contentSize().height);
    return s;
  }
  Sprite* background(Color4B c) {
    // At z -100 it lies under everything that cover() adds at its default of 0.
    return cover(layer_, solid("background.png", c), Rect(0, 0, 1024, 768), -100);
  }

  // The frame pixel showing design point p (design y up, image rows top down).
  static Color4B atDesign(const Image& img, Vec2 p) {
    // Both axes are scaled separately and the row is then mirrored. In an 800 x 800 frame, (500,
    // 375) gives 390.6 on both axes, so column 390 and row 799 - 390 = 409.
    const int x = static_cast<int>(p.x * img.width / 1024);
    const int y = img.height - 1 - static_cast<int>(p.y * img.height / 768);
    return at(img, x, y);
  }
};

TEST_F(GlRenderTest, SpriteShowsItsPictureTintedAndFaded) {
  struct Case {
    const char* what;
    Color4B picture;
    Color3B tint;
    uint8_t opacity;
    Color4B expected;
  };
  // Over opaque black the result is the picture's colour times tint times opacity: white with a
  // green tint at opacity 64 leaves green 64. Alpha stays 255 because the background already fills
  // it.
  const Case cases[] = {
      {"plain red picture", kRed, kWhite, 255, kRed},
      {"white picture tinted", kWhite4, {0, 128, 255}, 255, {0, 128, 255, 255}},
      {"red picture faded to half over black", kRed, kWhite, 128, {128, 0, 0, 255}},
      {"tinted and faded", kWhite4, {0, 255, 0}, 64, {0, 64, 0, 255}},
      {"half-transparent picture over black", {0, 0, 255, 128}, kWhite, 255, {0, 0, 128, 255}},
  };
  background(kBlack4);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new file name for every case keeps one case's picture from being taken for another's.
    Sprite* s = cover(layer_, solid(pictureName("p", n++), c.picture), Rect(400, 300, 200, 150));
    s->setColor(c.tint);
    s->setOpacity(c.opacity);
    const Image img = frame();
    EXPECT_TRUE(near(atDesign(img, {500, 375}), c.expected));
    EXPECT_TRUE(near(atDesign(img, {300, 200}), kBlack4)) << "outside the sprite";
    // Taken away again so that the next case blends with the black background and not with this
    // sprite.
    s->removeFromParent();
  }
}

TEST_F(GlRenderTest, BlendFunctionsMixWithWhatIsBelow) {
  struct Case {
    const char* what;
    Color4B top;
    BlendFunc blend;
    Color4B expected;
  };
  // Half blue keeps 127/255 of the red below and adds 128 of blue. The additive case sums the
  // channels. The last one multiplies the grey by what is below, so red becomes 128 and the other
  // colours stay 0.
  const Case cases[] = {
      {"premultiplied half blue over red",
       {0, 0, 255, 128},
       kBlendPremultiplied,
       {127, 0, 128, 255}},
      {"additive green over red", kGreen, kBlendAdditive, {255, 255, 0, 255}},
      {"multiply by destination",
       {128, 128, 128, 255},
       {blend::kDstColor, blend::kZero},
       {128, 0, 0, 255}},
  };
  background(kRed);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sprite* s = cover(layer_, solid(pictureName("t", n++), c.top), Rect(100, 100, 300, 300));
    // The blend function is set after the sprite is made, and the sprite is new in each case, so
    // no setting carries over.
    s->setBlendFunc(c.blend);
    EXPECT_TRUE(near(atDesign(frame(), {250, 250}), c.expected));
    s->removeFromParent();
  }
}

TEST_F(GlRenderTest, FlipsAndTextureRectsPickTheRightTexels) {
  // 2 x 2 picture: red top-left, green top-right, blue bottom-left, white bottom-right.
  const std::string pic = picture("corners.png", 2, 2, [](int x, int y) {
    return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite4);
  });
  struct Case {
    const char* what;
    bool flipX, flipY;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {"upright", false, false, kRed, kGreen, kBlue, kWhite4},
      {"flipped x", true, false, kGreen, kRed, kWhite4, kBlue},
      {"flipped y", false, true, kBlue, kWhite4, kRed, kGreen},
  };
  // Each texel becomes a square of 200 units. The points checked below lie 100 units from the
  // centre on both axes, in the middle of those squares.
  Sprite* s = cover(layer_, pic, Rect(312, 184, 400, 400));
  // Smooth filtering would mix the four colours across a picture only two texels wide.
  s->texture()->setFilter(TextureFilter::Nearest);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s->setFlippedX(c.flipX);
    s->setFlippedY(c.flipY);
    const Image img = frame();
    EXPECT_TRUE(near(atDesign(img, {412, 484}), c.topLeft));
    EXPECT_TRUE(near(atDesign(img, {612, 484}), c.topRight));
    EXPECT_TRUE(near(atDesign(img, {412, 284}), c.bottomLeft));
    EXPECT_TRUE(near(atDesign(img, {612, 284}), c.bottomRight));
  }
  // The flips would otherwise still apply to the texture rectangle tested next.
  s->setFlippedX(false);
  s->setFlippedY(false);
  // The rectangle counts in texels from the picture's top-left corner, so (1, 0) is the green one.
  s->setTextureRect(Rect(1, 0, 1, 1));  // the top-right texel alone
  // The sprite's content is now one texel instead of two, so the scale doubles from 200 to keep it
  // 400 units wide.
  s->setScale(400);
  EXPECT_TRUE(near(atDesign(frame(), {512, 384}), kGreen));
}

TEST_F(GlRenderTest, ExactFitStretchesTheDesignOverASquareWindow) {
  // The pixel numbers below hold for this window size and no other.
  ASSERT_EQ(window_->pixelSize(), Size(800, 800));
  background(kBlack4);
  // A quarter of the design becomes a quarter of the window: columns 0 to 399 and rows 400 to 799.
  // The checks at 398 and 402, and at rows 401 and 397, stand just inside and outside its edges.
  cover(layer_, solid("red.png", kRed), Rect(0, 0, 512, 384));
  cover(layer_, solid("green.png", kGreen), Rect(1004, 748, 20, 20));
  const Image img = frame();
  ASSERT_EQ(img.width, 800);
  // Design (512, 384) is the window's centre pixel (400, 400) whatever the aspect.
  EXPECT_TRUE(near(at(img, 398, 401), kRed));
  EXPECT_TRUE(near(at(img, 402, 401), kBlack4));
  EXPECT_TRUE(near(at(img, 398, 397), kBlack4));
  EXPECT_TRUE(near(at(img, 0, 799), kRed));
  // 20 design units are 15.6 pixels across and 20.8 pixels up.
  EXPECT_TRUE(near(at(img, 799, 0), kGreen));
  // The green square's left edge is at 1004 * 800 / 1024 = 784.4 and its lower edge 20.8 rows from
  // the top. Column 786 and row 19 are therefore inside, column 782 and row 23 outside.
  EXPECT_TRUE(near(at(img, 786, 19), kGreen));
  EXPECT_TRUE(near(at(img, 782, 5), kBlack4));
  EXPECT_TRUE(near(at(img, 795, 23), kBlack4));
}

TEST_F(GlRenderTest, FrameStatsCountTheWindowPixelsItsQuadsCover) {
  // 800 x 800 pixels show 1024 x 768 design units.
  const double perUnit = (800.0 / 1024) * (800.0 / 768);
  background(kBlack4);
  Director::shared().drawFrame();
  EXPECT_EQ(Director::shared().renderer().lastFrameStats().pixelsDrawn, 800 * 800);
  // Translucent, so that they hide nothing of what is under them.
  cover(layer_, solid("red glass.png", {255, 0, 0, 200}), Rect(0, 0, 512, 384));
  Sprite* half =
      cover(layer_, solid("green glass.png", {0, 255, 0, 200}), Rect(924, 300, 200, 100));
  Director::shared().drawFrame();
  const double expected = 800 * 800 + (512 * 384 + 100 * 100) * perUnit;
  EXPECT_NEAR(static_cast<double>(Director::shared().renderer().lastFrameStats().pixelsDrawn),
              expected, 2)
      << "what lies beyond the window's edge is not drawn";
  half->setRotation(45);
  half->setPosition(512, 384);
  Director::shared().drawFrame();
  EXPECT_NEAR(static_cast<double>(Director::shared().renderer().lastFrameStats().pixelsDrawn),
              800 * 800 + (512 * 384 + 200 * 100) * perUnit, 2);
}

// What a later opaque quad hides is left out: the frame looks as it does
// with every picture blended, and its pixels drawn are fewer by what is
// hidden. A turned, faded or clipped quad hides nothing; a panel with
// rounded corners hides what is under its opaque middle.
TEST_F(GlRenderTest, WhatALaterOpaqueQuadHidesIsLeftOutAndTheFrameLooksTheSame) {
  const double perUnit = (800.0 / 1024) * (800.0 / 768);
  const std::string block = solid("block.png", {40, 160, 220, 255});
  const std::string panel = picture("panel.png", 200, 150, [](int x, int y) {
    const int dx = std::max({20 - x, x - 179, 0}), dy = std::max({20 - y, y - 129, 0});
    if (dx * dx + dy * dy > 400) return Color4B{0, 0, 0, 0};
    return Color4B{static_cast<uint8_t>(x), 80, static_cast<uint8_t>(y), 255};
  });
  const std::string glass = picture("checker glass.png", 8, 8, [](int x, int y) {
    return (x + y) % 2 ? Color4B{250, 200, 0, 128} : Color4B{0, 90, 30, 200};
  });
  // The panel's opaque middle, as a box of the design rectangle it covers.
  const Rect core = TextureCache::shared().frame(panel).core;
  ASSERT_GT(core.size.width * core.size.height, 0.8 * 200 * 150) << "most of the panel";
  const Rect coreBox{300 + core.minX() * 2, 200 + (150 - core.maxY()) * 2, core.size.width * 2,
                     core.size.height * 2};
  const Rect over{300, 200, 400, 300};  // where the top picture lies
  struct Case {
    const char* what;
    const std::string& top;
    float rotation;
    uint8_t opacity;
    Color3B tint;
    bool clipped;
    Rect below;     // the translucent picture under it
    double hidden;  // design units of the background and that picture left out
  };
  const Color3B plain{255, 255, 255}, orange{250, 140, 20};
  const Rect inside{350, 250, 200, 150}, half{600, 300, 200, 100}, middle{400, 280, 150, 100};
  const double all = 400.0 * 300, coreArea = coreBox.size.width * coreBox.size.height;
  for (const Case& c : {
           Case{"over a picture inside it", block, 0, 255, plain, false, inside, all + 200 * 150},
           Case{"over a picture half under it", block, 0, 255, plain, false, half, all + 1e4},
           Case{"tinted, at full opacity", block, 0, 255, orange, false, half, all + 1e4},
           Case{"faded", block, 0, 254, plain, false, half, 0},
           Case{"turned", block, 30, 255, plain, false, inside, 0},
           Case{"inside a clip", block, 0, 255, plain, true, inside, 0},
           Case{"a panel with round corners", panel, 0, 255, plain, false, middle,
                coreArea + 150 * 100},
       }) {
    SCOPED_TRACE(c.what);
    layer_->removeAllChildren();
    background(kBlack4);
    cover(layer_, glass, c.below);
    Node* parent = layer_;
    if (c.clipped) {
      RefPtr<Sprite> stencil = Sprite::create(solid("stencil.png", kWhite4));
      stencil->setPosition(512, 384);
      stencil->setScale(1024 / 4.0f, 768 / 4.0f);
      parent = layer_->addChild(ClippingNode::create(stencil));
    }
    Image shown[2];
    int64_t drawn[2] = {0, 0};
    for (int alone = 0; alone < 2; ++alone) {
      // Alone in its own texture, the picture knows nothing of its opaque
      // pixels and is drawn whole and blended: nothing counts as hidden.
      Sprite* top =
          parent->addChild(alone ? Sprite::createWithTexture(TextureCache::shared().texture(c.top))
                                 : Sprite::create(c.top),
                           1);
      top->setPosition(over.midX(), over.midY());
      top->setScale(over.size.width / top->contentSize().width,
                    over.size.height / top->contentSize().height);
      top->setRotation(c.rotation);
      top->setOpacity(c.opacity);
      top->setColor(c.tint);
      shown[alone] = frame();
      drawn[alone] = Director::shared().renderer().lastFrameStats().pixelsDrawn;
      top->removeFromParent();
    }
    const Image &culled = shown[0], &blended = shown[1];
    int worst = 0;
    for (size_t i = 0; i < culled.pixels.size(); ++i) {
      worst = std::max(worst, std::abs(culled.pixels[i] - blended.pixels[i]));
    }
    EXPECT_LE(worst, 1) << "largest difference of a channel";
    EXPECT_NEAR(static_cast<double>(drawn[1] - drawn[0]), c.hidden * perUnit,
                2 + c.hidden * perUnit / 200);
  }
}

// Inside a clip, a picture is drawn only as far as the clip's mask reaches,
// and one wholly outside it not at all.
TEST_F(GlRenderTest, AClipsContentIsDrawnOnlyWithinItsMask) {
  const double perUnit = (800.0 / 1024) * (800.0 / 768);
  background(kBlack4);
  RefPtr<Sprite> stencil = Sprite::create(solid("stencil.png", kWhite4));
  stencil->setPosition(250, 200);
  stencil->setScale(300 / 4.0f, 200 / 4.0f);  // (100, 100) to (400, 300)
  ClippingNode* clip = layer_->addChild(ClippingNode::create(stencil));
  cover(clip, solid("red.png", kRed), Rect(0, 0, 1024, 768));
  cover(clip, solid("green.png", kGreen), Rect(600, 400, 200, 200));
  const Image img = frame();
  EXPECT_TRUE(near(atDesign(img, {250, 200}), kRed));
  EXPECT_TRUE(near(atDesign(img, {500, 200}), kBlack4));
  EXPECT_TRUE(near(atDesign(img, {700, 500}), kBlack4));
  EXPECT_NEAR(static_cast<double>(Director::shared().renderer().lastFrameStats().pixelsDrawn),
              800 * 800 + 2 * 300 * 200 * perUnit, 2)
      << "the background, the mask, and the red picture within the mask's bounds";
}

TEST_F(GlRenderTest, PaintOnAClippedCanvasShowsOnlyWhereTheOutlineIsOpaque) {
  background(kBlack4);
  // The outline: four 10-pixel columns of alpha 255, 60, 50 and 0. Like the
  // colouring game's picture it also sits in the layer, under the background.
  const std::string outlinePic = picture("outline.png", 40, 10, [](int x, int) {
    // x / 10 picks the column, 0 to 3 for a picture 40 pixels wide.
    const uint8_t alpha[4] = {255, 60, 50, 0};
    return Color4B{255, 255, 255, alpha[x / 10]};
  });
  RefPtr<Sprite> outline = Sprite::create(outlinePic);
  // With smooth filtering the alphas of neighbouring columns would run into each other, and the
  // edge between 60 and 50 would no longer be sharp.
  outline->texture()->setFilter(TextureFilter::Nearest);
  outline->setPosition(100, 100);
  outline->setScale(4);  // covers x 20..180, y 80..120 in the clip's space
  // The same sprite serves as a node of the layer and as the stencil. At -101 it is drawn before
  // the background at -100 and so is covered by it.
  layer_->addChild(outline, -101);

  ClippingNode* clip = layer_->addChild(ClippingNode::create(outline));
  // As a byte 0.2 is 51, so the column of 60 passes and the column of 50 does not.
  clip->setAlphaThreshold(0.2f);
  // Moving the clip moves both stencil and content: the outline now covers x 44 to 204 and y 89 to
  // 129.
  clip->setPosition(24, 9);
  RenderTexture* canvas = clip->addChild(RenderTexture::create(1024, 768));
  canvas->setPosition(512, 384);
  RefPtr<Sprite> paint = Sprite::create(solid("paint.png", kGreen));
  paint->setPosition(512, 384);
  // The paint fills the whole canvas, so any place where it is not seen must have been hidden by
  // the clip.
  paint->setScale(1024.f / 4, 768.f / 4);
  canvas->begin();
  canvas->drawNode(*paint);
  canvas->end();

  const Image img = frame();
  // Column centres in the window: 24 + 20 + 20, 60, 100, 140 apart by 40.
  EXPECT_TRUE(near(atDesign(img, {64, 109}), kGreen)) << "alpha 255";
  EXPECT_TRUE(near(atDesign(img, {104, 109}), kGreen)) << "alpha 60 is above 0.2";
  EXPECT_TRUE(near(atDesign(img, {144, 109}), kBlack4)) << "alpha 50 is not";
  EXPECT_TRUE(near(atDesign(img, {184, 109}), kBlack4)) << "alpha 0";
  EXPECT_TRUE(near(atDesign(img, {500, 400}), kBlack4)) << "outside the outline";
  // At y = 80 the point would touch an outline that had not been moved; with the shift of 9 it is
  // clearly below.
  EXPECT_TRUE(near(atDesign(img, {64, 80}), kBlack4)) << "below the outline, shifted by the clip";
}

TEST_F(GlRenderTest, NestedClipsShowTheirIntersectionAndLaterDrawsAreNotClipped) {
  background(kBlack4);
  const std::string white = solid("white.png", kWhite4);
  // Makes a stencil that covers the given rectangle; the division by 4 is the size of the white
  // picture.
  auto stencilOver = [&](Rect r) {
    RefPtr<Sprite> s = Sprite::create(white);
    s->setPosition(r.midX(), r.midY());
    s->setScale(r.size.width / 4, r.size.height / 4);
    return s;
  };
  // The outer clip lets x 0 to 600 through and the inner one x 400 to 1024, so both together leave
  // 400 to 600.
  ClippingNode* outer = layer_->addChild(ClippingNode::create(stencilOver(Rect(0, 0, 600, 768))));
  ClippingNode* inner = outer->addChild(ClippingNode::create(stencilOver(Rect(400, 0, 624, 768))));
  cover(inner, solid("red.png", kRed), Rect(0, 0, 1024, 768));
  // A z of 1 puts the blue strip after the inner clip within the same outer clip. It comes out
  // right only if ending the inner clip brings back the outer one, neither keeping the inner limit
  // nor dropping all clipping.
  cover(outer, solid("blue.png", kBlue), Rect(0, 600, 1024, 100), 1);  // after the inner clip
  cover(layer_, solid("green.png", kGreen), Rect(0, 0, 1024, 100), 1);

  for (int i = 0; i < 2; ++i) {  // a second frame starts from a clean stencil too
    const Image img = frame();
    EXPECT_TRUE(near(atDesign(img, {500, 400}), kRed)) << "inside both";
    EXPECT_TRUE(near(atDesign(img, {200, 400}), kBlack4)) << "outer only";
    EXPECT_TRUE(near(atDesign(img, {800, 400}), kBlack4)) << "inner only";
    EXPECT_TRUE(near(atDesign(img, {200, 650}), kBlue)) << "outer clip after the inner one";
    EXPECT_TRUE(near(atDesign(img, {500, 650}), kBlue)) << "where the inner clip was";
    EXPECT_TRUE(near(atDesign(img, {800, 650}), kBlack4)) << "outside the outer clip";
    EXPECT_TRUE(near(atDesign(img, {200, 50}), kGreen)) << "drawn after the clips";
    EXPECT_TRUE(near(atDesign(img, {800, 50}), kGreen)) << "drawn after the clips";
  }
}

TEST_F(GlRenderTest, CanvasSavedAsPngLoadsBackAsItLooked) {
  // 64 x 32: red top half, blue bottom half, a 10 x 10 white square in the
  // bottom-left corner and a half-transparent green strip on the right.
  RefPtr<RenderTexture> canvas = RenderTexture::create(64, 32);
  canvas->beginWithClear({0, 0, 0, 0});
  for (auto [pic, r] : {std::pair{solid("red.png", kRed), Rect(0, 16, 64, 16)},
                        std::pair{solid("blue.png", kBlue), Rect(0, 0, 64, 16)},
                        std::pair{solid("white.png", kWhite4), Rect(0, 0, 10, 10)},
                        std::pair{solid("half.png", {0, 255, 0, 128}), Rect(56, 0, 8, 32)}}) {
    RefPtr<Sprite> s = Sprite::create(pic);
    s->setPosition(r.midX(), r.midY());
    s->setScale(r.size.width / 4, r.size.height / 4);
    canvas->drawNode(*s);
  }
  canvas->end();

  canvas->saveToFile("card.png");
  const fs::path out = fs::path(writableDir()) / "card.png";
  canvas = nullptr;  // the queued save keeps the canvas alive
  EXPECT_FALSE(fs::exists(out)) << "read during the next drawn frame, not at once";
  Director::shared().drawFrame();
  finishPngSaves();
  ASSERT_TRUE(fs::exists(out));
  EXPECT_TRUE(events.named("file").empty()) << "reported on the main thread, at the next tick";
  stepFrames(1);
  ASSERT_EQ(events.named("file").size(), 1u);
  EXPECT_EQ(events.named("file")[0]["path"], "card.png");
  EXPECT_EQ(events.named("file")[0]["saved"], true);

  const Image png = loadImageFile(out.string());
  ASSERT_EQ(png.width, 64);
  ASSERT_EQ(png.height, 32);
  EXPECT_TRUE(near(at(png, 30, 5), kRed, 1)) << "top row first";
  EXPECT_TRUE(near(at(png, 30, 25), kBlue, 1));
  // One canvas pixel per design unit, from the canvas origin: exactly 10 x 10.
  EXPECT_TRUE(near(at(png, 9, 22), kWhite4, 1));
  EXPECT_TRUE(near(at(png, 10, 22), kBlue, 1));
  EXPECT_TRUE(near(at(png, 9, 21), kBlue, 1));
  EXPECT_TRUE(near(at(png, 60, 5), {127, 128, 0, 255}, 2)) << "half green blended over red";
}

// A canvas is begun again and again (the brush begins it for every finger
// move); each time a clip in it starts from a clean stencil, whether the
// clip before it was finished or left open.
TEST_F(GlRenderTest, ACanvasBegunAgainClipsFromACleanStencil) {
  // The clip calls go straight to the renderer, because a clip that is begun and never ended has
  // to be made by hand.
  Renderer& r = Director::shared().renderer();
  RefPtr<RenderTexture> canvas = RenderTexture::create(64, 64);
  // A one-coloured rectangle in canvas units. The texture coordinates keep their defaults, as the
  // quads are drawn with texture 0 and their vertex colour is what the checks look for.
  auto quad = [](Rect rect, Color4B c) {
    Quad q;
    q.bl.pos = {rect.minX(), rect.minY()};
    q.br.pos = {rect.maxX(), rect.minY()};
    q.tl.pos = {rect.minX(), rect.maxY()};
    q.tr.pos = {rect.maxX(), rect.maxY()};
    q.bl.color = q.br.color = q.tl.color = q.tr.color = c;
    return q;
  };
  for (bool finished : {true, false}) {
    SCOPED_TRACE(finished ? "after a finished clip" : "after a clip left open");
    // Clearing here keeps the second round from seeing the green and red of the first.
    canvas->beginWithClear({0, 0, 0, 0});
    r.beginClipMask(0);
    r.drawQuad(0, kBlendPremultiplied, quad(Rect(0, 0, 32, 64), kWhite4));  // the left half
    // When this is skipped, the canvas ends with a mask begun and no content drawn, leaving the
    // left half marked.
    if (finished) {
      r.beginClipContent();
      r.drawQuad(0, kBlendPremultiplied, quad(Rect(0, 0, 64, 64), kRed));
      r.endClip();
    }
    canvas->end();

    // Begun without a clear, so the red of a finished clip stays and can be checked afterwards.
    canvas->begin();
    r.beginClipMask(0);
    r.drawQuad(0, kBlendPremultiplied, quad(Rect(0, 32, 64, 32), kWhite4));  // the top half
    r.beginClipContent();
    // Green is offered to the whole canvas, and the new mask alone decides where it lands. A mark
    // left over from the left-half mask would show as a missing top right or as green at the
    // bottom left.
    r.drawQuad(0, kBlendPremultiplied, quad(Rect(0, 0, 64, 64), kGreen));
    r.endClip();
    canvas->end();

    const Image img = canvas->newImage();
    EXPECT_TRUE(near(at(img, 10, 10), kGreen)) << "top left";
    EXPECT_TRUE(near(at(img, 50, 10), kGreen)) << "top right";
    // A finished clip painted the left half red, and its lower part is not covered again. An open
    // one drew just its mask, which must leave no colour behind.
    EXPECT_TRUE(near(at(img, 10, 50), finished ? kRed : Color4B{0, 0, 0, 0})) << "bottom left";
    EXPECT_TRUE(near(at(img, 50, 50), {0, 0, 0, 0})) << "bottom right";
  }
}

TEST_F(GlRenderTest, CanvasSpriteShowsItUprightAndAPlainSpriteUpsideDown) {
  background(kBlack4);
  RefPtr<RenderTexture> canvas = RenderTexture::create(200, 200);
  // The clear colour runs from 0 to 1 per channel, unlike the 0 to 255 of the pixel colours.
  canvas->beginWithClear({0, 0, 1, 1});  // blue, with a red top half
  RefPtr<Sprite> top = Sprite::create(solid("red.png", kRed));
  top->setPosition(100, 150);
  // The 4 x 4 picture becomes 200 x 100 around (100, 150), which is exactly the top half of the
  // canvas.
  top->setScale(50, 25);
  canvas->drawNode(*top);
  canvas->end();

  layer_->addChild(canvas);
  canvas->setPosition(200, 384);
  // Both nodes show the same texture. GL renders with the bottom row first, while pictures are
  // loaded top row first, so a plain sprite turns it over and the canvas must make up for that
  // itself.
  Sprite* plain = layer_->addChild(Sprite::createWithTexture(canvas->texture()));
  plain->setPosition(700, 384);
  const Image img = frame();
  // The points lie 50 units above and below the shared centre line at 384, in the middle of each
  // half.
  EXPECT_TRUE(near(atDesign(img, {200, 434}), kRed));
  EXPECT_TRUE(near(atDesign(img, {200, 334}), kBlue));
  EXPECT_TRUE(near(atDesign(img, {700, 434}), kBlue));
  EXPECT_TRUE(near(atDesign(img, {700, 334}), kRed));
}

// A picture packed into a page between pictures of other colours shows the
// same pixels as the picture alone in its own texture: magnified, turned and
// flipped, its edges filter against copies of its own edge pixels, never
// against its neighbours.
TEST_F(GlRenderTest, APackedPictureLooksAsItDoesAloneEvenAtItsEdges) {
  picture("left.png", 6, 6, [](int, int) { return kGreen; });
  const std::string checker = picture("checker.png", 6, 6, [](int x, int y) {
    return (x + y) % 2 ? Color4B{250, 200, 20, 255} : Color4B{200, 20, 60, 120};
  });
  picture("right.png", 6, 6, [](int, int) { return kBlue; });
  for (const char* neighbour : {"left.png", "right.png"}) Sprite::create(neighbour);
  struct Case {
    const char* what;
    float rotation, scale;
    bool flipX;
  };
  for (const Case& c : {Case{"magnified", 0, 60, false}, Case{"turned", 17, 45, false},
                        Case{"flipped and small", -8, 0.7f, true}}) {
    SCOPED_TRACE(c.what);
    Image shown[2];
    for (int alone = 0; alone < 2; ++alone) {
      layer_->removeAllChildren();
      background(kBlack4);
      Sprite* s = layer_->addChild(
          alone ? Sprite::createWithTexture(TextureCache::shared().texture(checker))
                : Sprite::create(checker));
      ASSERT_EQ(s->texture()->isPicturePage(), alone == 0);
      s->setPosition(500, 380);
      s->setRotation(c.rotation);
      s->setScale(c.scale);
      s->setFlippedX(c.flipX);
      shown[alone] = frame();
    }
    int worst = 0;
    for (size_t i = 0; i < shown[0].pixels.size(); ++i) {
      worst = std::max(worst, std::abs(shown[0].pixels[i] - shown[1].pixels[i]));
    }
    EXPECT_LE(worst, 1) << "largest difference of a channel between page and lone texture";
  }
}

// A picture with wide transparent margins keeps only what shows in its
// page, and its sprite is the same sprite: size, anchor, bounding box and
// the pixels on screen are those of the whole picture in its own texture,
// while its quad covers far fewer pixels.
TEST_F(GlRenderTest, ATrimmedPictureKeepsItsSizeAndBoxAndDrawsTheSamePixels) {
  const std::string bow = picture("bow.png", 40, 30, [](int x, int y) {
    if (x < 12 || x >= 26 || y < 6 || y >= 21) return Color4B{0, 0, 0, 0};
    return Color4B{static_cast<uint8_t>(40 + 10 * x), 30, static_cast<uint8_t>(200 - 6 * y),
                   static_cast<uint8_t>((x + y) % 3 ? 255 : 90)};
  });
  const SpriteFrame trimmed = TextureCache::shared().frame(bow);
  ASSERT_TRUE(trimmed.texture->isPicturePage());
  EXPECT_EQ(trimmed.size(), Size(40, 30));
  EXPECT_EQ(trimmed.rect.size, Size(16, 17)) << "the shape and one transparent pixel round it";
  EXPECT_EQ(trimmed.offset, Vec2(11, 5));
  struct Case {
    const char* what;
    float rotation, scale;
    bool flipX, flipY;
    Rect part;
    double keptShare;  // of the quad's area: what the page holds of the part shown
  };
  const double whole = 16.0 * 17 / (40 * 30), part = 9.0 * 13 / (12 * 14);
  for (const Case& c : {Case{"magnified", 0, 12, false, false, {}, whole},
                        Case{"turned", 23, 9.5f, false, false, {}, whole},
                        Case{"flipped both ways", -8, 7, true, true, {}, whole},
                        Case{"small", 4, 0.8f, false, false, {}, whole},
                        Case{"part of it", 0, 10, true, false, {8, 4, 12, 14}, part}}) {
    SCOPED_TRACE(c.what);
    Image shown[2];
    int64_t drawn[2] = {0, 0};
    for (int alone = 0; alone < 2; ++alone) {
      layer_->removeAllChildren();
      background(kBlack4);
      Sprite* s =
          layer_->addChild(alone ? Sprite::createWithTexture(TextureCache::shared().texture(bow))
                                 : Sprite::create(bow));
      s->setAnchorPoint({0.3f, 0.6f});
      s->setPosition(500, 380);
      s->setRotation(c.rotation);
      s->setScale(c.scale);
      s->setFlippedX(c.flipX);
      s->setFlippedY(c.flipY);
      if (!c.part.isEmpty()) s->setTextureRect(c.part);
      EXPECT_EQ(s->contentSize(), c.part.isEmpty() ? Size(40, 30) : c.part.size);
      EXPECT_EQ(s->boundingBox(), layer_->children().back()->boundingBox());
      shown[alone] = frame();
      drawn[alone] = Director::shared().renderer().lastFrameStats().pixelsDrawn - 800 * 800;
    }
    int worst = 0;
    for (size_t i = 0; i < shown[0].pixels.size(); ++i) {
      worst = std::max(worst, std::abs(shown[0].pixels[i] - shown[1].pixels[i]));
    }
    EXPECT_LE(worst, 1) << "largest difference of a channel between trimmed and whole";
    EXPECT_NEAR(static_cast<double>(drawn[0]), static_cast<double>(drawn[1]) * c.keptShare,
                2 + static_cast<double>(drawn[1]) / 100)
        << "the quad covers what shows, not the margins";
  }
}

// A picture without a transparent pixel is drawn with blending off, and
// looks as it does blended; faded, not quite opaque or drawn with a blend
// function of its own, it blends.
TEST_F(GlRenderTest, AnOpaquePictureDrawnWithoutBlendingShowsTheSamePixels) {
  const std::string tiles = picture("tiles.png", 5, 4, [](int x, int y) {
    return Color4B{static_cast<uint8_t>(50 * x), static_cast<uint8_t>(60 * y), 120, 255};
  });
  const std::string glass = picture("glass.png", 5, 4, [](int x, int) {
    return Color4B{200, 100, 50, static_cast<uint8_t>(x == 0 ? 254 : 255)};
  });
  background(kRed);
  Sprite* s = cover(layer_, tiles, Rect(100, 120, 333, 277));
  s->setRotation(9);
  EXPECT_EQ(s->drawnBlend(), kBlendOpaque);
  const Image unblended = frame();
  // The same mix for opaque pixels, with blending on.
  s->setBlendFunc({blend::kSrcAlpha, blend::kOneMinusSrcAlpha});
  EXPECT_EQ(s->drawnBlend(), BlendFunc({blend::kSrcAlpha, blend::kOneMinusSrcAlpha}));
  EXPECT_EQ(frame().pixels, unblended.pixels);

  s->setBlendFunc(kBlendPremultiplied);
  s->setOpacity(200);
  EXPECT_EQ(s->drawnBlend(), kBlendPremultiplied);
  const Color4B opaque = atDesign(unblended, {266, 258});
  const auto faded = [](int c, int below) {
    return static_cast<uint8_t>((c * 200 + below * 55) / 255);
  };
  EXPECT_TRUE(near(atDesign(frame(), {266, 258}),
                   {faded(opaque.r, 255), faded(opaque.g, 0), faded(opaque.b, 0), 255}))
      << "faded over red";
  s->setOpacity(255);
  s->setBlendFunc(kBlendAdditive);
  EXPECT_EQ(s->drawnBlend(), kBlendAdditive);
  EXPECT_EQ(cover(layer_, glass, Rect(0, 0, 10, 10))->drawnBlend(), kBlendPremultiplied);
}

// A page on the renderer grows for a picture that does not fit it and keeps
// the pictures it held, on the GL's side.
TEST_F(GlRenderTest, APageThatGrowsOnTheRendererKeepsItsPictures) {
  background(kBlack4);
  cover(layer_, solid("first.png", kGreen), Rect(100, 100, 200, 200));
  Image before = frame();
  const RefPtr<Texture> page = TextureCache::shared().frame("first.png").texture;
  const int side = page->width();
  for (int i = 0; i < 30; ++i) {
    cover(layer_, picture(pictureName("grow", i), 60, 60, [](int, int) { return kBlue; }),
          Rect(400 + 10 * i, 100, 20, 20));
  }
  ASSERT_EQ(TextureCache::shared().frame("grow29.png").texture, page);
  ASSERT_GT(page->width() * page->height(), side * side);
  const Image after = frame();
  EXPECT_TRUE(near(atDesign(after, {200, 200}), kGreen));
  EXPECT_TRUE(near(atDesign(after, {110, 110}), kGreen));
  EXPECT_TRUE(near(atDesign(after, {698, 110}), kBlue));
}

// Separate picture files of one screen are packed into its page as they
// load, so they batch like the pictures of an atlas; pictures that keep a
// texture of their own cost a call each when interleaved.
TEST_F(GlRenderTest, InterleavedPicturesDrawInOneCallFromAnAtlasOrFromSeparateFiles) {
  const Color4B colors[4] = {kRed, kGreen, kBlue, kWhite4};
  picture("atlas.png", 8, 2, [&](int x, int) { return colors[x / 2]; });
  std::ofstream(dir_ / "atlas.json")
      << R"({"page": "atlas.png", "frames": {"a.png": [0,0,2,2], "b.png": [2,0,2,2],
             "c.png": [4,0,2,2], "d.png": [6,0,2,2]}})";
  for (int i = 0; i < 4; ++i) {
    picture("single" + std::to_string(i) + ".png", 2, 2, [&](int, int) { return colors[i]; });
  }

  enum class From { Atlas, Files, LoneTextures };
  struct Case {
    const char* what;
    From from;
    int drawCalls;
  };
  for (const Case& c : {Case{"one atlas", From::Atlas, 1}, Case{"four files", From::Files, 1},
                        Case{"four lone textures", From::LoneTextures, 100}}) {
    SCOPED_TRACE(c.what);
    Director::shared().reset();
    Director::shared().setRenderer(std::make_unique<GlRenderer>());
    Director::shared().setFrameSize(window_->pixelSize());
    if (c.from == From::Atlas) {
      ASSERT_TRUE(TextureCache::shared().addAtlas("atlas.json"));
    }
    const char* atlasNames[4] = {"a.png", "b.png", "c.png", "d.png"};
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < 100; ++i) {
      const std::string file = "single" + std::to_string(i % 4) + ".png";
      Sprite* s =
          scene->addChild(c.from == From::Atlas ? Sprite::create(atlasNames[i % 4])
                          : c.from == From::Files
                              ? Sprite::create(file)
                              : Sprite::createWithTexture(TextureCache::shared().texture(file)));
      s->setPosition(20.f + 10 * (i % 100), 384);
      s->setScale(5);
    }
    Director::shared().runWithScene(scene);
    Director::shared().tick(test::kFrame);
    const Image img = frame();
    EXPECT_EQ(Director::shared().renderer().lastFrameStats().drawCalls, c.drawCalls);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(near(atDesign(img, {20.f + 10 * (96 + i), 384}), colors[i])) << i;
    }
  }
}

TEST_F(GlRenderTest, LabelTextIsDrawnInsideItsBoxInItsColour) {
  background(kWhite4);
  Label* label = layer_->addChild(Label::create("Merry", kFont, 60));
  label->setTextColor({0, 0, 255, 255});
  label->setPosition(512, 384);
  const Rect box = label->boundingBox();
  ASSERT_FALSE(box.isEmpty());
  const Image img = frame();
  int inkInside = 0, inkOutside = 0;
  // Every second pixel both ways is enough to find text and quarters the work.
  for (int y = 0; y < img.height; y += 2) {
    for (int x = 0; x < img.width; x += 2) {
      const Color4B c = at(img, x, y);
      // On white paper blue ink lowers red and leaves blue full, so red tells ink from paper.
      // Faint edge pixels above 200 count as paper.
      if (c.r > 200) continue;
      EXPECT_GT(c.b, 200) << "text is blue";
      // The centre of the pixel goes back to design units, the reverse of atDesign(): pixel (0, 0)
      // becomes about (0.64, 767.5).
      const Vec2 design{(x + 0.5f) * 1024 / img.width, (img.height - y - 0.5f) * 768 / img.height};
      (box.containsPoint(design) ? inkInside : inkOutside)++;
    }
  }
  EXPECT_GT(inkInside, 50);
  EXPECT_EQ(inkOutside, 0);
}

TEST_F(GlRenderTest, ScreenshotIsTheFrameAsAPng) {
  background(kBlack4);
  cover(layer_, solid("red.png", kRed), Rect(0, 384, 1024, 384));
  // The screenshot takes what this call has drawn, so a frame must come before it.
  Director::shared().drawFrame();
  const std::string path = (dir_ / "shot.png").string();
  ASSERT_TRUE(window_->savePngScreenshot(path));
  const Image png = loadImageFile(path);
  ASSERT_EQ(png.width, 800);
  ASSERT_EQ(png.height, 800);
  // The red covers design y 384 and up, which is rows 0 to 399. Finding it at row 100 shows that
  // the file is written top row first.
  EXPECT_TRUE(near(at(png, 400, 100), kRed)) << "the top half is red";
  EXPECT_TRUE(near(at(png, 400, 700), kBlack4));
}

}  // namespace
}  // namespace ff
