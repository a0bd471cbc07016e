// The cleaning stage of the cleaning game: the tray, the five tools and the
// dirt they rub away.
#include "app/bridge.h"
#include "engine/particle/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "games/cleaning/cleaning_game.h"
#include "overlay/hand_indication.h"
#include "overlay/setting_panel.h"

namespace {

constexpr int kToolZ = 10;
constexpr float kArrowScale = 0.5f;
constexpr const char* kEntrySound = "entry_Sound.mp3";

const CleaningTool& toolRow(int k) {
  return kCleaningTools[k - 1];
}

// The duster and the broom rock gently all the time.
ff::ActionPtr wiggle(double step) {
  return ff::repeatForever(ff::sequence(ff::rotateTo(step, -5), ff::rotateTo(step, 0),
                                        ff::rotateTo(step, 5), ff::rotateTo(step, 0)));
}

}  // namespace

// ---------------------------------------------------------------- the tray

void CleaningGame::buildTray() {
  const float inset = squeezeInset(squeezed());
  for (int k = 1; k <= kTools; ++k) {
    trayHome_[k] = {DesignX(kTrayX) + inset, DesignY(kTrayY[k - 1])};
    ff::Sprite* button = addChild(ff::Sprite::create(kTrayButton));
    button->setScale(designScale().x, designScale().y);
    button->setPosition(DesignX(room_.trayParkedX), trayHome_[k].y);
    ff::Sprite* icon = button->addChild(ff::Sprite::create(toolRow(k).icon));
    icon->setPosition(toolRow(k).iconAt);
    icon->setScale(kTrayIconScale);
    trayButtons[k] = button;
    trayIcons[k] = icon;
  }
}

void CleaningGame::buildTools() {
  for (int k : kToolBuildOrder) {
    const CleaningTool& row = toolRow(k);
    ff::Sprite* tool = addChild(ff::Sprite::create(row.picture), kToolZ);
    tool->setScale(designScale().x, designScale().y);
    tool->setAnchorPoint(row.anchor);
    tool->setPosition(kParking);
    if (row.wiggleStep > 0) tool->runAction(wiggle(row.wiggleStep));
    if (row.emitter) {
      ff::RefPtr<ff::ParticleEmitter> emitter = ff::ParticleEmitter::create(row.emitter);
      emitter->setPosition(row.emitterAt);
      emitter->setScale(designScale().x, designScale().y);
      emitter->stop();
      toolEmitters[k] = tool->addChild(emitter, row.emitterZ);
    }
    tools[k] = tool;
  }
}

void CleaningGame::ToolEntry() {
  playEffect(kEntrySound);
}

void CleaningGame::Tool_Come() {
  if (room_.ending == Ending::ByItself && toolsDone >= kTools) return;
  for (int k = 1; k <= kTools; ++k) {
    trayButtons[k]->stopAllActions();
    trayButtons[k]->runAction(ff::easeBackOut(ff::moveTo(0.2, trayHome_[k])));
  }
}

void CleaningGame::Tool_Out() {
  for (int k = 1; k <= kTools; ++k) {
    trayButtons[k]->stopAllActions();
    trayButtons[k]->runAction(ff::easeBackOut(ff::moveTo(0.2, {kTrayOutX, trayHome_[k].y})));
  }
}

// Tidying is over: the buttons arrive top to bottom, each with its sound.
void CleaningGame::callCleanButtons() {
  for (int k = 1; k <= kTools; ++k) {
    trayButtons[k]->runAction(ff::sequence(ff::delay(1.2 + 0.2 * (k - 1)),
                                           ff::spawn(ff::easeBackOut(ff::moveTo(0.2, trayHome_[k])),
                                                     ff::call([this] { ToolEntry(); }))));
  }
}

// ---------------------------------------------------------------- using a tool

bool CleaningGame::pickTool(ff::Vec2 p) {
  for (int k = 1; k <= kTools; ++k) {
    if (!hits(trayButtons[k], p) || trayButtons[k]->opacity() != kAvailable) {
      continue;
    }
    const CleaningTool& row = toolRow(k);
    Tap_Sound();
    overlay()->Hide_Panal();
    Tool_Out();
    selectedKind = k;
    isHolding = true;
    trayIcons[k]->setOpacity(kGone);
    tools[k]->setOpacity(255);
    tools[k]->setPosition(p);
    if (row.sprays) toolEmitters[k]->start();
    if (row.loopSound) toolSound_ = ff::audio().playEffect(row.loopSound, true, 1.0f, 0.0f, 1.0f);
    // Arrows only over the dirt still to remove, partly rubbed pieces too.
    const std::vector<ff::Sprite*>& set = dirt[k - 1];
    for (size_t j = 0; j < set.size(); ++j) {
      if (set[j]->opacity() == kGone) continue;
      hand(static_cast<int>(j))
          ->ArrowHint(set[j]->position(), row.arrowRotation, 0.0f, kArrowScale, kForever);
    }
    return true;
  }
  return false;
}

void CleaningGame::moveTool(ff::Vec2 p) {
  const int k = selectedKind;
  const CleaningTool& row = toolRow(k);
  tools[k]->setPosition(p);
  if (row.probe) probe->setPosition(p + ff::Vec2{DesignX(row.probe->x), DesignY(row.probe->y)});
  rubDirt(k);
  if (!row.strokeSound || !isHolding || waterSoundLock) return;
  waterSoundLock = true;
  waterSoundId = ff::audio().playEffect(row.strokeSound, false, 1.0f, 0.0f, 1.0f);
  if (!room_.puddleSoundOnce) {
    scheduleOnce([this] { Sound_Allow(); }, kStrokeSoundSeconds, "Sound_Allow");
  }
}

void CleaningGame::Sound_Allow() {
  waterSoundLock = false;
}

// One pass of tool k: every piece of its dirt under the hit area fades a
// step; a piece that is nearly gone vanishes with praise and a burst.
void CleaningGame::rubDirt(int k) {
  const CleaningTool& row = toolRow(k);
  const ff::Rect area = row.probe ? probe->boundingBox() : tools[k]->boundingBox();
  const bool puffs = row.emitter && !row.sprays;
  const std::vector<ff::Sprite*>& set = dirt[k - 1];
  for (size_t i = 0; i < set.size(); ++i) {
    ff::Sprite* piece = set[i];
    if (piece->opacity() == kGone || !piece->boundingBox().intersectsRect(area)) continue;
    hand(static_cast<int>(i))->HideArrow();
    piece->setOpacity(static_cast<uint8_t>(piece->opacity() - kDirtStep));
    if (piece->opacity() > kDirtGoneAt) {
      if (puffs && room_.dustOnEveryPass) dustPuff(k);
      continue;
    }
    piece->setOpacity(kGone);
    burst(piece->position(), 0.0f);
    BridgeClass::Appriciation();
    ++cleaned[k - 1];
    if (puffs) dustPuff(k);
    if (cleaned[k - 1] == static_cast<int>(set.size())) toolDone(k);
  }
}

// At most one puff a second: the puff's own emitter keeps the time, so that
// the background's running action only ever guards the Done button.
void CleaningGame::dustPuff(int k) {
  ff::ParticleEmitter* dust = toolEmitters[k];
  if (dust->numberOfRunningActions() > 0) return;
  dust->runAction(ff::delay(1.0));
  dust->start();
}

void CleaningGame::sendToolHome(int k, uint8_t marker) {
  if (toolRow(k).sprays) toolEmitters[k]->stop();
  tools[k]->runAction(
      ff::sequence(ff::moveTo(0.2, trayButtons[k]->position()), ff::fadeTo(0.1, kGone)));
  trayIcons[k]->runAction(
      ff::sequence(ff::delay(0.2), ff::fadeTo(0.1, marker), ff::call([this] { Tool_Come(); })));
}

void CleaningGame::toolDone(int k) {
  trayButtons[k]->runAction(ff::sequence(ff::delay(0.2), ff::fadeTo(0.1, kToolDone)));
  sendToolHome(k, kToolDone);
  letGo();
  ++toolsDone;
  Done_AllTool();
}

// Put back before its job is done: partly rubbed dirt stays as it is.
void CleaningGame::putToolBack(int k) {
  sendToolHome(k, kAvailable);
}

void CleaningGame::stopToolSound() {
  ff::audio().stopEffect(toolSound_);
  ff::audio().stopEffect(waterSoundId);
  toolSound_ = ff::kNullSound;
}
