/*
 * Builds a placeholder scene from a TemporaryGameKind: a title, a line of help text and the
 * overlay that answers the back key. createTemporaryGame() names the scene after the real layer
 * class and adds the layer once its init() has succeeded.
 */
#include "games/temporary_game.h"

#include "app/game_state.h"
#include "engine/text/label.h"

namespace {

constexpr int kOverlayZ = 100;

class TemporaryGame : public GameBase {
 public:
  explicit TemporaryGame(const TemporaryGameKind& kind)
      : GameBase({.overlay = kind.overlay}), kind_(kind) {}

  bool init() override {
    // Both flags are only ever raised here; when the kind does not ask for one, its earlier value
    // stays.
    if (kind_.christmasHouse) isLevelClean = true;
    if (kind_.setsHowOpen) how_open = 1;
    ff::Label* title = addChild(ff::Label::create(kind_.title, "CarterOne.ttf", 64));
    title->setPosition(winCentre());
    title->setTextColor({255, 255, 255, 255});
    ff::Label* hint =
        addChild(ff::Label::create("Coming soon. Press back to return.", "CarterOne.ttf", 32));
    hint->setPosition(winCentre().x, winCentre().y - 90);
    buildOverlay(kOverlayZ);
    standardTail({});
    return true;
  }

 private:
  // A copy, so the caller's table entry need not outlive the layer, though the strings and the
  // overlay global it points to must.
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
