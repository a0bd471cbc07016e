// Texture atlas in the libGDX text layout, as exported next to skeletons.
//
// An atlas file lists pages (one image each) and the named regions packed
// into them. Both generations of the layout are read: the older one with
// "xy:", "size:", "orig:", "offset:" lines and the newer one with "bounds:"
// and "offsets:". A skeleton resolves its region attachments by name:
//
//   RefPtr<Atlas> atlas = Atlas::load("Village.atlas");  // null on failure
//   const AtlasRegion* roof = atlas->findRegion("roof");
//
// parse() only reads text (no textures, no log), so it is safe to fuzz;
// load() also reads the page pictures through the TextureCache, by file
// name relative to the atlas file: a linearly filtered page picture may be
// packed with the screen's other pictures (then its attachments batch with
// them), one with another filter stays a texture of its own. The Atlas owns
// its pages and regions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace ff {

struct AtlasPage {
  std::string name;           // picture file, relative to the atlas file
  int width = 0, height = 0;  // 0 when the atlas does not say
  std::string format;
  TextureFilter minFilter = TextureFilter::Linear;
  TextureFilter magFilter = TextureFilter::Linear;
  bool repeatX = false, repeatY = false;
  RefPtr<Texture> texture;  // set by Atlas::load
  // Where the page picture lies in `texture` (pixels from its top-left): the
  // picture cache may pack it into a page of the screen with other pictures.
  Rect area;
};

struct AtlasRegion {
  std::string name;
  int page = 0;
  // Rectangle in the page in pixels, top-left origin, in the picture's own
  // orientation: when rotated, the packed area is height x width.
  int x = 0, y = 0, width = 0, height = 0;
  // Counter-clockwise quarter turns the picture was packed with (0..3).
  int quarterTurns = 0;
  // Whitespace stripped by the packer: the picture's full size and where the
  // packed part sits in it (from the bottom-left corner).
  float offsetX = 0, offsetY = 0;
  int originalWidth = 0, originalHeight = 0;
  int index = -1;

  int packedWidth() const { return quarterTurns % 2 ? height : width; }
  int packedHeight() const { return quarterTurns % 2 ? width : height; }
};

class Atlas : public Ref {
 public:
  // Parses atlas text. On failure returns null and, when `error` is given,
  // a one-line reason.
  static RefPtr<Atlas> parse(std::string_view text, std::string* error = nullptr);
  // Reads the file (through the asset search path), parses it and loads the
  // page pictures. Reports a missing, too large or malformed file once, as missing.
  static RefPtr<Atlas> load(const std::string& file);

  const std::vector<AtlasPage>& pages() const { return pages_; }
  const std::vector<AtlasRegion>& regions() const { return regions_; }
  // First region with this name, or null.
  const AtlasRegion* findRegion(std::string_view name) const;

 private:
  Atlas() = default;
  std::vector<AtlasPage> pages_;
  std::vector<AtlasRegion> regions_;
};

}  // namespace ff
