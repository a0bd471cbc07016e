// Feeds arbitrary bytes to the particle file reader, runs what it read for a
// few frames of a parked, scaled emitter (vertices must stay finite), and
// hands an embedded texture to the texture decoder.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/particle/particle_description.h"
#include "engine/particle/particle_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<ff::ParticleDescription> d = ff::parseParticlePlist(xml, &error);
  // What the simulation relies on holds whatever the input.
  if (d && (d->maxParticles < 0 || d->maxParticles > ff::kMaxParticlesLimit ||
            d->startParticleSize < 0 || d->particleLifespan < 0 || !(d->emissionRate() >= 0))) {
    __builtin_trap();
  }
  if (d) {
    ff::ParticleDescription small = *d;
    small.maxParticles = std::min(small.maxParticles, 64);  // keeps each run quick
    ff::ParticleSystem sys(std::make_shared<const ff::ParticleDescription>(small));
    ff::Affine parked{1.3f, 0, 0, 1.3f, 100000000, 100000000};
    std::vector<ff::Vertex> v;
    for (int frame = 0; frame < 8; ++frame) {
      sys.update(frame == 4 ? 30.0 : 1.0 / 60, parked.apply(ff::Vec2{}));
      sys.buildVertices(parked, v);
      for (const ff::Vertex& x : v) {
        if (!std::isfinite(x.pos.x) || !std::isfinite(x.pos.y)) __builtin_trap();
      }
    }
  }
  if (d && !d->textureImageData.empty()) {
    ff::Image img = ff::decodeTextureImageData(d->textureImageData, &error);
    if (!img.empty() && img.pixels.size() != static_cast<size_t>(img.width) * img.height * 4) {
      __builtin_trap();
    }
  }
  return 0;
}
