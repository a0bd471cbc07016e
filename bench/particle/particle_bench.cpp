// CPU cost of one frame of a full emitter: updating 10,000 live particles and
// building their vertices (the GL's fill is not part of it).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/particle/particle_system.h"

namespace ff {
namespace {

ParticleDescription fullEffect(EmitterType type) {
  ParticleDescription d;
  d.emitterType = type;
  d.maxParticles = kMaxParticlesLimit;
  d.particleLifespan = 10;
  d.particleLifespanVariance = 0;  // all 10,000 stay alive; births replace deaths
  d.angleVariance = 180;
  d.speedVariance = 40;
  d.gravity = {5, -30};
  d.radialAcceleration = 10;
  d.tangentialAcceleration = 15;
  d.maxRadius = 200;
  d.rotatePerSecond = 60;
  d.sourcePositionVariance = {300, 20};
  d.finishParticleSize = 4;
  d.rotationEnd = 360;  // every particle spins: the costly path
  return d;
}

void BM_ParticleFrame(benchmark::State& state) {
  ParticleSystem sys(std::make_shared<const ParticleDescription>(
      fullEffect(static_cast<EmitterType>(state.range(0)))));
  Affine toWorld{1.5f, 0, 0, 1.5f, 512, 768};
  sys.update(10.0, toWorld.apply(Vec2{}));  // fills every slot
  std::vector<Vertex> vertices;
  for (auto _ : state) {
    sys.update(1.0 / 60, toWorld.apply(Vec2{}));
    sys.buildVertices(toWorld, vertices);
    benchmark::DoNotOptimize(vertices.data());
  }
  state.counters["particles"] = static_cast<double>(sys.particleCount());
}
BENCHMARK(BM_ParticleFrame)
    ->ArgName("radiusMode")
    ->Arg(static_cast<int>(EmitterType::Gravity))
    ->Arg(static_cast<int>(EmitterType::Radius))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ff

BENCHMARK_MAIN();
