// Menus of picture buttons.
//
// A Menu is a node whose children are MenuItems; it claims and swallows a
// touch that lands on one of its enabled, visible items, shows that item's
// pressed picture while the finger stays on it and calls the item's callback
// when the finger is lifted inside it. Items keep the positions the game
// gives them (no automatic layout); a new menu stands at (0, 0), so item
// positions read as the menu parent's coordinates until the menu is moved:
//
//   auto item = MenuItemImage::create("Btn_setting.png", "Btn_setting.png",
//                                     [this](MenuItem*) { settingsAction(); });
//   item->setPosition(60, 708);
//   Menu* menu = addChild(Menu::create({item}), 100);
//   menu->setEnabled(false);  // the whole menu ignores touches
//
// Hit test: the item's bounding box in the menu's space. An invisible item or
// ancestor, or a scale of 0 anywhere on the way, means no hit.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace ff {

class Sprite;

class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem*)>;

  const char* typeName() const override { return "menu_item"; }

  void setCallback(Callback cb) { callback_ = std::move(cb); }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }

  // Finger on / off the item.
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  // Runs the callback (the finger was lifted inside).
  virtual void activate();

  void describe(nlohmann::json& out) const override;

 protected:
  MenuItem() = default;

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// An item drawn from a normal and a pressed picture. Its content size is the
// normal picture's size; both pictures are centred in it.
class MenuItemImage : public MenuItem {
 public:
  static RefPtr<MenuItemImage> create(const std::string& normalPicture,
                                      const std::string& pressedPicture, Callback cb = {});

  const char* typeName() const override { return "menu_item"; }

  // Replaces the normal picture; position, scale and content size stay.
  void setNormalImage(const std::string& picture);
  void setNormalPicture(const std::string& picture) { setNormalImage(picture); }
  // "" = no pressed picture (the normal one stays up while pressed).
  void setPressedImage(const std::string& picture);

  Sprite* normalImage() const { return normal_; }
  Sprite* pressedImage() const { return pressed_; }

  void selected() override;
  void unselected() override;
  void describe(nlohmann::json& out) const override;

 private:
  MenuItemImage() = default;
  void showPressed(bool pressed);
  void centre(Sprite* s);

  Sprite* normal_ = nullptr;
  Sprite* pressed_ = nullptr;
};

class Menu : public Node {
 public:
  static RefPtr<Menu> create(std::initializer_list<RefPtr<MenuItem>> items = {});

  const char* typeName() const override { return "menu"; }

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // The enabled, visible item under a point in design (world) coordinates.
  MenuItem* itemAt(Vec2 world) const;

 private:
  Menu() = default;
  bool onTouchBegan(Touch& t);
  void onTouchMoved(Touch& t);
  void onTouchEnded(Touch& t);
  void onTouchCancelled(Touch& t);

  bool enabled_ = true;
  RefPtr<MenuItem> tracked_;  // the item the current finger went down on
  int trackedId_ = 0;
};

}  // namespace ff
