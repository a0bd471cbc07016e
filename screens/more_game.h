// The more-games panel: other apps of the publisher in a scrolling list,
// each with an icon, a title, a description and a play button that opens
// its store page once a grown-up has answered the parental gate
// (BridgeClass::openURL). It lives inside the title screen and slides in and out.
#pragma once

#include <string>
#include <vector>

#include "app/scene_layer.h"
#include "screens/promotion_list.h"

namespace ff {
class Button;
class Label;
class Menu;
class ScrollView;
class Sprite;
enum class TouchEventType;
}  // namespace ff

class More_Game : public SceneLayer {
 public:
  static ff::RefPtr<More_Game> create();
  static ff::RefPtr<ff::Scene> createScene() { return makeScene<More_Game>("More_Game"); }
  bool init() override;

  void MoreAppOpen();
  void MoreAppClose();
  void More_App_Call(int n);

 private:
  friend class SceneLayer;
  More_Game() = default;
  void onButtonClick(ff::Button* sender, ff::TouchEventType type);
  void readEntries();

  static constexpr int kEntries = 6;
  std::vector<PromotionEntry> entries;
  ff::Label* titleLabels[kEntries + 1] = {};
  ff::Label* descriptionLabels[kEntries + 1] = {};
  ff::ScrollView* scrollList = nullptr;
  ff::Button* iconButtons[kEntries + 1] = {};
  ff::Layer* panel = nullptr;
  ff::Menu* backdropMenu = nullptr;
  ff::Button* backdropButton = nullptr;
  ff::Button* closeButton = nullptr;
  ff::Button* rowButtons[kEntries + 1] = {};
  ff::Button* playButtons[kEntries + 1] = {};
};
