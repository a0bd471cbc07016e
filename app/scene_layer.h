// SceneLayer: what every screen of the game has in common.
//
// A screen is one layer class that fills a scene. It is built by its static
// createScene (makeScene<T>), lays out its content in init() and ends with
// the standard tail:
//
//   bool Level_Screen::init() {
//     ...content...
//     standardTail({.touchLock = true});
//     return true;
//   }
//
// The tail enables the back key after 2.0 s, squeezes the layer towards its
// top edge by the banner's height every frame, optionally squeezes it to 0.8
// horizontally, registers the one-touch listener and optionally switches all
// input off for the first second. Handlers get points in the layer's own
// coordinates; the last one is kept in touchPoint, and touchFinger names the
// finger of the event being handled (for games that follow one finger).
#pragma once

#include <functional>
#include <string>

#include "app/design.h"
#include "engine/action/action.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace ff {
class ParticleEmitter;
}

class SceneLayer : public ff::Layer {
 public:
  // A scene named after the layer class, holding one new T as its only child
  // (an empty scene when T's construction fails).
  template <class T>
  static ff::RefPtr<ff::Scene> makeScene(const char* layerClass) {
    ff::RefPtr<ff::Scene> scene = ff::Scene::create();
    scene->setName(layerClass);
    // The screen's pictures and texts share its own atlas pages.
    ff::TextureCache::PageGroup pages(layerClass);
    ff::RefPtr<T> layer(new T());
    if (layer->init()) scene->addChild(layer.get(), 0);
    return scene;
  }

  struct Tail {
    bool backKey = true;        // schedule KeyBackOn after 2.0 s
    bool bannerSqueeze = true;  // anchor (0.5, 1), scale-y from the banner every frame
    bool squeeze = false;       // the device class: scale-x 0.8 about the top centre
    bool touchLock = false;     // input off for the first 1.0 s
  };

  // The press effect: scale to 0.9 in `step` s, back to 1.0 in `step` s
  // (times the node's resting scale, the design scale unless said), then `then`.
  static ff::RefPtr<ff::Action> pressEffect(std::function<void()> then = {}, double step = 0.2,
                                            ff::Vec2 rest = designScale());
  // The resting scale of a round picture on a screen whose tail asks for the
  // squeeze: roundDesignScale() where the squeeze applies (isIphon5), so
  // that it looks round, else the design scale.
  static ff::Vec2 roundScale(bool squeezed);
  // How far such a screen's side pieces stand in from its edges: i5Width
  // where the squeeze applies, else 0.
  static float squeezeInset(bool squeezed);
  // The x scale of a layer inside such a screen that undoes the squeeze
  // (kRoundInSqueeze where it applies, else 1): the layer's content stands
  // and looks on the screen as on an unsqueezed one.
  static float unsqueezeX(bool squeezed);
  // A touch at `inParent` (in the node's parent's points) lands on the node.
  static bool hits(const ff::Node* node, ff::Vec2 inParent) {
    return node->boundingBox().containsPoint(inParent);
  }
  // While `open` holds, every touch goes to `owner` and no further: nothing
  // under an open panel or popup answers, also beyond its picture.
  static void swallowTouchesWhile(ff::Node* owner, const bool& open);
  // The corner button's entrance: bounce in to `to` in 0.5 s, then forever
  // wait 1.0 s and hop in place (2 jumps, height 5, 1.0 s).
  static ff::ActionPtr cornerButtonEntrance(ff::Vec2 to);
  // The jelly pulse made from the node's current scale: optional delay, then
  // n pulses (kForever for endless).
  static constexpr unsigned kForever = ff::Node::kRepeatForever;
  static void Jelly_effect(ff::Node* node, double delay, unsigned n);

 protected:
  SceneLayer() = default;

  virtual bool init() = 0;
  // Touch handlers with the point in the layer's coordinates (already stored
  // in touchPoint). Down always claims the touch.
  virtual void onTouchDown(ff::Vec2) {}
  virtual void onTouchMove(ff::Vec2) {}
  virtual void onTouchUp(ff::Vec2) {}
  // The system took the finger away (a call, the edge of the screen).
  virtual void onTouchCancel(ff::Vec2) {}
  // The back key (code 6), once KeyBackOn has run.
  virtual void onBackKey() {}

  void standardTail(const Tail& tail);

  virtual void KeyBackOn();
  void setKeyBackEnabled(bool on);
  void viewScale();
  void Touch_Enable();
  void Touch_Disable();
  void Tap_Sound();
  void appriciation();
  // A level selection's spot is chosen: tap sound, the screen busy for 3.0 s
  // (a wait on `busyMarker`), the burst restarted over the spot with its
  // sound, then the spot's press effect and `then`.
  void chooseSpot(ff::Node* spot, ff::Node* busyMarker, ff::ParticleEmitter* burst,
                  std::function<void()> then);

  // The tap sound of this screen ("tap button.mp3" unless a game differs).
  std::string tapSound = "tap button.mp3";
  ff::Vec2 touchPoint;
  int touchFinger = 0;

 private:
  ff::RefPtr<ff::KeyListener> keyListener_;
};

// Plays an effect the way every game does: once, pitch 1, pan 0, gain 1.
void playEffect(const std::string& file);

// Replaces the running scene through a fade through black.
void fadeToScene(ff::RefPtr<ff::Scene> scene, double seconds);
