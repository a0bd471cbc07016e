/*
 * Keeps a sprite of rasterised text in step with the label's string, wrap width and alignment.
 * Their setters store the value and call relayout, which sets the content size and passes the new
 * pixels through the texture cache to the sprite. Colour is not in the pixels, so draw applies it
 * each time and changing it needs no new layout.
 */
#include "engine/text/label.h"

#include <nlohmann/json.hpp>

namespace ff {

RefPtr<Label> Label::create(const std::string& text, const std::string& fontFile, float size,
                            float wrapWidth) {
  RefPtr<Label> label(new Label(fontFile, size, wrapWidth));
  label->setString(text);
  return label;
}

Label::Label(std::string fontFile, float size, float wrapWidth)
    : fontFile_(std::move(fontFile)), size_(size), wrapWidth_(wrapWidth) {
  font_ = Font::load(fontFile_);
  setAnchorPoint({0.5f, 0.5f});
}

void Label::setString(const std::string& text) {
  text_ = text;
  relayout();
}

void Label::setAlignment(TextAlign align) {
  align_ = align;
  relayout();
}

void Label::setWrapWidth(float width) {
  wrapWidth_ = width;
  relayout();
}

void Label::relayout() {
  if (!font_) {
    glyphs_ = nullptr;
    lines_ = 0;
    setContentSize({0, 0});
    return;
  }
  const TextLayout layout = font_->layout(text_, size_, wrapWidth_, align_);
  lines_ = static_cast<int>(layout.lines.size());
  setContentSize({static_cast<float>(layout.width), static_cast<float>(layout.height)});
  Image pixels = font_->rasterise(layout);
  if (pixels.empty()) {
    glyphs_ = nullptr;
    return;
  }
  // The text goes into the screen's pages, in the place of the old text
  // when it fits there.
  const SpriteFrame* previous = glyphs_ ? &glyphs_->spriteFrame() : nullptr;
  // `previous` points at the frame the sprite still holds, so the sprite takes its new frame only
  // after this call.
  SpriteFrame frame = TextureCache::shared().packImage(std::move(pixels), previous);
  if (!glyphs_) {
    glyphs_ = Sprite::create();
    glyphs_->setAnchorPoint({0, 0});
  }
  glyphs_->setSpriteFrame(std::move(frame));
}

void Label::draw(Renderer& r, const Affine& nodeToWorld) {
  if (!glyphs_) return;
  const Color3B tint = color();
  // Dividing by 255 keeps the product of two channels in byte range: 200 tinted by 128 gives 100.
  glyphs_->setColor({static_cast<uint8_t>(textColor_.r * tint.r / 255),
                     static_cast<uint8_t>(textColor_.g * tint.g / 255),
                     static_cast<uint8_t>(textColor_.b * tint.b / 255)});
  glyphs_->setOpacity(static_cast<uint8_t>(textColor_.a * opacity() / 255));
  glyphs_->draw(r, nodeToWorld);
}

void Label::describe(nlohmann::json& out) const {
  Node::describe(out);
  out["text"] = text_;
}

}  // namespace ff
