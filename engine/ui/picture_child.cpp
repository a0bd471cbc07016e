/*
 * Keeps one optional sprite child matching a picture name; callers must store the result, which
 * may be new or null.
 */
#include "engine/ui/picture_child.h"

#include "engine/scene/sprite.h"

namespace ff {

Sprite* setPictureChild(Node* parent, Sprite* current, const std::string& picture) {
  if (picture.empty()) {
    if (current) parent->removeChild(current);
    return nullptr;
  }
  if (current) {
    current->setTexture(picture);
    return current;
  }
  return parent->addChild(Sprite::create(picture));
}

}  // namespace ff
