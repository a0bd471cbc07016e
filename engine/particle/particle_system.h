// The particle simulation, free of nodes and files: births, motion and
// deaths of one effect, and the vertices that draw it.
//
//   ParticleSystem sys(std::make_shared<const ParticleDescription>(desc));
//   sys.update(dt, emitterWorldPosition);       // once per frame
//   sys.buildVertices(nodeToWorld, vertices);   // 4 per particle: bl, br, tl, tr
//
// Particles are born at a steady rate (maxParticles / lifespan) at their exact
// moment within a frame, so counts do not depend on the frame rate. A free
// particle remembers the world point of the emitter at its birth; its offset
// from there is in emitter units and is drawn through the emitter's current
// scale and rotation. The system owns its particles; the description is
// shared (emitters of one file share one).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/particle/particle_description.h"
#include "engine/render/renderer.h"

namespace ff {

struct Particle {
  Vec2 origin;  // world point of the emitter at birth (free particles)
  Vec2 offset;  // birth spread around the emitter, emitter units
  Vec2 pos;     // position relative to the emitter, emitter units
  // Gravity mode: velocity (units per second) and accelerations.
  Vec2 dir;
  float radialAccel = 0, tangentialAccel = 0;
  // Radius mode: angle around the emitter and its speed (radians), distance.
  float angle = 0, turnPerSecond = 0, radius = 0, deltaRadius = 0;
  Color4F color, deltaColor;
  float size = 0, deltaSize = 0;
  float rotation = 0, deltaRotation = 0;  // degrees, clockwise
  double death = 0;                       // system time at which it is gone
};

// Where the particle picture lies in its texture, in texture coordinates
// (v from the top); a picture alone in its texture covers all of it.
struct ParticleTextureBox {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class ParticleSystem {
 public:
  explicit ParticleSystem(std::shared_ptr<const ParticleDescription> description);

  const ParticleDescription& description() const { return *desc_; }

  // Starts emitting afresh: live particles vanish, the duration counts anew.
  void start();
  // Stops emitting; live particles finish their lives.
  void stop();
  // Emitting (a finite duration ends it by itself).
  bool isActive() const { return active_; }

  // Advances the simulation; `emitterWorld` is where new free particles are born.
  void update(double dt, Vec2 emitterWorld);

  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Replaces `out` with 4 vertices per particle (bl, br, tl, tr), colours
  // premultiplied, texture coordinates covering `box`.
  void buildVertices(const Affine& emitterToWorld, std::vector<Vertex>& out,
                     ParticleTextureBox box = {}) const;
  // Index list drawing `quads` quads of buildVertices as triangles.
  static void quadIndices(size_t quads, std::vector<uint16_t>& out);

 private:
  float random11();  // uniform in [-1, 1]
  void spawn(double birth, Vec2 emitterWorld);
  void advance(Particle& p, float dt) const;

  std::shared_ptr<const ParticleDescription> desc_;
  std::vector<Particle> particles_;
  double rate_ = 0;  // births per second
  double clock_ = 0;
  double emitStart_ = 0;
  double emitted_ = 0;  // births counted since start (includes those skipped when full)
  bool active_ = true;
  uint32_t rng_;
};

}  // namespace ff
