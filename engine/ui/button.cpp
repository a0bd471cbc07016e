/*
 * Shows a normal or pressed sprite according to the widget's highlighted state and passes touch
 * events to one handler. Picture, zoom and press changes all end in layoutPictures, which sets
 * position, scale and visibility afresh from the current state.
 */
#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

#include "engine/scene/sprite.h"
#include "engine/ui/picture_child.h"

namespace ff {

RefPtr<Button> Button::create(const std::string& normalPicture, const std::string& pressedPicture) {
  RefPtr<Button> b(new Button);
  b->setAnchorPoint({0.5f, 0.5f});
  b->loadTextureNormal(normalPicture);
  b->loadTexturePressed(pressedPicture);
  return b;
}

void Button::loadTextureNormal(const std::string& picture) {
  if (normal_) {
    normal_->setTexture(picture);
  } else {
    normal_ = addChild(Sprite::create(picture));
  }
  // The normal picture alone sets the button's size; the pressed one is centred in it.
  setContentSize(normal_->contentSize());
  layoutPictures();
}

void Button::loadTexturePressed(const std::string& picture) {
  pressed_ = setPictureChild(this, pressed_, picture);
  layoutPictures();
}

void Button::setZoomOnTouchDown(bool zoom) {
  zoom_ = zoom;
  layoutPictures();
}

void Button::layoutPictures() {
  const bool pressed = isHighlighted();
  // Scaling the sprites about their centres leaves the content size alone: a picture 100 wide
  // grows by 5 on each side.
  const float scale = pressed && zoom_ ? kZoomScale : 1.0f;
  for (Sprite* s : {normal_, pressed_}) {
    if (!s) continue;
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(contentSize().width / 2, contentSize().height / 2);
    s->setScale(scale);
  }
  // Without a pressed picture the normal one stays up while pressed.
  if (normal_) normal_->setVisible(!pressed || !pressed_);
  if (pressed_) pressed_->setVisible(pressed);
}

void Button::onPressStateChanged() {
  layoutPictures();
}

void Button::onTouchEvent(TouchEventType type, Touch&) {
  // Calling an empty std::function would throw, so a button without a handler stops here.
  if (handler_) handler_(this, type);
}

void Button::describe(nlohmann::json& out) const {
  Widget::describe(out);
  out["normal"] = normal_ ? normal_->pictureName() : std::string();
  out["pressed"] = pressed_ ? pressed_->pictureName() : std::string();
  out["enabled"] = isEnabled();
}

}  // namespace ff
