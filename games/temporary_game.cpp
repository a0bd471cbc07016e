#include "games/temporary_game.h"

#include <optional>
#include <string_view>

#include "app/game_state.h"
#include "app/routes.h"
#include "engine/text/label.h"

namespace {

constexpr int kOverlayZ = 100;

// The two cleaning games lead on by themselves to their reward scene, 0.3 s
// through black; their stand-ins do it from a Done button.
struct LeadOn {
  std::string_view layerClass;
  Route next;
};
constexpr LeadOn kLeadOn[] = {
    {"Christmas_Bedroom_Clean", Route::BedroomDecoration},
    {"RoomClean", Route::DressUp},
};
constexpr double kLeadOnFade = 0.3;

std::optional<Route> leadOnFrom(std::string_view layerClass) {
  for (const LeadOn& way : kLeadOn) {
    if (way.layerClass == layerClass) return way.next;
  }
  return std::nullopt;
}

class TemporaryGame : public GameBase {
 public:
  explicit TemporaryGame(const TemporaryGameKind& kind)
      : GameBase({.overlay = kind.overlay}), kind_(kind) {}

  bool init() override {
    if (kind_.christmasHouse) isLevelClean = true;
    if (kind_.setsHowOpen) how_open = 1;
    ff::Label* title = addChild(ff::Label::create(kind_.title, "CarterOne.ttf", 64));
    title->setPosition(winCentre());
    title->setTextColor({255, 255, 255, 255});
    ff::Label* hint =
        addChild(ff::Label::create("Coming soon. Press back to return.", "CarterOne.ttf", 32));
    hint->setPosition(winCentre().x, winCentre().y - 90);
    if (leadOnFrom(kind_.layerClass)) {
      done_ = addChild(ff::Label::create("Done", "CarterOne.ttf", 56));
      done_->setPosition(winCentre().x, winCentre().y - 200);
      done_->setTextColor({255, 220, 120, 255});
    }
    buildOverlay(kOverlayZ);
    standardTail({});
    return true;
  }

 protected:
  void onTouchDown(ff::Vec2 p) override {
    if (!done_ || leavingNow_ || !done_->boundingBox().containsPoint(p)) return;
    leavingNow_ = true;
    playEffect("tap button.mp3");
    fadeToScene(sceneFor(*leadOnFrom(kind_.layerClass)), kLeadOnFade);
  }

 private:
  TemporaryGameKind kind_;
  ff::Label* done_ = nullptr;
  bool leavingNow_ = false;
};

}  // namespace

ff::RefPtr<ff::Scene> createTemporaryGame(const TemporaryGameKind& kind) {
  ff::RefPtr<ff::Scene> scene = ff::Scene::create();
  scene->setName(kind.layerClass);
  ff::RefPtr<TemporaryGame> layer(new TemporaryGame(kind));
  if (layer->init()) scene->addChild(layer.get(), 0);
  return scene;
}
