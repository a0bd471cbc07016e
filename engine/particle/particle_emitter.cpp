#include "engine/particle/particle_emitter.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace ff {

// What one plist file gives: its description and where its texture comes from.
struct ParticleFile {
  std::shared_ptr<const ParticleDescription> description;
  std::string textureFile;   // resolved picture file, or the name as written when missing
  RefPtr<Texture> embedded;  // decoded textureImageData when no picture file is found
};

namespace {

constexpr const char* kUpdateKey = "ff.particles";

std::unordered_map<std::string, std::shared_ptr<const ParticleFile>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<const ParticleFile>> c;
  return c;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file's texture picture: next to the plist first (editors save them
// together), then on the search path.
std::string findTextureFile(const std::string& plistPath, const std::string& name) {
  if (name.empty()) return {};
  std::string beside = folderOf(plistPath) + name;
  if (name.front() != '/' && files().exists(beside)) return beside;
  return files().fullPath(name);
}

// Far above the game's particle files (6 KB; one with its picture inside
// would be some 100 KB).
constexpr size_t kMaxParticleFileBytes = 4u << 20;

// The effect of a file that is missing or unreadable: no particles.
ParticleDescription nothing() {
  ParticleDescription d;
  d.maxParticles = 0;
  return d;
}

std::shared_ptr<const ParticleFile> load(const std::string& plist) {
  auto loaded = std::make_shared<ParticleFile>();
  std::string path = files().fullPath(plist);
  if (auto hit = cache().find(path); !path.empty() && hit != cache().end()) return hit->second;
  std::string problem;
  std::optional<std::string> xml = files().readText(path, kMaxParticleFileBytes, &problem);
  if (!xml) {
    reportMissing(plist, problem);
    loaded->description = std::make_shared<const ParticleDescription>(nothing());
    return loaded;
  }

  std::string problems;
  std::optional<ParticleDescription> d = parseParticlePlist(*xml, &problems);
  if (!d) d = nothing();
  loaded->textureFile = findTextureFile(path, d->textureFileName);
  if (loaded->textureFile.empty() && !d->textureImageData.empty()) {
    std::string imageProblem;
    Image img = decodeTextureImageData(d->textureImageData, &imageProblem);
    if (img.empty()) {
      problems += (problems.empty() ? "" : "; ") + imageProblem;
    } else {
      loaded->embedded = Texture::fromImage(std::move(img), plist);
    }
  }
  if (!loaded->embedded && loaded->textureFile.empty()) loaded->textureFile = d->textureFileName;
  // The description is shared by every emitter of the file; the base64 text
  // is no longer needed once decoded.
  d->textureImageData.clear();
  if (!problems.empty()) warn("particle description \"" + plist + "\": " + problems);
  loaded->description = std::make_shared<const ParticleDescription>(std::move(*d));
  cache()[path] = loaded;
  return loaded;
}

// Vertex colours and textures are premultiplied, so a factor that would
// multiply the source by its alpha must not do it a second time.
BlendFunc forPremultiplied(BlendFunc b) {
  if (b.src == blend::kSrcAlpha) b.src = blend::kOne;
  return b;
}

}  // namespace

RefPtr<ParticleEmitter> ParticleEmitter::create(const std::string& plist) {
  return RefPtr<ParticleEmitter>(new ParticleEmitter(plist, load(plist)));
}

ParticleEmitter::ParticleEmitter(std::string plist, std::shared_ptr<const ParticleFile> file)
    : plist_(std::move(plist)),
      file_(std::move(file)),
      system_(file_->description),
      blend_(forPremultiplied(file_->description->blend)) {
  if (file_->embedded) {
    texture_ = file_->embedded;
  } else if (!file_->textureFile.empty()) {
    const SpriteFrame f = TextureCache::shared().frame(file_->textureFile, Margins::Kept);
    texture_ = f.texture;
    area_ = f.rect;
  }
  if (texture_ && area_.isEmpty()) {
    area_ =
        Rect{0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  }
  size_t capacity = static_cast<size_t>(file_->description->maxParticles);
  vertices_.reserve(capacity * 4);
  ParticleSystem::quadIndices(capacity, indices_);
}

void ParticleEmitter::start() {
  system_.start();
  ++restarts_;
}

void ParticleEmitter::stop() {
  system_.stop();
}

void ParticleEmitter::onEnter() {
  Node::onEnter();
  if (!isScheduled(kUpdateKey)) schedule([this](double dt) { step(dt); }, kUpdateKey);
}

void ParticleEmitter::step(double dt) {
  system_.update(dt, nodeToWorldTransform().apply(Vec2{}));
}

void ParticleEmitter::draw(Renderer& r, const Affine& nodeToWorld) {
  if (!texture_ || system_.particleCount() == 0) return;
  // The picture may sit in a page with others: its own corner coordinates.
  const float tw = static_cast<float>(texture_->width()),
              th = static_cast<float>(texture_->height());
  system_.buildVertices(
      nodeToWorld, vertices_,
      {area_.minX() / tw, area_.minY() / th, area_.maxX() / tw, area_.maxY() / th});
  size_t quads = system_.particleCount();
  r.drawTriangles(texture_->bind(r), blend_, vertices_.data(), vertices_.size(), indices_.data(),
                  quads * 6);
}

void ParticleEmitter::describe(nlohmann::json& out) const {
  Node::describe(out);
  out["plist"] = plist_;
  out["active"] = isActive();
  out["restarts"] = restarts_;
}

void clearParticleCache() {
  cache().clear();
}

}  // namespace ff
