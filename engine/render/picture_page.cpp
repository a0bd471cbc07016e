#include "engine/render/picture_page.h"

#include <algorithm>
#include <cstring>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include "engine/base/log.h"

namespace ff {

// The skyline of what is packed so far; stb keeps pointers into both parts,
// so they stay where they were made.
struct PicturePage::Packer {
  stbrp_context context;
  std::vector<stbrp_node> nodes;

  explicit Packer(int side) : nodes(static_cast<size_t>(side)) {
    stbrp_init_target(&context, side, side, nodes.data(), side);
  }
  std::optional<Vec2> pack(int w, int h) {
    stbrp_rect r{};
    r.w = w;
    r.h = h;
    if (!stbrp_pack_rects(&context, &r, 1)) return std::nullopt;
    return Vec2{static_cast<float>(r.x), static_cast<float>(r.y)};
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

RefPtr<PicturePage> PicturePage::create(int maxSide, std::string group) {
  return RefPtr<PicturePage>(new PicturePage(maxSide, std::move(group)));
}

PicturePage::PicturePage(int maxSide, std::string group)
    : maxSide_(std::max(maxSide, 1)), group_(std::move(group)) {
  width_ = height_ = std::min(kFirstSide, maxSide_);
  name_ = "atlas page of " + (group_.empty() ? std::string("no screen") : group_);
  picturePage_ = true;
  packer_ = std::make_unique<Packer>(width_);
}

PicturePage::~PicturePage() = default;

bool PicturePage::grow() {
  if (everUploaded_ || width_ >= maxSide_) return false;
  const int old = width_;
  width_ = height_ = std::min(old * 2, maxSide_);
  packer_ = std::make_unique<Packer>(width_);
  packer_->pack(old, old);  // what is packed already keeps its place
  return true;
}

std::optional<Rect> PicturePage::place(const Image& premultiplied, const std::string& file) {
  if (premultiplied.empty()) return std::nullopt;
  const int w = premultiplied.width + 2 * kBorder, h = premultiplied.height + 2 * kBorder;
  if (w > maxSide_ || h > maxSide_) return std::nullopt;
  std::optional<Vec2> at;
  while (!(at = packer_->pack(w, h))) {
    if (!grow()) return std::nullopt;
  }
  Piece piece;
  piece.room = Rect{at->x + kBorder, at->y + kBorder, static_cast<float>(premultiplied.width),
                    static_cast<float>(premultiplied.height)};
  piece.shown = piece.room;
  piece.file = file;
  piece.pixels = extrudeEdges(premultiplied, kBorder);
  pieces_.push_back(std::move(piece));
  dirty_ = true;
  return pieces_.back().shown;
}

std::optional<Rect> PicturePage::repaint(Rect at, const Image& premultiplied) {
  auto it = std::find_if(pieces_.begin(), pieces_.end(), [&at](const Piece& p) {
    return p.file.empty() && p.shown.origin == at.origin;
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
    everUploaded_ = true;
    for (Piece& p : pieces_) p.sent = false;
  }
  for (Piece& p : pieces_) {
    if (!p.sent) send(r, p);
  }
  dirty_ = false;
  return id_;
}

void PicturePage::send(Renderer& r, Piece& piece) {
  if (piece.pixels.empty() && !piece.file.empty()) {
    const Image again = readAgain(piece.file, static_cast<int>(piece.shown.size.width),
                                  static_cast<int>(piece.shown.size.height));
    if (!again.empty()) piece.pixels = extrudeEdges(again, kBorder);
  }
  piece.sent = true;
  if (piece.pixels.empty()) return;
  r.updateTextureRegion(id_, static_cast<int>(piece.shown.origin.x) - kBorder,
                        static_cast<int>(piece.shown.origin.y) - kBorder, piece.pixels.width,
                        piece.pixels.height, piece.pixels.pixels.data());
  if (!piece.file.empty()) piece.pixels = Image{};  // the file keeps them
}

}  // namespace ff
