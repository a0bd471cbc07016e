#include "engine/render/picture_page.h"

#include <algorithm>
#include <cstring>

#include "engine/base/log.h"

namespace ff {

// The skyline of what is packed so far: the top edge of the packed
// pictures as segments from left to right over the width in use. Each
// picture goes where it lies lowest (leftmost among equals); the area in use
// widens or deepens when nothing fits, and widening adds an empty strip on
// the right, so what is packed stays close together.
struct PicturePage::Packer {
  struct Segment {
    int x, y, width;
  };
  std::vector<Segment> skyline;
  int width, height;

  Packer(int w, int h) : skyline{{0, 0, w}}, width(w), height(h) {}

  void widen(int w) {
    skyline.push_back({width, 0, w - width});
    width = w;
  }

  std::optional<Vec2> pack(int w, int h) {
    int bestX = -1, bestY = height;
    for (const Segment& s : skyline) {
      if (s.x + w > width) break;
      int y = 0;
      for (const Segment& under : skyline) {
        if (under.x < s.x + w && under.x + under.width > s.x) y = std::max(y, under.y);
      }
      if (y + h <= height && y < bestY) bestX = s.x, bestY = y;
    }
    if (bestX < 0) return std::nullopt;
    raise(bestX, w, bestY + h);
    return Vec2{static_cast<float>(bestX), static_cast<float>(bestY)};
  }

  // The skyline over [x, x + w) is at `top` now.
  void raise(int x, int w, int top) {
    std::vector<Segment> next;
    bool raised = false;
    for (const Segment& s : skyline) {
      const int end = s.x + s.width;
      if (s.x < x) next.push_back({s.x, s.y, std::min(end, x) - s.x});
      if (!raised && end > x) {
        next.push_back({x, top, w});
        raised = true;
      }
      if (end > x + w) {
        const int from = std::max(s.x, x + w);
        next.push_back({from, s.y, end - from});
      }
    }
    skyline.clear();
    for (const Segment& s : next) {
      if (!skyline.empty() && skyline.back().y == s.y) {
        skyline.back().width += s.width;
      } else {
        skyline.push_back(s);
      }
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
  const int first = std::min(kFirstSide, maxSide_);
  packer_ = std::make_unique<Packer>(first, first);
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

bool PicturePage::widenOrDeepen() {
  Packer& p = *packer_;
  if (p.width <= p.height && p.width < maxSide_) {
    p.widen(std::min(p.width * 2, maxSide_));
  } else if (p.height < maxSide_) {
    p.height = std::min(p.height * 2, maxSide_);
  } else if (p.width < maxSide_) {
    p.widen(std::min(p.width * 2, maxSide_));
  } else {
    return false;
  }
  return true;
}

std::optional<Rect> PicturePage::place(const Image& premultiplied, const PictureSource& source) {
  if (premultiplied.empty()) return std::nullopt;
  const int w = premultiplied.width + 2 * kBorder, h = premultiplied.height + 2 * kBorder;
  if (w > maxSide_ || h > maxSide_) return std::nullopt;
  std::optional<Vec2> at;
  while (!(at = packer_->pack(w, h))) {
    if (!widenOrDeepen()) return std::nullopt;
  }
  Piece piece;
  piece.room = Rect{at->x + kBorder, at->y + kBorder, static_cast<float>(premultiplied.width),
                    static_cast<float>(premultiplied.height)};
  piece.shown = piece.room;
  piece.source = source;
  piece.pixels = extrudeEdges(premultiplied, kBorder);
  width_ = std::max(width_, static_cast<int>(at->x) + w);
  height_ = std::max(height_, static_cast<int>(at->y) + h);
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
