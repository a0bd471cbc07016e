#include "games/temporary_game.h"

#include <string_view>

#include "app/game_state.h"
#include "engine/text/label.h"
#include "overlay/setting_panel.h"

namespace {

// The global each real game keeps its overlay in, by layer class.
struct OverlayHandle {
  std::string_view layerClass;
  setting_panel** global;
};
const OverlayHandle kOverlayHandles[] = {
    {"Christmas_Bedroom_Clean", &stn_Christ_BedroomClean},
    {"RoomClean", &RoomClean_Setting},
    {"Christmas_BedroomCleanDecoreView", &stn_Christ_Decoration},
    {"Christmas_SnowManDecoreView", &stn_Christ_Snowman},
    {"Christmas_SnowTreeDecoreView", &stn_Christ_TreeDecore},
    {"Room_Decoration", &setting_RoomDecore},
    {"Christmas_CardView", &stn_Christ_CardView},
    {"Christmas_Card_Tintora", &stn_Card_Tintora},
    {"Christmas_GiftView", &stn_Christ_GiftView},
    {"HiddenObject", &HiddenObject_Setting},
};

constexpr int kOverlayZ = 100;

class TemporaryGame : public SceneLayer {
 public:
  explicit TemporaryGame(const TemporaryGameKind& kind) : kind_(kind) {}

  bool init() override {
    if (kind_.christmasHouse) isLevelClean = true;
    if (kind_.setsHowOpen) how_open = 1;
    ff::Label* title = addChild(ff::Label::create(kind_.title, "CarterOne.ttf", 64));
    title->setPosition(winCentre());
    title->setTextColor({255, 255, 255, 255});
    ff::Label* hint =
        addChild(ff::Label::create("Coming soon. Press back to return.", "CarterOne.ttf", 32));
    hint->setPosition(winCentre().x, winCentre().y - 90);
    overlay_ = addChild(setting_panel::create(), kOverlayZ);
    for (const OverlayHandle& h : kOverlayHandles) {
      if (h.layerClass == kind_.layerClass) *h.global = overlay_;
    }
    standardTail({});
    return true;
  }

 protected:
  void onBackKey() override { overlay_->onGameBackKey(); }

 private:
  TemporaryGameKind kind_;
  setting_panel* overlay_ = nullptr;
};

}  // namespace

ff::RefPtr<ff::Scene> createTemporaryGame(const TemporaryGameKind& kind) {
  ff::RefPtr<ff::Scene> scene = ff::Scene::create();
  scene->setName(kind.layerClass);
  ff::RefPtr<TemporaryGame> layer(new TemporaryGame(kind));
  if (layer->init()) scene->addChild(layer.get(), 0);
  return scene;
}
