#include "games/temporary_game.h"

#include "app/game_state.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"
#include "games/hidden_object/hidden_level_screen.h"
#include "screens/christmas_level_screen.h"
#include "screens/level_screen.h"

namespace {

class TemporaryGame : public SceneLayer {
 public:
  explicit TemporaryGame(const TemporaryGameKind& kind) : kind_(kind) {}

  bool init() override {
    if (kind_.christmasHouse) isLevelClean = true;
    if (kind_.setsHowOpen) how_open = 1;
    isExitPopupVisible = false;
    ff::Label* title = addChild(ff::Label::create(kind_.title, "CarterOne.ttf", 64, 900));
    title->setPosition(winCentre());
    title->setTextColor({255, 255, 255, 255});
    ff::Label* hint =
        addChild(ff::Label::create("Coming soon. Press back to return.", "CarterOne.ttf", 32, 900));
    hint->setPosition(winCentre().x, winCentre().y - 90);
    standardTail({});
    return true;
  }

 protected:
  // The way back every game takes: hidden-object selection, Christmas house or world map.
  void onBackKey() override {
    ff::RefPtr<ff::Scene> next = isHiddenLevelScrenn ? HiddenLevelScreen::createScene()
                                 : isLevelClean      ? Christmas_Level_Screen::createScene()
                                                     : Level_Screen::createScene();
    ff::Director::shared().replaceScene(std::move(next));
  }

 private:
  TemporaryGameKind kind_;
};

}  // namespace

ff::RefPtr<ff::Scene> createTemporaryGame(const TemporaryGameKind& kind) {
  ff::RefPtr<ff::Scene> scene = ff::Scene::create();
  scene->setName(kind.layerClass);
  ff::RefPtr<TemporaryGame> layer(new TemporaryGame(kind));
  if (layer->init()) scene->addChild(layer.get(), 0);
  return scene;
}
