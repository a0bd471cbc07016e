/*
 * Checks the scene tree by its results: world positions, bounding boxes, draw order, colours,
 * texture coordinates and the tree dump. The fixture starts one scene and gives the Director a
 * recording renderer; tests build nodes under that scene, draw a frame where needed and compare
 * the recorded quads. Nodes belong to their parents, so the plain pointers in the tests hold only
 * while the node stays in the tree or a reference keeps it.
 */
#include <cmath>
#include <vector>

#include "engine/action/action.h"
#include "engine/director/director.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/tree_dump.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

// Makes a new texture on each call, which lets the draw order test tell sprites apart by texture
// alone.
RefPtr<Texture> solid(int w, int h, uint8_t alpha = 255) {
  Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255)};
  // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = alpha;
  return Texture::fromImage(img);
}

class NodeTest : public test::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, before the shared Director is given a scene and a
    // renderer.
    EngineTest::SetUp();
    scene = Scene::create();
    Director::shared().runWithScene(scene);
    auto r = std::make_unique<NullRenderer>();
    r->setRecording(true);
    renderer = r.get();
    Director::shared().setRenderer(std::move(r));
  }
  // The reference leads to the renderer's own list, which the next draw fills afresh, so read it
  // before drawing again.
  const std::vector<NullRenderer::DrawnQuad>& draw() {
    Director::shared().drawFrame();
    return renderer->quads();
  }
  RefPtr<Scene> scene;
  NullRenderer* renderer = nullptr;
};

TEST_F(NodeTest, SqueezedLayerPullsChildrenTowardsItsTopCentre) {
  Layer* layer = scene->addChild(Layer::create());
  EXPECT_EQ(layer->contentSize(), Size(1024, 768));
  EXPECT_EQ(layer->position(), Vec2(0, 0));
  Node* child = layer->addChild(Node::create());
  child->setPosition(-60, 768);
  // For a layer the anchor is just the pivot for scaling; its position still places the lower left
  // corner, so this line alone moves nothing.
  layer->setAnchorPoint({0.5f, 1.0f});
  layer->setScaleX(0.8f);
  const Vec2 world = child->convertToWorldSpace({0, 0});
  // The pivot is at x = 512: 512 + (-60 - 512) * 0.8 = 54.4. The child lies level with the pivot
  // in y and keeps its height.
  EXPECT_NEAR(world.x, 54.4f, 0.01f);
  EXPECT_NEAR(world.y, 768, 0.01f);
  // The banner squeeze keeps the top edge in place.
  layer->setScaleY(0.9f);
  EXPECT_NEAR(layer->convertToWorldSpace({512, 768}).y, 768, 0.01f);
  // The bottom edge moves up to 768 - 691.2 = 76.8.
  EXPECT_NEAR(layer->convertToWorldSpace({512, 0}).y, 768 - 0.9f * 768, 0.01f);
}

TEST_F(NodeTest, BoundingBoxFollowsTransformAndScaleZeroHitsNothing) {
  auto s = Sprite::createWithTexture(solid(100, 50));
  scene->addChild(s);
  s->setPosition(200, 100);
  // A sprite is placed by its centre by default: 200 - 100 / 2 = 150 and 100 - 50 / 2 = 75.
  EXPECT_EQ(s->boundingBox(), Rect(150, 75, 100, 50));
  s->setRotation(90);
  // A quarter turn swaps width and height around the same centre; the tolerance allows for
  // rounding in the sine and cosine.
  const Rect turned = s->boundingBox();
  EXPECT_NEAR(turned.size.width, 50, 1e-3);
  EXPECT_NEAR(turned.size.height, 100, 1e-3);
  EXPECT_NEAR(turned.midX(), 200, 1e-3);
  s->setRotation(0);
  s->setVisible(false);
  s->setOpacity(0);
  EXPECT_TRUE(s->boundingBox().containsPoint({200, 100})) << "hit areas may be invisible";

  s->setScale(0);
  EXPECT_TRUE(s->boundingBox().isEmpty());
  EXPECT_FALSE(s->boundingBox().containsPoint({200, 100}));
  s->setScale(1);
  Node* parent = scene->addChild(Node::create());
  auto inner = Sprite::createWithTexture(solid(10, 10));
  parent->addChild(inner);
  parent->setScale(0);
  // A parent scaled to zero has no inverse transform. The conversion must still give real numbers,
  // and a point outside the picture, so that hit tests fail cleanly.
  const Vec2 local = inner->convertToNodeSpace({0, 0});
  EXPECT_FALSE(std::isnan(local.x) || std::isnan(local.y));
  EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(local));
  const auto dumped = dumpTree(inner.get());
  // Entry 2 is the width. It is 0 although the sprite's own scale is 1, so the dumped box takes in
  // the scale of its parents.
  EXPECT_EQ(dumped["box"][2].get<float>(), 0);
}

TEST_F(NodeTest, DrawOrderIsZThenInsertionWithNegativeZBehindTheParent) {
  auto parent = Sprite::createWithTexture(solid(4, 4));
  scene->addChild(parent);
  std::vector<Sprite*> kids;
  for (int z : {1, -1, 0, 1})
    kids.push_back(parent->addChild(Sprite::createWithTexture(solid(4, 4)), z));
  const auto& quads0 = draw();
  ASSERT_EQ(quads0.size(), 5u);
  // Binding gives the id under which the renderer recorded the texture, and each sprite here has a
  // texture of its own.
  auto idOf = [&](Sprite* s) { return s->texture()->bind(*renderer); };
  // The z values 1, -1, 0, 1 put the second child behind the parent, then the third, then the two
  // with z 1 in the order they were added.
  const std::vector<Sprite*> order = {kids[1], parent.get(), kids[2], kids[0], kids[3]};
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(quads0[i].texture, idOf(order[i])) << i;

  // A z change takes effect at once; re-ordering puts the node last in its z.
  kids[0]->setLocalZOrder(-5);
  parent->reorderChild(kids[2], 1);
  const auto& quads1 = draw();
  // Now -5 comes before -1, both behind the parent; the re-ordered child joins z 1 after the one
  // already there.
  const std::vector<Sprite*> order1 = {kids[0], kids[1], parent.get(), kids[3], kids[2]};
  for (size_t i = 0; i < order1.size(); ++i) EXPECT_EQ(quads1[i].texture, idOf(order1[i])) << i;
}

TEST_F(NodeTest, OpacityIsOwnButVisibilityHidesTheSubtree) {
  auto base = Sprite::createWithTexture(solid(4, 4));
  scene->addChild(base);
  base->setOpacity(0);
  base->setColor({255, 0, 0});
  base->addChild(Sprite::createWithTexture(solid(4, 4)));
  const auto& quads = draw();
  // A sprite with opacity 0 is still drawn, and its child keeps its own full opacity.
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].quad.bl.color, Color4B({0, 0, 0, 0}));
  EXPECT_EQ(quads[1].quad.bl.color, Color4B({255, 255, 255, 255}));
  base->setOpacity(128);
  // Vertex colours are premultiplied: red 255 at opacity 128 becomes 128, the same as the alpha.
  EXPECT_EQ(draw()[0].quad.bl.color, Color4B({128, 0, 0, 128})) << "tint times opacity";
  base->setVisible(false);
  EXPECT_TRUE(draw().empty());
}

TEST_F(NodeTest, SpriteQuadFollowsFrameRectFlipsAndPictureChanges) {
  auto s = Sprite::createWithTexture(solid(200, 100));
  scene->addChild(s);
  s->setPosition(300, 200);
  s->setScale(2);
  s->setAnchorPoint({0, 0});
  // On a 200 x 100 picture the rect spans u from 50 / 200 to 150 / 200 and v from 0 at its top to
  // 50 / 100 at its bottom.
  s->setTextureRect({50, 0, 100, 50});
  EXPECT_EQ(s->contentSize(), Size(100, 50));
  Quad q = s->makeQuad(s->nodeToWorldTransform());
  EXPECT_EQ(q.bl.pos, Vec2(300, 200));
  // With the anchor at the lower left corner and scale 2, the 100 x 50 rect reaches 200 to the
  // right and 100 up.
  EXPECT_EQ(q.tr.pos, Vec2(500, 300));
  EXPECT_FLOAT_EQ(q.bl.u, 0.25f);
  EXPECT_FLOAT_EQ(q.bl.v, 0.5f);  // bottom of the rect, rows counted from the top
  EXPECT_FLOAT_EQ(q.tr.u, 0.75f);
  EXPECT_FLOAT_EQ(q.tr.v, 0.0f);
  s->setFlippedX(true);
  q = s->makeQuad(s->nodeToWorldTransform());
  EXPECT_FLOAT_EQ(q.bl.u, 0.75f);
  EXPECT_FLOAT_EQ(q.tr.u, 0.25f);

  // A new picture drops the old rect and takes its own full size, while placement, scale and
  // anchor stay as set.
  s->setTexture(solid(10, 20));
  EXPECT_EQ(s->contentSize(), Size(10, 20));
  EXPECT_EQ(s->position(), Vec2(300, 200));
  EXPECT_FLOAT_EQ(s->scaleX(), 2);
  EXPECT_EQ(s->anchorPoint(), Vec2(0, 0));
}

TEST_F(NodeTest, ReparentingKeepsTheNodeAliveWithItsActions) {
  Node* a = scene->addChild(Node::create());
  Node* b = scene->addChild(Node::create());
  Node* moving = a->addChild(Node::create(), 3, 42);
  moving->runAction(moveTo(1.0, {100, 0}));
  step(0.5);
  // Without this reference the node would be destroyed on leaving its first parent, since the
  // parent holds it and the test has just a plain pointer.
  RefPtr<Node> hold(moving);
  // Passing false keeps the running action, which finishes its second half under the new parent.
  moving->removeFromParent(false);
  // Added without a tag, yet found by 42 below: the node keeps the tag it had.
  b->addChild(moving);
  hold = nullptr;
  EXPECT_EQ(b->getChildByTag(42), moving);
  EXPECT_EQ(a->getChildByTag(42), nullptr);
  step(0.5);
  EXPECT_FLOAT_EQ(moving->position().x, 100);
  b->removeChildByTag(42);
  EXPECT_TRUE(b->children().empty());
}

TEST_F(NodeTest, TreeDumpDescribesEveryNode) {
  Layer* layer = scene->addChild(Layer::create());
  layer->setName("Main_Screen");
  auto s = Sprite::create("missing_picture.png");
  layer->addChild(s, 2, 1001);
  s->setPosition(10, 20);
  s->runAction(delay(5));
  const auto tree = dumpTree(scene.get());
  EXPECT_EQ(tree["type"], "scene");
  // The scene was given no name of its own; the dump takes it from the layer.
  EXPECT_EQ(tree["name"], "Main_Screen");
  const auto& sprite = tree["children"][0]["children"][0];
  EXPECT_EQ(sprite["type"], "sprite");
  // The name asked for stays in the dump even when the picture could not be loaded.
  EXPECT_EQ(sprite["picture"], "missing_picture.png");
  EXPECT_EQ(sprite["tag"], 1001);
  EXPECT_EQ(sprite["z"], 2);
  EXPECT_EQ(sprite["actions"], 1);
  EXPECT_EQ(sprite["x"], 10);
  // For these keys it is enough that they are present; their values are not compared here.
  for (const char* key : {"y", "box", "sx", "sy", "rotation", "opacity", "visible", "children"}) {
    EXPECT_TRUE(sprite.contains(key)) << key;
  }
}

}  // namespace
}  // namespace ff
