// Textures and the picture cache.
//
// A Texture holds decoded pixels until it is first drawn, then lives on the
// renderer. Whenever the renderer loses it (another renderer, a lost GL
// context) it uploads again at its next draw from its source: a picture file
// is decoded again (its pixels are not kept once uploaded, so the pictures of
// the whole game are not held twice); pixels made in memory (label glyphs,
// particle textures embedded in a description) are kept, being small and
// their only source; a canvas's texture is brought back by its canvas.
// Pictures are looked up by file name through the cache:
//
//   SpriteFrame f = TextureCache::shared().frame("SP_BG.png");
//
// The cache packs the pictures it loads into atlas pages (picture_page.h), one
// set of pages per screen: pictures loaded while a screen is built (inside a
// PageGroup named after it) or while it runs go into its pages, so that its
// sprites share a texture and batch. A picture stays a texture of its own
// when it is larger than half a page side (backgrounds; it would leave most
// of a page empty) or when it comes from the writable directory (the saved
// card, which is written again under the same name). A name found in a loaded
// atlas index gives that atlas's texture and the picture's rectangle in it.
// A picture that must keep its margins and is too large for a page (a
// skeleton's sheet, loaded with the skeleton ahead of its screen), and a
// picture asked for as a texture of its own, are only checked when they
// load and are decoded when first drawn.
// A missing or undecodable picture gives an empty frame and one warning (a
// `missing` event) per name. purge() lets go of every picture and page that
// nothing outside the cache uses any more; the director purges when a scene
// ends. The director tells the cache the largest texture side of its
// renderer (setMaxTextureSide) and names the running screen's group
// (setRunningGroup).
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/renderer.h"

namespace ff {

class PicturePage;

struct PictureExtent {
  int width = 0, height = 0;
};

// Where a texture's or page's pixels can be decoded again: the picture file
// `file` (empty: the pixels are kept), of which they are the part `cut`
// (empty: all of it) of a picture of size `whole`.
struct PictureSource {
  std::string file;
  Rect cut;
  Size whole;
};

class Texture : public Ref {
 public:
  // `pixels` straight-alpha RGBA top row first; the texture premultiplies.
  static RefPtr<Texture> fromImage(Image straight, std::string name = {});
  // Pixels already premultiplied (canvases, glyphs).
  static RefPtr<Texture> fromPremultiplied(Image premultiplied, std::string name = {});
  // The pixels decoded from the picture file `path`, decoded again from it
  // when they are needed after the first upload.
  static RefPtr<Texture> fromFile(Image straight, std::string path, std::string name = {});
  // Premultiplied pixels that are the part source.cut of a picture file.
  static RefPtr<Texture> fromFilePart(Image premultiplied, PictureSource source,
                                      std::string name = {});
  // The picture file `path` of this size, decoded when it is first drawn (a
  // picture loaded ahead of the screen that shows it costs no memory until then).
  static RefPtr<Texture> fromFileLater(std::string path, PictureExtent extent,
                                       std::string name = {});
  // A texture a renderer already owns (a canvas's colour attachment, which
  // its canvas points it at).
  static RefPtr<Texture> fromRenderer(int w, int h, std::string name = {});
  ~Texture() override;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void setFilter(TextureFilter f);
  TextureFilter filter() const { return filter_; }

  // Uploads on first use; returns the renderer's id.
  TextureId bind(Renderer& r);
  bool isPicturePage() const { return picturePage_; }
  // Replaces the pixels (premultiplied), uploaded at the next bind.
  void replace(Image premultiplied);

  // The texture is `id` on `r` (a canvas's new colour attachment).
  void setRendererTexture(TextureId id, const Renderer& r);
  // The texture that is `id` on `r` now, or null.
  static Texture* live(TextureId id, const Renderer& r);

 protected:
  Texture() = default;
  // Brings the pixels onto `r`: into the texture it already has when
  // `current`, else into a new one.
  virtual TextureId upload(Renderer& r, bool current);
  void reloadSource();
  // A picture file decoded again, premultiplied, and cut as before. Gone or
  // changed under the game (no longer its whole size): empty, with a
  // warning, and the source's file is cleared so that it is not read again
  // every frame.
  static Image readAgain(PictureSource& source);
  // The id on the renderer, and the registry entry naming this texture by it.
  void setId(TextureId id);
  void leaveRegistry();
  int width_ = 0, height_ = 0;
  std::string name_;
  Image pending_;
  PictureSource source_;  // decoded again when pending_ was let go
  bool dirty_ = false;
  bool ownedByTarget_ = false;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureId id_ = 0;
  RendererHandle madeOn_;  // the renderer and context id_ belongs to
  bool picturePage_ = false;
};

// A picture: a texture and the rectangle of it that holds the picture's
// pixels (origin top-left as in the image file). A picture packed without
// its fully transparent margins keeps only the pixels that show: `rect` is
// that part, `offset` where it lies in the whole picture (from its top-left)
// and `whole` the whole picture's size, which is the picture's size for
// everything but drawing.
struct SpriteFrame {
  RefPtr<Texture> texture;
  Rect rect;
  bool rotated = false;  // stored rotated 90 degrees clockwise in the atlas
  std::string name;
  Vec2 offset;
  Size whole;           // empty: the whole picture is in `rect`
  bool opaque = false;  // no pixel of it is transparent at all
  Rect core;            // its opaque middle (opaque_core.h), in picture pixels from the top-left
  bool valid() const { return static_cast<bool>(texture); }
  Size size() const {
    if (whole.width > 0) return whole;
    return rotated ? Size{rect.size.height, rect.size.width} : rect.size;
  }
};

// Whether the cache may cut a picture's transparent margins away: users
// that map their own rectangles into a picture (skeleton pages, atlas
// sheets, particle textures) need it whole.
enum class Margins { Cut, Kept };

class TextureCache {
 public:
  static TextureCache& shared();

  // The picture with this file name (searched in loaded atlases, then on the
  // asset search path), or a full path. Empty frame when missing.
  SpriteFrame frame(const std::string& name, Margins margins = Margins::Cut);
  // The picture as a texture of its own, never packed: for pictures that
  // need their own filtering (a skeleton page drawn with nearest pixels).
  RefPtr<Texture> texture(const std::string& name);
  // Pixels made in memory (premultiplied), packed into the current screen's
  // pages. With `previous` (a frame this call gave before) the new pixels
  // take its place when they fit there, so a label that changes its text
  // does not fill the page.
  SpriteFrame packImage(Image premultiplied, const SpriteFrame* previous = nullptr);

  // Loads an atlas index (JSON: {"page": "file.png", "frames": {name: [x,y,w,h]}}).
  bool addAtlas(const std::string& indexFile);

  // Forgets every picture and page; textures still in use by nodes stay alive.
  void clear();
  // Drops a cached entry so the next lookup reads the file again.
  void remove(const std::string& name);
  // Forgets the pictures and pages that nothing outside the cache holds any
  // more, which frees their textures on the renderer; pictures put by hand
  // stay until removed or put again.
  void purge();

  // Pictures loaded while a PageGroup lives go into the pages of its group
  // (the screen being built); without one, into the running scene's.
  class PageGroup {
   public:
    explicit PageGroup(std::string group);
    ~PageGroup();
    PageGroup(const PageGroup&) = delete;
    PageGroup& operator=(const PageGroup&) = delete;
  };
  // The largest texture side of the renderer the pictures are for; pages
  // and pictures stay within it.
  void setMaxTextureSide(int side) { maxTextureSide_ = side; }
  // The group pictures go into outside a PageGroup (the running screen's).
  void setRunningGroup(std::function<std::string()> group) { runningGroup_ = std::move(group); }
  // The pages the cache holds now (tests and dumps).
  std::vector<const PicturePage*> pages() const;
  // From now on `name` gives this texture instead of reading the file: a
  // picture made in memory that is also being saved under that name.
  void put(const std::string& name, RefPtr<Texture> texture);

 private:
  std::string currentGroup() const;
  int pageSide() const;
  int largestPictureSide() const { return std::min(kMaxPictureSide, maxTextureSide_); }
  bool fitsPage(PictureExtent extent) const;
  // Remembers a picture that cannot be had, with its one warning.
  SpriteFrame missingFrame(const std::string& name, const std::string& problem);
  // A frame on a page of the current group, or an invalid one when the
  // pixels are too large for a page.
  SpriteFrame pack(const Image& premultiplied, const PictureSource& source);
  // A picture file's frame on a page, its margins cut away when `margins`
  // allows; invalid when it does not go on a page.
  SpriteFrame packPicture(Image straight, const std::string& path, Margins margins);

  std::unordered_map<std::string, SpriteFrame> frames_;
  std::unordered_set<std::string> put_;  // names given a picture by put()
  std::unordered_map<std::string, RefPtr<Texture>> alone_;
  std::unordered_set<std::string> missing_;
  std::vector<RefPtr<PicturePage>> pages_;
  std::vector<std::string> groups_;  // the PageGroup stack
  std::function<std::string()> runningGroup_;
  int maxTextureSide_ = kMaxPictureSide;
};

// Picture files and atlas indexes above these sizes are refused unread (the
// game's are below 1 MB and 64 KB).
inline constexpr size_t kMaxPictureBytes = 32u << 20;
inline constexpr size_t kMaxAtlasIndexBytes = 4u << 20;
// The size of the picture in a file, after every check made before its
// pixels are decoded (a damaged PNG, a side past `maxSide`); nothing, with
// why in `problem`, when decoding would refuse it.
std::optional<PictureExtent> pictureFileExtent(const std::string& path, int maxSide,
                                               std::string* problem);
// Decodes a PNG/JPEG file into straight RGBA; empty on failure, with why in
// `problem` unless the file is missing. A picture wider or taller than
// `maxSide` is refused before it is decoded (a small file can hold a
// picture of gigabytes), and so is a damaged PNG (a wrong checksum, a
// palette index past the palette).
Image loadImageFile(const std::string& path, int maxSide = kMaxPictureSide,
                    std::string* problem = nullptr);
// The same for bytes in memory; `problem` says why nothing came out.
Image decodePicture(const uint8_t* data, size_t size, int maxSide, std::string* problem);
// Writes straight RGBA (top row first) as PNG. Returns false on failure.
bool savePng(const std::string& path, const Image& straight);
// Straight RGBA (top row first) as the bytes of a PNG file; empty on failure.
std::vector<uint8_t> encodePng(const Image& straight);
// Converts between premultiplied and straight alpha.
Image unpremultiply(const Image& premultiplied);
// Takes the pixels by value: a picture moved in is converted where it lies.
Image premultiply(Image straight);

}  // namespace ff
