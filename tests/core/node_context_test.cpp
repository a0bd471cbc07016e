// A node runs on the context it was given when it was made: its timers,
// actions and size come from there, not from whichever engine is current
// later, and what it left there goes with it.
#include <memory>
#include <string>

#include "engine/action/action.h"
#include "engine/director/director.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/node_context.h"
#include "tests/support/engine_test.h"

namespace ff {
namespace {

// A frame of 800 x 600 with nothing on it.
class SmallStage : public Stage {
 public:
  Scene* runningScene() const override { return nullptr; }
  bool isTransitioning() const override { return false; }
  Size frameSize() const override { return {800, 600}; }
  Size designSize() const override { return {800, 600}; }
  Renderer& renderer() override { return renderer_; }
  bool isContextLost() const override { return false; }
  void queueFrameWork(std::function<void(Renderer&)>) override {}

 private:
  NullRenderer renderer_;
};

class NodeContextTest : public test::EngineTest {
 protected:
  // A node made while `own` is current; the director's is current again after.
  RefPtr<Layer> madeInOwn() {
    NodeContext::makeCurrent(&own_);
    RefPtr<Layer> layer = Layer::create();
    NodeContext::makeCurrent(&Director::shared().nodeContext());
    return layer;
  }

  Clock clock_;
  Scheduler scheduler_;
  ActionManager actions_;
  SmallStage stage_;
  NodeContext own_{scheduler_, actions_, clock_, stage_};
};

TEST_F(NodeContextTest, NodeRunsOnTheContextItWasMadeIn) {
  RefPtr<Layer> layer = madeInOwn();
  EXPECT_EQ(&layer->context(), &own_);
  EXPECT_FLOAT_EQ(layer->contentSize().width, 800);
  EXPECT_FLOAT_EQ(Layer::create()->contentSize().width, 1024);

  int fired = 0;
  layer->onEnter();
  layer->scheduleOnce([&] { ++fired; }, 0.5, "later");
  layer->runAction(moveTo(0.5, {100, 0}));
  EXPECT_EQ(actions_.numberOfRunningActions(layer.get()), 1u);
  EXPECT_EQ(Director::shared().actionManager().numberOfRunningActions(layer.get()), 0u);

  step(1.0);  // the director's engine steps; the node's does not
  EXPECT_EQ(fired, 0);
  EXPECT_FLOAT_EQ(layer->position().x, 0);

  scheduler_.tick(0.5);
  actions_.tick(0.5);
  EXPECT_EQ(fired, 1);
  EXPECT_FLOAT_EQ(layer->position().x, 100);
}

TEST_F(NodeContextTest, NodeThatGoesTakesItsTimersAndActionsWithIt) {
  RefPtr<Layer> layer = madeInOwn();
  layer->onEnter();
  layer->schedule([](double) {}, "every frame");
  layer->runAction(repeatForever(moveBy(1, {1, 0})));
  Node* gone = layer.get();
  layer->onExit();
  layer = nullptr;
  EXPECT_EQ(scheduler_.size(), 0u);
  EXPECT_EQ(actions_.numberOfRunningActions(gone), 0u);
}

}  // namespace
}  // namespace ff
