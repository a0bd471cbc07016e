// Key codes and key listeners.
//
// The host forwards key releases to the dispatcher; a layer listens for the
// back key (Android back, desktop escape) like this:
//
//   auto keys = KeyListener::create();
//   keys->onReleased = [this](KeyCode k) { if (k == KeyCode::Back) onBack(); };
//   EventDispatcher::of(*this).addKeyListener(keys, this);
//
// A swallowing listener (a popup over the game) keeps the key from every
// listener below it. The dispatcher holds a reference to the listener while
// it is registered; the owner node only names it.
#pragma once

#include <functional>

#include "engine/base/ref.h"

namespace ff {

class Node;

// Numbering as the game code knows it: the back key is 6 and escape shares it.
// Hosts may forward other codes as plain integers cast to KeyCode.
enum class KeyCode : int {
  None = 0,
  Back = 6,
  Escape = Back,
  Enter = 35,
  Space = 59,
  Menu = 15,
};

class KeyListener : public Ref {
 public:
  static RefPtr<KeyListener> create();

  std::function<void(KeyCode)> onReleased;

  // A disabled listener stays registered but hears nothing.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void setSwallowKeys(bool swallow) { swallow_ = swallow; }
  bool isSwallowKeys() const { return swallow_; }

 private:
  friend class EventDispatcher;
  KeyListener() = default;
  bool enabled_ = true;
  bool swallow_ = false;
  Node* owner_ = nullptr;  // set while registered with the dispatcher
};

}  // namespace ff
