/*
 * Simulates the particles of one emitter and turns the live ones into textured quads. Each
 * update() moves the clock on, drops or advances the particles already there, then spawns the
 * births that have come due since start(). Births are counted from the emission start, so the
 * clock, the start time and the running count must change together. Drawing only reads the
 * particles: buildVertices() writes four corners for each, in the order quadIndices() expects.
 */
#include "engine/particle/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/time.h"

namespace ff {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

// Every system draws its own stream, so effects do not disturb the game's
// shared random sequence; seeds differ so two emitters of one file differ.
uint32_t nextSeed() {
  static uint32_t seed = 0x9E3779B9u;
  seed += 0x6D2B79F5u;
  // The low bit keeps the seed from being zero, a state random11() could never leave: every draw
  // would be -1.
  return seed | 1u;
}

Color4F clamped(Color4F c) {
  return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
          std::clamp(c.a, 0.f, 1.f)};
}

uint8_t toByte(float v) {
  // The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 128 and 1 stays 255.
  return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleDescription> description)
    : desc_(std::move(description)), rng_(nextSeed()) {
  particles_.reserve(static_cast<size_t>(std::clamp(desc_->maxParticles, 0, kMaxParticlesLimit)));
  // 100 particles living 1 second give 100 births per second; a zero lifespan gives rate 0, hence
  // no births.
  rate_ = desc_->particleLifespan > 0 ? desc_->maxParticles / double(desc_->particleLifespan) : 0;
}

void ParticleSystem::start() {
  particles_.clear();
  // The clock runs on across restarts; only the point from which births are counted moves.
  emitStart_ = clock_;
  emitted_ = 0;
  active_ = true;
}

void ParticleSystem::stop() {
  // update() moves live particles before it looks at this flag, so they still finish their lives.
  active_ = false;
}

float ParticleSystem::random11() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly and map 0 to -1 and 16777215 to about 1.
  return static_cast<float>(rng_ >> 8) * (2.f / 16777215.f) - 1.f;
}

void ParticleSystem::update(double dt, Vec2 emitterWorld) {
  if (!(dt > 0)) return;  // also refuses NaN
  clock_ += dt;
  const float fdt = static_cast<float>(dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    if (p.death <= clock_ + kTimeEpsilon) {
      // The last particle fills the gap, so removal is cheap but order is not kept. The index
      // stays put because the moved particle has yet to be checked.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    advance(p, fdt);
    ++i;
  }
  if (!active_) return;

  const ParticleDescription& d = *desc_;
  double emitting = clock_ - emitStart_;
  if (!d.emitsForever()) emitting = std::min(emitting, double(d.duration));
  // Total births since the start, not per frame, so fractions are not lost: at 100 per second,
  // 0.016 s gives 1 and 0.032 s gives 3.
  double due = std::floor((emitting + kTimeEpsilon) * rate_);
  if (due > emitted_) {
    // When the frame holds more births than free slots, the latest ones are
    // the ones that would still be alive.
    size_t room = static_cast<size_t>(std::max(0, d.maxParticles)) - particles_.size();
    auto births = static_cast<size_t>(std::min(due - emitted_, double(room)));
    // With 10 due, 4 emitted and room for 2, births 9 and 10 are spawned.
    double first = due - double(births) + 1;
    for (size_t k = 0; k < births; ++k) {
      spawn(emitStart_ + (first + double(k)) / rate_, emitterWorld);
    }
    // Births skipped for lack of room count as done, so they are not made up later.
    emitted_ = due;
  }
  // Checked after the births, so the frame that crosses the end still emits what was due before
  // it.
  if (!d.emitsForever() && timeReached(clock_ - emitStart_, d.duration)) active_ = false;
}

void ParticleSystem::spawn(double birth, Vec2 emitterWorld) {
  const ParticleDescription& d = *desc_;
  // The rounding that counts births may place the last one a hair after now.
  birth = std::min(birth, clock_);
  float life = std::max(0.f, d.particleLifespan + d.particleLifespanVariance * random11());
  // Gone before it is seen; this also keeps 1 / life (the rates of change) finite.
  if (birth + life <= clock_ + kTimeEpsilon) return;
  Particle p;
  p.death = birth + life;
  p.origin = emitterWorld;
  p.offset = {d.sourcePositionVariance.x * random11(), d.sourcePositionVariance.y * random11()};
  // Positions are relative to the emitter; the world origin is kept apart for buildVertices().
  p.pos = p.offset;

  Color4F start = clamped({d.startColor.r + d.startColorVariance.r * random11(),
                           d.startColor.g + d.startColorVariance.g * random11(),
                           d.startColor.b + d.startColorVariance.b * random11(),
                           d.startColor.a + d.startColorVariance.a * random11()});
  Color4F end = clamped({d.finishColor.r + d.finishColorVariance.r * random11(),
                         d.finishColor.g + d.finishColorVariance.g * random11(),
                         d.finishColor.b + d.finishColorVariance.b * random11(),
                         d.finishColor.a + d.finishColorVariance.a * random11()});
  float inv = life > 0 ? 1.f / life : 0.f;
  p.color = start;
  // Change per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
  p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                  (end.a - start.a) * inv};

  p.size = std::max(0.f, d.startParticleSize + d.startParticleSizeVariance * random11());
  // The marker value skips the finish variance too, so the size stays constant.
  if (d.finishParticleSize != kSameSizeAsStart) {
    float endSize = std::max(0.f, d.finishParticleSize + d.finishParticleSizeVariance * random11());
    p.deltaSize = (endSize - p.size) * inv;
  }
  p.rotation = d.rotationStart + d.rotationStartVariance * random11();
  float endRotation = d.rotationEnd + d.rotationEndVariance * random11();
  p.deltaRotation = (endRotation - p.rotation) * inv;

  float angle = (d.angle + d.angleVariance * random11()) * kDegToRad;
  if (d.emitterType == EmitterType::Gravity) {
    float speed = d.speed + d.speedVariance * random11();
    p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.radialAccel = d.radialAcceleration + d.radialAccelVariance * random11();
    p.tangentialAccel = d.tangentialAcceleration + d.tangentialAccelVariance * random11();
  } else {
    // Radius mode sets no position here; the advance() call below derives it from angle and
    // radius, even for a zero step.
    p.angle = angle;
    p.radius = d.maxRadius + d.maxRadiusVariance * random11();
    float endRadius = d.minRadius + d.minRadiusVariance * random11();
    p.deltaRadius = (endRadius - p.radius) * inv;
    p.turnPerSecond = (d.rotatePerSecond + d.rotatePerSecondVariance * random11()) * kDegToRad;
  }
  // Born inside this frame: it has lived the rest of it already.
  advance(p, static_cast<float>(std::max(0.0, clock_ - birth)));
  particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
  const ParticleDescription& d = *desc_;
  if (d.emitterType == EmitterType::Gravity) {
    Vec2 radial;
    float len = p.pos.length();
    // At the exact centre there is no outward direction, and dividing by zero would turn the
    // position into NaN.
    if (len > 0) radial = p.pos / len;
    Vec2 tangential{-radial.y, radial.x};
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + d.gravity;
    // Velocity changes first and the position then uses the new value, so swapping these lines
    // alters every path.
    p.dir += accel * dt;
    p.pos += p.dir * dt;
    if (d.rotationIsDir && (p.dir.x != 0 || p.dir.y != 0)) {
      // atan2 counts counter-clockwise but rotation is clockwise, hence the minus: moving straight
      // up gives -90. A particle at rest keeps its last rotation.
      p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    }
  } else {
    p.angle += p.turnPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = p.offset + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
  }
  // Summed steps may drift slightly outside 0 to 1; buildVertices() clamps when it converts to
  // bytes.
  p.color.r += p.deltaColor.r * dt;
  p.color.g += p.deltaColor.g * dt;
  p.color.b += p.deltaColor.b * dt;
  p.color.a += p.deltaColor.a * dt;
  p.size += p.deltaSize * dt;
  if (!d.rotationIsDir || d.emitterType != EmitterType::Gravity) p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::buildVertices(const Affine& m, std::vector<Vertex>& out,
                                   ParticleTextureBox box) const {
  out.resize(particles_.size() * 4);
  const bool free = desc_->positionType == ParticlePositionType::Free;
  Vertex* v = out.data();
  for (const Particle& p : particles_) {
    // Free particles take scale and rotation from the matrix but their birth origin instead of its
    // translation, so a moving emitter does not drag them along.
    Vec2 center = free ? Vec2{p.origin.x + m.a * p.pos.x + m.c * p.pos.y,
                              p.origin.y + m.b * p.pos.x + m.d * p.pos.y}
                       : m.apply(p.pos);
    float h = std::max(0.f, p.size) * 0.5f;
    // Half-extent axes of the square after its spin (clockwise) and the
    // emitter's transform.
    float ux = h, uy = 0, wx = 0, wy = h;
    if (p.rotation != 0) {
      float s = std::sin(p.rotation * kDegToRad), c = std::cos(p.rotation * kDegToRad);
      // At 90 degrees the right-hand axis (h, 0) becomes (0, -h), pointing down: a clockwise turn
      // with y up.
      ux = h * c;
      uy = -h * s;
      wx = h * s;
      wy = h * c;
    }
    Vec2 ex{m.a * ux + m.c * uy, m.b * ux + m.d * uy};
    Vec2 ey{m.a * wx + m.c * wy, m.b * wx + m.d * wy};
    float a = std::clamp(p.color.a, 0.f, 1.f);
    // Colour is premultiplied by alpha: white at alpha 0.5 becomes 128 in all four channels.
    Color4B col{toByte(p.color.r * a), toByte(p.color.g * a), toByte(p.color.b * a), toByte(a)};
    // Corners go bottom-left, bottom-right, top-left, top-right. Texture v grows downwards, so the
    // bottom corners take v1.
    v[0] = {center - ex - ey, col, box.u0, box.v1};
    v[1] = {center + ex - ey, col, box.u1, box.v1};
    v[2] = {center - ex + ey, col, box.u0, box.v0};
    v[3] = {center + ex + ey, col, box.u1, box.v0};
    v += 4;
  }
}

void ParticleSystem::quadIndices(size_t quads, std::vector<uint16_t>& out) {
  out.resize(quads * 6);
  for (size_t q = 0; q < quads; ++q) {
    // Indices are 16-bit: kMaxParticlesLimit quads end at 39999, but beyond 16384 quads they would
    // wrap.
    auto base = static_cast<uint16_t>(q * 4);
    uint16_t* i = &out[q * 6];
    i[0] = base;
    i[1] = static_cast<uint16_t>(base + 1);
    i[2] = static_cast<uint16_t>(base + 2);
    // The second triangle shares the diagonal 1-2 with the first; quad 1 yields 4, 5, 6, 6, 5, 7.
    i[3] = static_cast<uint16_t>(base + 2);
    i[4] = static_cast<uint16_t>(base + 1);
    i[5] = static_cast<uint16_t>(base + 3);
  }
}

}  // namespace ff
