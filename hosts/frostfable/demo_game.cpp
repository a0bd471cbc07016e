// TEMPORARY stand-in game: lets the program run before the real game is
// linked in. The real game's entry points replace this file.
//
// One scene, "Demo": a turning snowflake drawn in code (so a screenshot shows
// something even without assets), a title label and a button that plays the
// tap sound.
#include <algorithm>
#include <cmath>

#include "engine/action/action.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/menu.h"
#include "hosts/frostfable/game_entry.h"

namespace {

constexpr char kButtonPicture[] = "demo_button.png";
constexpr char kTapSound[] = "tap button.mp3";
constexpr char kFont[] = "demo.ttf";
constexpr int kFlakeSize = 256;

int buttonTaps = 0;

// A soft white six-armed star on transparent ground.
ff::RefPtr<ff::Texture> snowflakeTexture() {
  ff::Image img;
  img.width = img.height = kFlakeSize;
  img.pixels.resize(kFlakeSize * kFlakeSize * 4);
  const float c = kFlakeSize / 2.0f;
  for (int y = 0; y < kFlakeSize; ++y) {
    for (int x = 0; x < kFlakeSize; ++x) {
      float dx = x - c, dy = y - c;
      float r = std::sqrt(dx * dx + dy * dy) / c;
      float arms = std::pow(std::abs(std::cos(3 * std::atan2(dy, dx))), 8.0f);
      float a = std::clamp((1 - r) * (0.3f + arms), 0.0f, 1.0f);
      uint8_t* p = &img.pixels[static_cast<size_t>((y * kFlakeSize + x) * 4)];
      p[0] = 220;
      p[1] = 240;
      p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255);
    }
  }
  return ff::Texture::fromImage(std::move(img), "demo snowflake");
}

}  // namespace

void ffGameLaunch() {
  ff::Director& director = ff::Director::shared();
  director.setDesignResolution({1024, 768});
  ff::audio().playBackgroundMusic("LEVEL SCREEN.mp3", true);

  auto scene = ff::Scene::create();
  ff::Layer* layer = scene->addChild(ff::Layer::create());
  layer->setName("Demo");

  ff::Sprite* flake = layer->addChild(ff::Sprite::createWithTexture(snowflakeTexture()));
  flake->setPosition(512, 460);
  flake->runAction(ff::repeatForever(ff::rotateBy(6, 360)));

  ff::Label* title = layer->addChild(ff::Label::create("FrostFable", kFont, 56));
  title->setPosition(512, 690);

  auto button = ff::MenuItemImage::create(kButtonPicture, kButtonPicture, [](ff::MenuItem*) {
    ++buttonTaps;
    ff::audio().playEffect(kTapSound);
  });
  button->setPosition(512, 170);
  layer->addChild(ff::Menu::create({button}), 1);

  director.runWithScene(scene);
}

nlohmann::json ffGameState() {
  return {{"buttonTaps", buttonTaps}};
}

void ffGameBackground() {
  ff::Director::shared().stopAnimation();
}

void ffGameForeground() {
  ff::Director::shared().startAnimation();
}
