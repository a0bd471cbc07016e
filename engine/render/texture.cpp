#include "engine/render/texture.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/opaque_core.h"
#include "engine/render/picture_page.h"

namespace ff {

// --- Texture --------------------------------------------------------------

namespace {

// Which texture each id of the current renderer is; entries of earlier
// renderers are told apart by the texture's generation.
std::unordered_map<TextureId, Texture*>& registry() {
  // Allocated once and never freed, so a texture destroyed during program exit can still take
  // itself out of the map.
  static auto* ids = new std::unordered_map<TextureId, Texture*>();
  return *ids;
}

}  // namespace

RefPtr<Texture> Texture::fromImage(Image straight, std::string name) {
  return fromPremultiplied(premultiply(std::move(straight)), std::move(name));
}

RefPtr<Texture> Texture::fromPremultiplied(Image premultiplied, std::string name) {
  RefPtr<Texture> t(new Texture());
  t->width_ = premultiplied.width;
  t->height_ = premultiplied.height;
  t->name_ = std::move(name);
  // Moved only after the size was read from it. Nothing here touches the renderer; the upload
  // waits for bind().
  t->pending_ = std::move(premultiplied);
  t->dirty_ = true;
  return t;
}

RefPtr<Texture> Texture::fromFile(Image straight, std::string path, std::string name) {
  const Size whole{static_cast<float>(straight.width), static_cast<float>(straight.height)};
  return fromFilePart(premultiply(std::move(straight)), PictureSource{std::move(path), {}, whole},
                      std::move(name));
}

RefPtr<Texture> Texture::fromFilePart(Image premultiplied, PictureSource source, std::string name) {
  RefPtr<Texture> t = fromPremultiplied(std::move(premultiplied), std::move(name));
  t->source_ = std::move(source);
  return t;
}

RefPtr<Texture> Texture::fromFileLater(std::string path, PictureExtent extent, std::string name) {
  RefPtr<Texture> t(new Texture());
  t->width_ = extent.width;
  t->height_ = extent.height;
  t->name_ = std::move(name);
  t->source_ =
      PictureSource{std::move(path),
                    {},
                    Size{static_cast<float>(extent.width), static_cast<float>(extent.height)}};
  t->dirty_ = true;
  return t;
}

RefPtr<Texture> Texture::fromRenderer(int w, int h, std::string name) {
  RefPtr<Texture> t(new Texture());
  t->width_ = w;
  t->height_ = h;
  t->name_ = std::move(name);
  t->ownedByTarget_ = true;
  return t;
}

void Texture::setRendererTexture(TextureId id, const Renderer& r) {
  setId(id);
  madeOn_ = r.handle();
}

void Texture::setId(TextureId id) {
  // Must run before id_ changes, because it looks up the old id.
  leaveRegistry();
  id_ = id;
  // Takes over an entry that a texture of an earlier renderer left under the same number. Zero
  // means no texture and is not registered.
  if (id_ != 0) registry()[id_] = this;
}

void Texture::leaveRegistry() {
  // The pointer test protects a later owner of the same number: if A had id 7 on the old renderer
  // and B got 7 on the new one, destroying A leaves B's entry in place.
  if (auto it = registry().find(id_); it != registry().end() && it->second == this) {
    registry().erase(it);
  }
}

Texture* Texture::live(TextureId id, const Renderer& r) {
  auto it = registry().find(id);
  if (it == registry().end()) return nullptr;
  Texture* t = it->second;
  const bool current = t->id_ == id && t->madeOn_ == r.handle();
  return current ? t : nullptr;
}

Texture::~Texture() {
  leaveRegistry();
  if (ownedByTarget_ || id_ == 0) return;
  // Only the renderer that received the pixels knows the id; a replaced
  // renderer or a lost context took its textures with it.
  if (Renderer* owner = madeOn_.resolve()) owner->destroyTexture(id_);
}

void Texture::setFilter(TextureFilter f) {
  filter_ = f;
  if (Renderer* owner = id_ ? madeOn_.resolve() : nullptr) owner->setTextureFilter(id_, f);
}

// `r` may be a wrapper drawing through another renderer (a cross-fade); its
// handle is the wrapped renderer's, to which the texture then belongs.
TextureId Texture::bind(Renderer& r) {
  const bool current = id_ != 0 && madeOn_ == r.handle();
  // A canvas that has not come back yet shows nothing rather than a dead id.
  if (ownedByTarget_) return current ? id_ : 0;
  if (current && !dirty_) return id_;
  return upload(r, current);
}

TextureId Texture::upload(Renderer& r, bool current) {
  if (pending_.empty()) reloadSource();
  if (pending_.empty()) return 0;
  if (current) {
    r.updateTexture(id_, width_, height_, pending_.pixels.data());
  } else {
    setRendererTexture(r.createTexture(width_, height_, pending_.pixels.data(), filter_), r);
  }
  dirty_ = false;
  if (!source_.file.empty()) pending_ = Image{};  // the file keeps them
  return id_;
}

void Texture::reloadSource() {
  if (!source_.file.empty()) pending_ = readAgain(source_);
}

Image Texture::readAgain(PictureSource& source) {
  std::string problem;
  Image img = loadImageFile(source.file, kMaxPictureSide, &problem);
  if (img.width != static_cast<int>(source.whole.width) ||
      img.height != static_cast<int>(source.whole.height)) {
    if (problem.empty()) problem = "changed";
    warn("picture \"" + source.file + "\" cannot be read again (" + problem + "); it is not drawn");
    source.file.clear();
    return {};
  }
  Image premultiplied = premultiply(std::move(img));
  if (source.cut.isEmpty()) return premultiplied;
  return cropImage(premultiplied, source.cut);
}

void Texture::replace(Image premultiplied) {
  width_ = premultiplied.width;
  height_ = premultiplied.height;
  pending_ = std::move(premultiplied);
  source_ = {};  // these pixels are the source now
  dirty_ = true;
}

// --- TextureCache ---------------------------------------------------------

namespace {

// Pages are at most this many pixels a side (less when the device takes less).
constexpr int kPageSide = 2048;

}  // namespace

TextureCache& TextureCache::shared() {
  // Never destroyed, so the cache itself releases no textures during program exit.
  static auto* cache = new TextureCache();
  return *cache;
}

namespace {

Image readPicture(const std::string& path, int maxSide, std::string* problem) {
  if (path.empty()) return {};
  return loadImageFile(path, maxSide, problem);
}

SpriteFrame wholeFrame(RefPtr<Texture> texture, const std::string& name) {
  SpriteFrame f;
  // Measured before the move below empties `texture`.
  f.rect = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  f.texture = std::move(texture);
  f.name = name;
  return f;
}

// The writable directory holds what the game saves (the coloured card) and
// writes again under the same name: those pictures stay apart.
bool isWritable(const std::string& path) {
  const std::string& dir = files().writablePath();
  // An empty directory would be a prefix of every path and keep all pictures off the pages, so it
  // is ruled out first.
  return !dir.empty() && path.compare(0, dir.size(), dir) == 0;
}

// The entry of a picture whose margins must stay; a name with a line break
// in it is no file of ours.
std::string keptKey(const std::string& name) {
  return name + "\nwhole";
}

}  // namespace

SpriteFrame TextureCache::frame(const std::string& name, Margins margins) {
  if (auto it = frames_.find(name);
      it != frames_.end() && (margins == Margins::Cut || it->second.whole.width == 0)) {
    return it->second;
  }
  const std::string key = margins == Margins::Cut ? name : keptKey(name);
  if (auto it = frames_.find(key); it != frames_.end()) return it->second;
  if (name.empty()) return {};
  if (missing_.count(name)) return {};
  const std::string path = files().fullPath(name);
  std::string problem;
  if (margins == Margins::Kept && !isWritable(path)) {
    // A sheet too large for a page (a skeleton's, loaded ahead of the screen
    // that shows it) waits in its file until it is drawn.
    const auto extent = pictureFileExtent(path, largestPictureSide(), &problem);
    if (!extent) return missingFrame(name, problem);
    if (!fitsPage(*extent)) {
      SpriteFrame f = wholeFrame(Texture::fromFileLater(path, *extent, name), name);
      frames_.emplace(key, f);
      return f;
    }
  }
  Image img = readPicture(path, largestPictureSide(), &problem);
  if (img.empty()) return missingFrame(name, problem);
  const bool opaque = isOpaque(img);
  const Rect core = opaque ? Rect{} : opaqueCore(img);
  SpriteFrame f = isWritable(path) ? wholeFrame(Texture::fromFile(std::move(img), path, name), name)
                                   : packPicture(std::move(img), path, margins);
  f.name = name;
  f.opaque = opaque;
  f.core = core;
  frames_.emplace(key, f);
  return f;
}

SpriteFrame TextureCache::packPicture(Image straight, const std::string& path, Margins margins) {
  const Size whole{static_cast<float>(straight.width), static_cast<float>(straight.height)};
  Image premultiplied = premultiply(std::move(straight));
  const Rect all{0, 0, whole.width, whole.height};
  const Rect kept = margins == Margins::Cut ? keptArea(premultiplied) : all;
  const bool cut = kept.size != whole;
  if (cut) premultiplied = cropImage(premultiplied, kept);
  const PictureSource source{path, cut ? kept : Rect{}, whole};
  SpriteFrame f = pack(premultiplied, source);
  // Too large for a page: a texture of its own, as much of it as shows.
  if (!f.valid()) f = wholeFrame(Texture::fromFilePart(std::move(premultiplied), source), {});
  if (cut) {
    f.offset = kept.origin;
    f.whole = whole;
  }
  return f;
}

RefPtr<Texture> TextureCache::texture(const std::string& name) {
  // A picture that is alone in its texture already (put by hand, too large
  // for a page) is that texture.
  if (auto it = frames_.find(name); it != frames_.end() && !it->second.texture->isPicturePage()) {
    return it->second.texture;
  }
  if (auto it = alone_.find(name); it != alone_.end()) return it->second;
  if (name.empty() || missing_.count(name)) return nullptr;
  const std::string path = files().fullPath(name);
  std::string problem;
  const auto extent = pictureFileExtent(path, largestPictureSide(), &problem);
  if (!extent) {
    missingFrame(name, problem);
    return nullptr;
  }
  RefPtr<Texture> t = Texture::fromFileLater(path, *extent, name);
  alone_.emplace(name, t);
  return t;
}

SpriteFrame TextureCache::packImage(Image premultiplied, const SpriteFrame* previous) {
  if (premultiplied.empty()) return {};
  if (previous && previous->valid() && previous->texture->isPicturePage()) {
    auto* page = static_cast<PicturePage*>(previous->texture.get());
    // On success the frame keeps its page and name, but the rectangle can differ, so callers must
    // use the returned frame and not the old one.
    if (auto at = page->repaint(previous->rect, premultiplied)) {
      SpriteFrame f = *previous;
      f.rect = *at;
      return f;
    }
  }
  // pack() only reads the pixels, so they are still whole for the fallback below.
  SpriteFrame f = pack(premultiplied, {});
  if (f.valid()) return f;
  return wholeFrame(Texture::fromPremultiplied(std::move(premultiplied)), {});
}

int TextureCache::pageSide() const {
  return std::min(kPageSide, maxTextureSide_);
}

bool TextureCache::fitsPage(PictureExtent extent) const {
  const int half = pageSide() / 2;
  return extent.width + 2 * PicturePage::kBorder <= half &&
         extent.height + 2 * PicturePage::kBorder <= half;
}

SpriteFrame TextureCache::missingFrame(const std::string& name, const std::string& problem) {
  missing_.insert(name);
  reportMissing(name, problem);
  return {};
}

SpriteFrame TextureCache::pack(const Image& premultiplied, const PictureSource& source) {
  if (!fitsPage({premultiplied.width, premultiplied.height})) return {};
  const int side = pageSide();
  const std::string group = currentGroup();
  RefPtr<PicturePage> page;
  std::optional<Rect> at;
  for (auto it = pages_.rbegin(); it != pages_.rend() && !at; ++it) {
    if ((*it)->group() != group || (*it)->maxSide() != side) continue;
    at = (*it)->place(premultiplied, source);
    if (at) page = *it;
  }
  if (!at) {
    page = PicturePage::create(side, group);
    at = page->place(premultiplied, source);
    if (!at) return {};
    pages_.push_back(page);
  }
  SpriteFrame f;
  f.texture = page;
  f.rect = *at;
  return f;
}

std::string TextureCache::currentGroup() const {
  if (!groups_.empty()) return groups_.back();
  return runningGroup_ ? runningGroup_() : std::string();
}

TextureCache::PageGroup::PageGroup(std::string group) {
  TextureCache::shared().groups_.push_back(std::move(group));
}

TextureCache::PageGroup::~PageGroup() {
  // Pops whatever is on top, so guards must end in the reverse order of their creation, as block
  // scope ensures.
  TextureCache::shared().groups_.pop_back();
}

std::vector<const PicturePage*> TextureCache::pages() const {
  std::vector<const PicturePage*> out;
  // Borrowed pointers: purge() or clear() may free the pages behind them.
  for (const RefPtr<PicturePage>& p : pages_) out.push_back(p.get());
  return out;
}

bool TextureCache::addAtlas(const std::string& indexFile) {
  std::string problem;
  const auto text = files().readText(indexFile, kMaxAtlasIndexBytes, &problem);
  if (!text) {
    reportMissing(indexFile, problem);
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
  const SpriteFrame sheet = frame(files().exists(beside) ? beside : page, Margins::Kept);
  if (!sheet.valid()) return false;
  for (const auto& [name, r] : index["frames"].items()) {
    if (!r.is_array() || r.size() < 4 || !r[0].is_number() || !r[1].is_number() ||
        !r[2].is_number() || !r[3].is_number()) {
      warn("atlas \"" + indexFile + "\": bad frame \"" + name + "\"");
      continue;
    }
    SpriteFrame f;
    f.texture = sheet.texture;
    // The sheet itself may sit inside a page.
    f.rect = Rect{sheet.rect.minX() + r[0].get<float>(), sheet.rect.minY() + r[1].get<float>(),
                  r[2].get<float>(), r[3].get<float>()};
    f.rotated = r.size() > 4 && r[4].is_boolean() && r[4].get<bool>();
    f.name = name;
    frames_[name] = f;
    missing_.erase(name);
  }
  return true;
}

void TextureCache::clear() {
  // groups_ is left alone, because living PageGroup guards still have to pop their entries.
  frames_.clear();
  put_.clear();
  alone_.clear();
  missing_.clear();
  pages_.clear();
}

void TextureCache::remove(const std::string& name) {
  frames_.erase(name);
  frames_.erase(keptKey(name));
  put_.erase(name);
  alone_.erase(name);
  missing_.erase(name);
}

void TextureCache::purge() {
  // A texture is unused when every reference to it is the cache's own.
  std::unordered_map<const Texture*, uint32_t> held;
  // All holdings are counted before anything is erased, as each erase lowers a reference count. A
  // page with three cached frames is held 3 + 1 = 4 times: a count of 4 means unused, while one
  // sprite showing it makes 5.
  for (const auto& [name, f] : frames_) ++held[f.texture.get()];
  for (const auto& [name, t] : alone_) ++held[t.get()];
  for (const RefPtr<PicturePage>& p : pages_) ++held[p.get()];
  std::unordered_set<const Texture*> unused;
  for (const auto& [t, refs] : held) {
    if (t->referenceCount() == refs) unused.insert(t);
  }
  // A picture put by hand may be all there is of it until its file is saved.
  std::erase_if(frames_, [&](const auto& entry) {
    return unused.count(entry.second.texture.get()) && !put_.count(entry.first);
  });
  std::erase_if(alone_, [&](const auto& entry) { return unused.count(entry.second.get()); });
  std::erase_if(pages_, [&](const RefPtr<PicturePage>& p) { return unused.count(p.get()); });
}

void TextureCache::put(const std::string& name, RefPtr<Texture> texture) {
  // emplace() does not overwrite, so the old entry has to go first. With a null texture this is
  // all that happens, and the name is read from its file again.
  remove(name);
  if (!texture) return;
  put_.insert(name);
  frames_.emplace(name, wholeFrame(std::move(texture), name));
}

}  // namespace ff
