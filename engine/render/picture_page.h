// PicturePage: one texture that holds many small pictures, so that the sprites
// of a screen draw from one texture and batch into few draw calls.
//
// The picture cache fills pages as pictures load (texture.h); nobody else
// needs to make one:
//
//   RefPtr<PicturePage> page = PicturePage::create(2048, "Main_Screen");
//   std::optional<Rect> at = page->place(premultiplied, {"/assets/SP_Play.png"});
//   if (at) sprite->setSpriteFrame({page, *at});
//
// Pictures are packed into the free rectangles of a square of the largest
// side, each where the area packed so far grows least. Each one is surrounded
// by a border of one copy of its own edge pixels: linear filtering without
// mipmaps reads at most one texel beyond the edge of a quad, so it samples
// what a texture of its own would give with clamp-to-edge, never its
// neighbour (a trimmed picture's kept transparent pixel gets a transparent
// border, as its margin was). The page's texture is only as large as what it
// holds (GL ES 2 takes any side for textures that clamp and have no mipmaps,
// as pages do): a picture placed beyond it grows it, on the renderer too,
// where what it held is kept (texture coordinates are computed from the page
// size at each draw). Pictures keep their rectangles; later ones are uploaded
// into their rectangle alone.
//
// Like any texture the page comes back after a lost context: pictures read
// from a file are decoded from it again (their pixels are let go once
// uploaded), pixels made in memory (label texts) are kept.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace ff {

class PicturePage : public Texture {
 public:
  // Border of copied edge pixels around every picture.
  static constexpr int kBorder = 1;

  static RefPtr<PicturePage> create(int maxSide, std::string group);
  ~PicturePage() override;

  // Packs a premultiplied picture and returns its rectangle in the page, or
  // nothing when it does not fit.
  std::optional<Rect> place(const Image& premultiplied, const PictureSource& source);
  // Paints new pixels made in memory over a rectangle given out by place, when
  // they fit in the room it was given; returns the new rectangle.
  std::optional<Rect> repaint(Rect at, const Image& premultiplied);

  const std::string& group() const { return group_; }
  int maxSide() const { return maxSide_; }
  int pictureCount() const { return static_cast<int>(pieces_.size()); }
  // The bytes of the pictures' own pixels, borders and free room not counted.
  int64_t pictureBytes() const;

 protected:
  TextureId upload(Renderer& r, bool current) override;

 private:
  struct Piece {
    Rect room;             // where the picture may be, its border not counted
    Rect shown;            // the picture now, inside room
    PictureSource source;  // decoded again when pixels were let go
    Image pixels;       // the picture with its border, until uploaded (always when made in memory)
    bool sent = false;  // on the renderer
  };
  struct Packer;

  PicturePage(int maxSide, std::string group);
  void send(Renderer& r, Piece& piece);

  int maxSide_;
  std::string group_;
  std::unique_ptr<Packer> packer_;
  std::vector<Piece> pieces_;
  int uploadedWidth_ = 0, uploadedHeight_ = 0;  // of the texture on the renderer
};

// The picture with a border of `border` copies of its edge pixels all round.
Image extrudeEdges(const Image& img, int border);
// The part `r` (whole pixels, from the top-left) of a picture.
Image cropImage(const Image& img, Rect r);
// The smallest rectangle outside which every pixel of the picture is fully
// transparent, with one transparent pixel kept round it where the picture
// has one, so that linear filtering at its edges mixes in what it did.
// A picture with nothing to show keeps one pixel.
Rect keptArea(const Image& img);
// No pixel of the picture is transparent at all.
bool isOpaque(const Image& img);

}  // namespace ff
