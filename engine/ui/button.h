// Button: a widget drawn from a normal and an optional pressed picture,
// reporting every phase of its touch to one handler.
//
//   auto yes = Button::create("UP_ExitYes.png");
//   yes->setTag(501);
//   yes->addTouchEventListener([this](Button* b, TouchEventType type) {
//     if (type == TouchEventType::Ended) onPopupButton(b->tag());
//   });
//
// The handler hears Began on press, Moved while the finger moves, then Ended
// if it is lifted inside or Canceled otherwise. A button claims and swallows
// the touches that land on it, even without a handler. With zoom on press
// (the default) the picture grows to 1.1 while the finger is on it; the
// node's own scale is left to the game.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/widget.h"

namespace ff {

class Sprite;

class Button : public Widget {
 public:
  using Handler = std::function<void(Button*, TouchEventType)>;

  static RefPtr<Button> create(const std::string& normalPicture,
                               const std::string& pressedPicture = "");

  const char* typeName() const override { return "button"; }

  void addTouchEventListener(Handler handler) { handler_ = std::move(handler); }
  void setZoomOnTouchDown(bool zoom);
  bool zoomOnTouchDown() const { return zoom_; }

  void loadTextureNormal(const std::string& picture);
  void loadTexturePressed(const std::string& picture);
  Sprite* normalImage() const { return normal_; }

  void describe(nlohmann::json& out) const override;

 protected:
  void onPressStateChanged() override;
  void onTouchEvent(TouchEventType type, Touch& t) override;

 private:
  Button() = default;
  void layoutPictures();

  static constexpr float kZoomScale = 1.1f;
  Handler handler_;
  Sprite* normal_ = nullptr;
  Sprite* pressed_ = nullptr;
  bool zoom_ = true;
};

}  // namespace ff
