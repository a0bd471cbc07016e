#include "engine/render/picture_page.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "engine/base/log.h"

namespace ff {

// The free room of a page as the largest empty rectangles it holds (they
// overlap), over the whole of its largest side. Each picture goes into the
// corner of a free rectangle where the area packed so far grows least, so
// that gaps left by earlier pictures fill first and the page stays close to
// what it holds; the growth is weighed with a quarter of the square on the
// longer side, so that pictures arriving one by one build a block rather than
// a strip whose last row is mostly empty. Among equals the free rectangle it
// fills best wins.
struct PicturePage::Packer {
  struct Area {
    int x, y, width, height;
    bool overlaps(const Area& o) const {
      return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    bool contains(const Area& o) const {
      return x <= o.x && y <= o.y && o.x + o.width <= x + width && o.y + o.height <= y + height;
    }
  };
  std::vector<Area> free;
  int width = 0, height = 0;  // of what is packed

  explicit Packer(int side) : free{{0, 0, side, side}} {}

  std::optional<Vec2> pack(int w, int h) {
    const Area* best = nullptr;
    // Growth, room left in the free rectangle, then top and left first.
    std::tuple<int64_t, int64_t, int, int> bestCost;
    for (const Area& f : free) {
      if (f.width < w || f.height < h) continue;
      const int64_t grownW = std::max(width, f.x + w), grownH = std::max(height, f.y + h);
      const int64_t longer = std::max(grownW, grownH);
      const std::tuple<int64_t, int64_t, int, int> cost{
          4 * grownW * grownH + longer * longer, int64_t{f.width} * f.height - int64_t{w} * h, f.y,
          f.x};
      if (!best || cost < bestCost) best = &f, bestCost = cost;
    }
    if (!best) return std::nullopt;
    const Area used{best->x, best->y, w, h};
    take(used);
    width = std::max(width, used.x + w);
    height = std::max(height, used.y + h);
    return Vec2{static_cast<float>(used.x), static_cast<float>(used.y)};
  }

  // Cuts `used` out of the free rectangles: each one it overlaps leaves the
  // parts beside, above and below it; parts inside another are dropped.
  void take(const Area& used) {
    std::vector<Area> next;
    for (const Area& f : free) {
      if (!f.overlaps(used)) {
        next.push_back(f);
        continue;
      }
      if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.height});
      if (used.x + used.width < f.x + f.width) {
        next.push_back({used.x + used.width, f.y, f.x + f.width - used.x - used.width, f.height});
      }
      if (used.y > f.y) next.push_back({f.x, f.y, f.width, used.y - f.y});
      if (used.y + used.height < f.y + f.height) {
        next.push_back({f.x, used.y + used.height, f.width, f.y + f.height - used.y - used.height});
      }
    }
    free.clear();
    for (size_t i = 0; i < next.size(); ++i) {
      bool inside = false;
      for (size_t j = 0; j < next.size() && !inside; ++j) {
        // Of two equal rectangles the first is kept.
        inside = i != j && next[j].contains(next[i]) && (j < i || !next[i].contains(next[j]));
      }
      if (!inside) free.push_back(next[i]);
    }
  }
};

Image extrudeEdges(const Image& img, int border) {
  Image out;
  if (img.empty()) return out;
  out.width = img.width + 2 * border;
  out.height = img.height + 2 * border;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
  const size_t inRow = static_cast<size_t>(img.width) * 4,
               outRow = static_cast<size_t>(out.width) * 4;
  for (int y = 0; y < out.height; ++y) {
    // Clamping repeats the first and last source rows. With border 2 and height 6, output rows 0
    // to 2 read row 0 and rows 7 to 9 read row 5. The side columns below copy from the same
    // clamped row, so each corner fills with the corner pixel.
    const int sy = std::clamp(y - border, 0, img.height - 1);
    const uint8_t* src = img.pixels.data() + inRow * static_cast<size_t>(sy);
    uint8_t* dst = out.pixels.data() + outRow * static_cast<size_t>(y);
    std::memcpy(dst + static_cast<size_t>(border) * 4, src, inRow);
    for (int x = 0; x < border; ++x) {
      std::memcpy(dst + static_cast<size_t>(x) * 4, src, 4);
      std::memcpy(dst + inRow + static_cast<size_t>(border + x) * 4, src + inRow - 4, 4);
    }
  }
  return out;
}

Image cropImage(const Image& img, Rect r) {
  const int x = static_cast<int>(r.minX()), y = static_cast<int>(r.minY());
  const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
  if (img.empty() || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > img.width ||
      y + h > img.height) {
    return {};
  }
  if (w == img.width && h == img.height) return img;
  Image out{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  const size_t inRow = static_cast<size_t>(img.width) * 4, outRow = static_cast<size_t>(w) * 4;
  for (int row = 0; row < h; ++row) {
    std::memcpy(
        out.pixels.data() + outRow * static_cast<size_t>(row),
        img.pixels.data() + inRow * static_cast<size_t>(y + row) + static_cast<size_t>(x) * 4,
        outRow);
  }
  return out;
}

Rect keptArea(const Image& img) {
  int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
  for (int y = 0; y < img.height; ++y) {
    const uint8_t* row = img.pixels.data() + static_cast<size_t>(y) * img.width * 4;
    for (int x = 0; x < img.width; ++x) {
      if (row[static_cast<size_t>(x) * 4 + 3] == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return Rect{0, 0, 1, 1};
  x0 = std::max(x0 - 1, 0), y0 = std::max(y0 - 1, 0);
  x1 = std::min(x1 + 1, img.width - 1), y1 = std::min(y1 + 1, img.height - 1);
  return Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
              static_cast<float>(y1 - y0 + 1)};
}

bool isOpaque(const Image& img) {
  for (size_t i = 3; i < img.pixels.size(); i += 4) {
    if (img.pixels[i] != 255) return false;
  }
  return !img.empty();
}

RefPtr<PicturePage> PicturePage::create(int maxSide, std::string group) {
  return RefPtr<PicturePage>(new PicturePage(maxSide, std::move(group)));
}

PicturePage::PicturePage(int maxSide, std::string group)
    : maxSide_(std::max(maxSide, 1)), group_(std::move(group)) {
  name_ = "atlas page of " + (group_.empty() ? std::string("no screen") : group_);
  picturePage_ = true;
  packer_ = std::make_unique<Packer>(maxSide_);
}

PicturePage::~PicturePage() = default;

int64_t PicturePage::pictureBytes() const {
  int64_t bytes = 0;
  for (const Piece& p : pieces_) {
    bytes +=
        pixelBytes(static_cast<int>(p.shown.size.width), static_cast<int>(p.shown.size.height));
  }
  return bytes;
}

std::optional<Rect> PicturePage::place(const Image& premultiplied, const PictureSource& source) {
  if (premultiplied.empty()) return std::nullopt;
  const int w = premultiplied.width + 2 * kBorder, h = premultiplied.height + 2 * kBorder;
  if (w > maxSide_ || h > maxSide_) return std::nullopt;
  const std::optional<Vec2> at = packer_->pack(w, h);
  if (!at) return std::nullopt;
  Piece piece;
  piece.room = Rect{at->x + kBorder, at->y + kBorder, static_cast<float>(premultiplied.width),
                    static_cast<float>(premultiplied.height)};
  piece.shown = piece.room;
  piece.source = source;
  piece.pixels = extrudeEdges(premultiplied, kBorder);
  width_ = packer_->width;
  height_ = packer_->height;
  pieces_.push_back(std::move(piece));
  dirty_ = true;
  return pieces_.back().shown;
}

std::optional<Rect> PicturePage::repaint(Rect at, const Image& premultiplied) {
  auto it = std::find_if(pieces_.begin(), pieces_.end(), [&at](const Piece& p) {
    return p.source.file.empty() && p.shown.origin == at.origin;
  });
  if (it == pieces_.end() || premultiplied.empty() ||
      premultiplied.width > static_cast<int>(it->room.size.width) ||
      premultiplied.height > static_cast<int>(it->room.size.height)) {
    return std::nullopt;
  }
  it->shown = Rect{it->room.origin.x, it->room.origin.y, static_cast<float>(premultiplied.width),
                   static_cast<float>(premultiplied.height)};
  it->pixels = extrudeEdges(premultiplied, kBorder);
  it->sent = false;
  dirty_ = true;
  return it->shown;
}

TextureId PicturePage::upload(Renderer& r, bool current) {
  if (!current) {
    // A new renderer or context: the whole page again, piece by piece.
    setRendererTexture(r.createTexture(width_, height_, nullptr, filter_), r);
    for (Piece& p : pieces_) p.sent = false;
  } else if (width_ != uploadedWidth_ || height_ != uploadedHeight_) {
    setRendererTexture(r.growTexture(id_, width_, height_), r);
  }
  uploadedWidth_ = width_;
  uploadedHeight_ = height_;
  for (Piece& p : pieces_) {
    if (!p.sent) send(r, p);
  }
  dirty_ = false;
  return id_;
}

void PicturePage::send(Renderer& r, Piece& piece) {
  const PictureSource& source = piece.source;
  if (piece.pixels.empty() && !source.file.empty()) {
    const Image again = readAgain(piece.source);
    if (!again.empty()) piece.pixels = extrudeEdges(again, kBorder);
  }
  piece.sent = true;
  if (piece.pixels.empty()) return;
  r.updateTextureRegion(id_, static_cast<int>(piece.shown.origin.x) - kBorder,
                        static_cast<int>(piece.shown.origin.y) - kBorder, piece.pixels.width,
                        piece.pixels.height, piece.pixels.pixels.data());
  if (!source.file.empty()) piece.pixels = Image{};  // the file keeps them
}

}  // namespace ff
