// Scene: the root of one screen. The Director runs scenes; a screen's layer
// is its only child:
//
//   auto scene = Scene::create();
//   scene->addChild(layer);   // layer->setName("Main_Screen") names the scene in events
//
// A scene fills the window (content size = win size) and is positioned by
// its bottom-left corner.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace ff {

class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  const char* typeName() const override { return "scene"; }
  // The scene's own name, else the name of its first named child.
  const std::string& name() const override;

 protected:
  Scene();
};

}  // namespace ff
