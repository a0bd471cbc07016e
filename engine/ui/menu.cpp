/*
 * Follows one finger over a menu's items and runs the callback of the item it went down on.
 * Menu::create registers the four touch handlers; a press stores the item and the touch id, and
 * the later phases ignore a touch with another id. The press, the moves and the release share one
 * hit test, itemAt, so an item hidden or disabled under the finger counts as left. MenuItemImage
 * turns the selected state into a choice between its pictures.
 */
#include "engine/ui/menu.h"

#include <nlohmann/json.hpp>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/node_context.h"
#include "engine/scene/sprite.h"
#include "engine/ui/picture_child.h"

namespace ff {

namespace {

bool visibleWithAncestors(const Node* n) {
  for (; n; n = n->parent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

}  // namespace

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  RefPtr<MenuItem> keep(this);  // the callback may remove the item
  callback_(this);
}

void MenuItem::describe(nlohmann::json& out) const {
  Node::describe(out);
  out["enabled"] = enabled_;
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalPicture,
                                            const std::string& pressedPicture, Callback cb) {
  RefPtr<MenuItemImage> item(new MenuItemImage);
  item->setCallback(std::move(cb));
  item->setAnchorPoint({0.5f, 0.5f});
  item->normal_ = item->addChild(Sprite::create(normalPicture));
  // The size must be set before either picture is centred, because centre() places a sprite at
  // half of it.
  item->setContentSize(item->normal_->contentSize());
  item->centre(item->normal_);
  item->setPressedImage(pressedPicture);
  item->showPressed(false);
  return item;
}

void MenuItemImage::setNormalImage(const std::string& picture) {
  normal_->setTexture(picture);
}

// The child may be re-pictured, created or removed here, so visibility is worked out again.
// Removing it during a press brings the normal picture back.
void MenuItemImage::setPressedImage(const std::string& picture) {
  pressed_ = setPictureChild(this, pressed_, picture);
  if (pressed_) centre(pressed_);
  showPressed(isSelected());
}

void MenuItemImage::centre(Sprite* s) {
  s->setAnchorPoint({0.5f, 0.5f});
  s->setPosition(contentSize().width / 2, contentSize().height / 2);
}

// Without a pressed picture the normal one stays up while pressed.
void MenuItemImage::showPressed(bool pressed) {
  normal_->setVisible(!pressed || !pressed_);
  if (pressed_) pressed_->setVisible(pressed);
}

void MenuItemImage::selected() {
  MenuItem::selected();
  showPressed(true);
}

void MenuItemImage::unselected() {
  MenuItem::unselected();
  showPressed(false);
}

void MenuItemImage::describe(nlohmann::json& out) const {
  MenuItem::describe(out);
  out["normal"] = normal_->pictureName();
  out["pressed"] = pressed_ ? pressed_->pictureName() : std::string();
}

RefPtr<Menu> Menu::create(std::initializer_list<RefPtr<MenuItem>> items) {
  RefPtr<Menu> menu(new Menu);
  menu->setContentSize(menu->context().stage().designSize());
  for (const auto& item : items) menu->addChild(item);
  auto listener = TouchListener::create();
  listener->setSwallowTouches(true);
  // The handlers capture a plain pointer, so they add no reference that would keep the menu alive.
  Menu* m = menu.get();
  listener->onBegan = [m](Touch& t) { return m->onTouchBegan(t); };
  listener->onMoved = [m](Touch& t) { m->onTouchMoved(t); };
  listener->onEnded = [m](Touch& t) { m->onTouchEnded(t); };
  listener->onCancelled = [m](Touch& t) { m->onTouchCancelled(t); };
  EventDispatcher::of(*m).addTouchListener(listener, m);
  return menu;
}

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Dropping the tracked item means that the coming lift finds nothing to activate.
  if (!enabled && tracked_) {
    tracked_->unselected();
    tracked_ = nullptr;
  }
}

MenuItem* Menu::itemAt(Vec2 world) const {
  if (!enabled_ || !visibleWithAncestors(this)) return nullptr;
  const Vec2 local = convertToNodeSpace(world);
  const auto& kids = children();
  // Searched from the last child back, so where boxes overlap the later child wins.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(it->get());
    if (item && item->isVisible() && item->isEnabled() &&
        item->boundingBox().containsPoint(local)) {
      return item;
    }
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch& t) {
  MenuItem* item = itemAt(t.location());
  if (!item) return false;
  // A new press takes over from a finger whose end never came (its lift was
  // dropped while input was switched off).
  if (tracked_) tracked_->unselected();
  tracked_ = item;
  trackedId_ = t.id();
  item->selected();
  return true;
}

void Menu::onTouchMoved(Touch& t) {
  if (!tracked_ || t.id() != trackedId_) return;
  // Compares with the topmost hit instead of testing the tracked item's own box, so a point
  // covered by a later item counts as outside.
  const bool inside = itemAt(t.location()) == tracked_.get();
  if (inside != tracked_->isSelected()) {
    if (inside) {
      tracked_->selected();
    } else {
      tracked_->unselected();
    }
  }
}

void Menu::onTouchEnded(Touch& t) {
  if (!tracked_ || t.id() != trackedId_) return;
  RefPtr<Menu> keep(this);  // the callback may remove the menu
  // The item leaves tracked_ before its callback runs, so a callback that disables the menu does
  // not unselect it a second time.
  RefPtr<MenuItem> item = std::move(tracked_);
  tracked_ = nullptr;
  item->unselected();
  if (itemAt(t.location()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch& t) {
  if (!tracked_ || t.id() != trackedId_) return;
  tracked_->unselected();
  tracked_ = nullptr;
}

}  // namespace ff
