// ParticleEmitter: a node that shows a particle effect from a .plist file.
//
//   ParticleEmitter* burst = addChild(ParticleEmitter::create("toolComplete.plist"), 10);
//   burst->setPosition(512, 384);
//   burst->stop();                     // created emitting; a burst waits for its moment
//   ...
//   burst->start();                    // starts afresh, even while running
//
// It emits from its creation until stopped, or until a finite duration ends;
// its clock runs from a per-frame schedule set up when it enters a running
// scene, so it pauses with the node and ends when the node is cleaned up
// (re-entering a scene schedules it again). Free particles stay where they were born when the
// emitter moves; scale and rotation of the emitter apply to every particle. All particles are drawn
// in one call with the file's blend function, adapted to the premultiplied texture.
//
// Descriptions and embedded textures are read once per file and shared by
// every emitter of that file. A missing file gives an emitter that emits
// nothing (and one `missing` event); a faulty one gives what could be read
// and one warning.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/particle/particle_description.h"
#include "engine/particle/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace ff {

struct ParticleFile;  // a read plist: description and texture source

class ParticleEmitter : public Node {
 public:
  static RefPtr<ParticleEmitter> create(const std::string& plist);

  const char* typeName() const override { return "emitter"; }

  // Starts afresh (live particles vanish) and counts one restart.
  void start();
  // Stops emitting; live particles finish their lives.
  void stop();
  bool isActive() const { return system_.isActive(); }
  // How many times start() was called; the implicit start at creation does
  // not count, so a burst created stopped and never started shows 0.
  unsigned restarts() const { return restarts_; }
  size_t particleCount() const { return system_.particleCount(); }
  const ParticleDescription& description() const { return system_.description(); }
  const std::string& plist() const { return plist_; }
  Texture* texture() const { return texture_.get(); }
  // The particle picture's rectangle in texture(), in pixels from its top-left.
  Rect textureRect() const { return area_; }
  BlendFunc blendFunc() const { return blend_; }

  void onEnter() override;
  void draw(Renderer& r, const Affine& nodeToWorld) override;
  void describe(nlohmann::json& out) const override;

 private:
  ParticleEmitter(std::string plist, std::shared_ptr<const ParticleFile> file);
  void step(double dt);

  std::string plist_;
  std::shared_ptr<const ParticleFile> file_;
  ParticleSystem system_;
  RefPtr<Texture> texture_;
  Rect area_;
  BlendFunc blend_;
  unsigned restarts_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
};

// Forgets the descriptions read so far (tests that rewrite a file).
void clearParticleCache();

}  // namespace ff
