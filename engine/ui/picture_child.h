// The optional picture a button or menu item shows while pressed: one sprite
// child that a new picture name re-pictures, creates or (when empty) removes.
//
//   pressed_ = setPictureChild(this, pressed_, "UP_ExitYes.png");
#pragma once

#include <string>

namespace ff {

class Node;
class Sprite;

// Returns the child now showing `picture`, or null when `picture` is empty.
Sprite* setPictureChild(Node* parent, Sprite* current, const std::string& picture);

}  // namespace ff
