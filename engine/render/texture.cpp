#include "engine/render/texture.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"

namespace ff {

// --- Texture --------------------------------------------------------------

namespace {

// Which texture each id of the current renderer is; entries of earlier
// renderers are told apart by the texture's generation.
std::unordered_map<TextureId, Texture*>& registry() {
  static auto* ids = new std::unordered_map<TextureId, Texture*>();
  return *ids;
}

}  // namespace

RefPtr<Texture> Texture::fromImage(Image straight, std::string name) {
  return fromPremultiplied(premultiply(straight), std::move(name));
}

RefPtr<Texture> Texture::fromPremultiplied(Image premultiplied, std::string name) {
  RefPtr<Texture> t(new Texture());
  t->width_ = premultiplied.width;
  t->height_ = premultiplied.height;
  t->name_ = std::move(name);
  t->pending_ = std::move(premultiplied);
  t->dirty_ = true;
  return t;
}

RefPtr<Texture> Texture::fromFile(Image straight, std::string path, std::string name) {
  RefPtr<Texture> t = fromImage(std::move(straight), std::move(name));
  t->sourceFile_ = std::move(path);
  return t;
}

RefPtr<Texture> Texture::fromRenderer(TextureId id, int w, int h, std::string name) {
  RefPtr<Texture> t(new Texture());
  t->width_ = w;
  t->height_ = h;
  t->name_ = std::move(name);
  t->ownedByTarget_ = true;
  t->setRendererTexture(id);
  return t;
}

void Texture::setRendererTexture(TextureId id) {
  setId(id);
  generation_ = Director::shared().rendererGeneration();
}

void Texture::setId(TextureId id) {
  leaveRegistry();
  id_ = id;
  if (id_ != 0) registry()[id_] = this;
}

void Texture::leaveRegistry() {
  if (auto it = registry().find(id_); it != registry().end() && it->second == this) {
    registry().erase(it);
  }
}

Texture* Texture::live(TextureId id) {
  auto it = registry().find(id);
  if (it == registry().end()) return nullptr;
  Texture* t = it->second;
  const bool current = t->id_ == id && t->generation_ == Director::shared().rendererGeneration();
  return current ? t : nullptr;
}

Texture::~Texture() {
  leaveRegistry();
  if (ownedByTarget_ || id_ == 0) return;
  // Only the renderer that received the pixels knows the id; a replaced
  // renderer took its textures with it.
  if (generation_ == Director::shared().rendererGeneration()) owner_->destroyTexture(id_);
}

void Texture::setFilter(TextureFilter f) {
  filter_ = f;
  if (id_ && generation_ == Director::shared().rendererGeneration()) {
    owner_->setTextureFilter(id_, f);
  }
}

// `r` may be a wrapper drawing through the Director's renderer (a cross-fade),
// so the texture belongs to the Director's current renderer.
TextureId Texture::bind(Renderer& r) {
  const uint64_t gen = Director::shared().rendererGeneration();
  const bool current = id_ != 0 && generation_ == gen;
  // A canvas that has not come back yet shows nothing rather than a dead id.
  if (ownedByTarget_) return current ? id_ : 0;
  if (current && !dirty_) return id_;
  if (pending_.empty()) reloadSource();
  if (pending_.empty()) return 0;
  if (current) {
    r.updateTexture(id_, width_, height_, pending_.pixels.data());
  } else {
    setId(r.createTexture(width_, height_, pending_.pixels.data(), filter_));
    owner_ = &Director::shared().renderer();
    generation_ = gen;
  }
  dirty_ = false;
  if (!sourceFile_.empty()) pending_ = Image{};  // the file keeps them
  return id_;
}

void Texture::reloadSource() {
  if (sourceFile_.empty()) return;
  Image img = loadImageFile(sourceFile_);
  if (img.width != width_ || img.height != height_) {
    // Gone or changed under the game: the texture stays empty, and the file
    // is not read again every frame.
    warn("picture \"" + sourceFile_ + "\" cannot be read again; it is not drawn");
    sourceFile_.clear();
    return;
  }
  pending_ = premultiply(img);
}

void Texture::replace(Image premultiplied) {
  width_ = premultiplied.width;
  height_ = premultiplied.height;
  pending_ = std::move(premultiplied);
  sourceFile_.clear();  // these pixels are the source now
  dirty_ = true;
}

// --- TextureCache ---------------------------------------------------------

TextureCache& TextureCache::shared() {
  static auto* cache = new TextureCache();
  return *cache;
}

SpriteFrame TextureCache::frame(const std::string& name) {
  if (auto it = frames_.find(name); it != frames_.end()) return it->second;
  if (name.empty()) return {};
  if (missing_.count(name)) return {};
  Image img;
  const std::string path = files().fullPath(name);
  if (!path.empty()) {
    img = loadImageFile(path,
                        std::min(kMaxPictureSide, Director::shared().renderer().maxTextureSize()));
  }
  if (img.empty()) {
    missing_.insert(name);
    reportMissing(name);
    return {};
  }
  SpriteFrame f;
  f.rect = Rect{0, 0, static_cast<float>(img.width), static_cast<float>(img.height)};
  f.texture = Texture::fromFile(std::move(img), path, name);
  f.name = name;
  frames_.emplace(name, f);
  return f;
}

RefPtr<Texture> TextureCache::texture(const std::string& name) {
  return frame(name).texture;
}

bool TextureCache::addAtlas(const std::string& indexFile) {
  const auto text = files().readText(indexFile);
  if (!text) {
    reportMissing(indexFile);
    return false;
  }
  const nlohmann::json index = nlohmann::json::parse(*text, nullptr, false);
  if (!index.is_object() || !index.contains("page") || !index["page"].is_string() ||
      !index.contains("frames") || !index["frames"].is_object()) {
    warn("atlas \"" + indexFile + "\" is malformed");
    return false;
  }
  // The page is named relative to the index file, or found on the search path.
  std::string page = index["page"].get<std::string>();
  const std::string beside =
      (std::filesystem::path(files().fullPath(indexFile)).parent_path() / page).string();
  RefPtr<Texture> tex = texture(files().exists(beside) ? beside : page);
  if (!tex) return false;
  for (const auto& [name, r] : index["frames"].items()) {
    if (!r.is_array() || r.size() < 4 || !r[0].is_number() || !r[1].is_number() ||
        !r[2].is_number() || !r[3].is_number()) {
      warn("atlas \"" + indexFile + "\": bad frame \"" + name + "\"");
      continue;
    }
    SpriteFrame f;
    f.texture = tex;
    f.rect = Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    f.rotated = r.size() > 4 && r[4].is_boolean() && r[4].get<bool>();
    f.name = name;
    frames_[name] = f;
    missing_.erase(name);
  }
  return true;
}

void TextureCache::clear() {
  frames_.clear();
  missing_.clear();
}

void TextureCache::remove(const std::string& name) {
  frames_.erase(name);
  missing_.erase(name);
}

void TextureCache::put(const std::string& name, RefPtr<Texture> texture) {
  remove(name);
  if (!texture) return;
  SpriteFrame f;
  f.rect = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  f.texture = std::move(texture);
  f.name = name;
  frames_.emplace(name, std::move(f));
}

}  // namespace ff
