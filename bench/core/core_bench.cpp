// Engine core costs per frame with 10,000 nodes: one tick of eased actions,
// and one draw of the tree into the null renderer.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/action/action.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace ff {
namespace {

constexpr int kNodes = 10000;

// Resets the shared director first, so each benchmark starts afresh, then puts all sprites under
// one layer and runs the scene.
RefPtr<Scene> buildScene(bool withActions) {
  Director& d = Director::shared();
  d.reset();
  auto scene = Scene::create();
  Layer* layer = scene->addChild(Layer::create());
  // 4 x 4 pixels at 4 bytes each make the 64 bytes; all sprites share the one texture.
  Image img{4, 4, std::vector<uint8_t>(64, 255)};
  RefPtr<Texture> tex = Texture::fromImage(img);
  for (int i = 0; i < kNodes; ++i) {
    auto s = Sprite::createWithTexture(tex);
    s->setPosition(static_cast<float>(i % 1024), static_cast<float>(i % 768));
    // Z cycles from -3 (i = 0) to 3 (i = 6), so insertion order is not draw order.
    layer->addChild(s, i % 7 - 3);
    if (withActions) {
      // The two moves cancel out and the scale returns to 1.0, so sprites do not drift; a round
      // lasts 1.6 s, about 96 ticks.
      s->runAction(repeatForever(sequence(easeBackOut(moveBy(0.5, {10, 0})),
                                          easeBounceOut(scaleTo(0.3, 1.2f)),
                                          easeIn(moveBy(0.5, {-10, 0}), 2), scaleTo(0.3, 1.0f))));
    }
  }
  d.runWithScene(scene);
  return scene;
}

void BM_TickTenThousandEasedSequences(benchmark::State& state) {
  auto scene = buildScene(true);
  Director& d = Director::shared();
  for (auto _ : state) d.tick(1.0 / 60);
  // Counts nodes, not ticks, so the reported rate is per sprite.
  state.SetItemsProcessed(state.iterations() * kNodes);
  d.reset();
}
BENCHMARK(BM_TickTenThousandEasedSequences)->Unit(benchmark::kMicrosecond);

// Runs no actions and no ticks, so only the z change and the draw are timed.
void BM_DrawTenThousandNodeTree(benchmark::State& state) {
  auto scene = buildScene(false);
  Director& d = Director::shared();
  for (auto _ : state) {
    // A z change re-sorts the layer's children on the next visit.
    scene->children().front()->children().front()->setLocalZOrder(5);
    d.drawFrame();
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
  d.reset();
}
BENCHMARK(BM_DrawTenThousandNodeTree)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ff

BENCHMARK_MAIN();
