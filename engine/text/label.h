// Label: a line or paragraph of text from a TTF font.
//
//   Label* count = bin->addChild(Label::create("7", "CarterOne.ttf", 40));
//   count->setTextColor({0, 0, 0, 255});
//   count->setString("6");
//
// The font file is found through the asset search path (ff::files()); the
// size is the font's em height in design units. A wrap width above 0 breaks
// lines between words (a word longer than the width gets a line of its own)
// and makes the content width the wrap width; otherwise the content width
// is the widest line. The text is laid out and rasterised on the CPU, so the
// content size is right with any renderer, the null one included. A missing
// font gives an empty label and one `missing` report for the font's name.
//
// The text colour is multiplied by the node's colour tint and opacity.
#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/text/font.h"

namespace ff {

class Label : public Node {
 public:
  static RefPtr<Label> create(const std::string& text, const std::string& fontFile, float size,
                              float wrapWidth = 0);
  const char* typeName() const override { return "label"; }

  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  void setTextColor(Color4B color) { textColor_ = color; }
  Color4B textColor() const { return textColor_; }
  void setAlignment(TextAlign align);
  TextAlign alignment() const { return align_; }
  void setWrapWidth(float width);
  float wrapWidth() const { return wrapWidth_; }
  float fontSize() const { return size_; }
  const std::string& fontFile() const { return fontFile_; }
  // Lines after wrapping (0 for an empty text or a missing font).
  int lineCount() const { return lines_; }

  void draw(Renderer& r, const Affine& nodeToWorld) override;
  void describe(nlohmann::json& out) const override;

 private:
  Label(std::string fontFile, float size, float wrapWidth);
  void relayout();

  const Font* font_ = nullptr;
  std::string text_;
  std::string fontFile_;
  float size_;
  float wrapWidth_;
  TextAlign align_ = TextAlign::Left;
  Color4B textColor_{255, 255, 255, 255};
  int lines_ = 0;
  RefPtr<Sprite> glyphs_;  // the rasterised text, drawn with the label's transform
};

}  // namespace ff
