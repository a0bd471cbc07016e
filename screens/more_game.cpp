/*
 * Builds a scrolling list of six rows from a JSON file and keeps it moved down out of its open
 * position until it is wanted. init() reads the entries first because the rows take their texts
 * from them. Opening and closing just move the finished panel, switch isPromotionOpen and hide or
 * show the banners; nothing is rebuilt. The close button and the play buttons share one handler,
 * which tells them apart by tag.
 */
#include "screens/more_game.h"

#include <cmath>

#include "app/bridge.h"
#include "app/game_state.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/files.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "engine/ui/scroll_view.h"

namespace {

constexpr float kHiddenY = -1200;
constexpr const char* kFont = "Arial_Rounded_MT_ExtraBold_1.ttf";
constexpr ff::Color4B kTextColour{64, 18, 22, 255};
constexpr float kListHeight = 530;
constexpr const char* kEntriesFile = "more_games.json";
// Far above the list the app is supplied with (2 KB for its rows).
constexpr size_t kMaxEntriesBytes = 256u << 10;

}  // namespace

// The caller gets null when init() fails; the half-built layer is then released by its RefPtr.
ff::RefPtr<More_Game> More_Game::create() {
  ff::RefPtr<More_Game> layer(new More_Game());
  if (!layer->init()) return nullptr;
  return layer;
}

// The promotion list supplied with the app; a missing file leaves the rows empty.
void More_Game::readEntries() {
  std::string problem;
  const auto text = ff::files().readText(kEntriesFile, kMaxEntriesBytes, &problem);
  if (!text) {
    ff::reportMissing(kEntriesFile, problem);
    // Keeps the vector at its full size with empty entries, because init() and More_App_Call()
    // index it by row number.
    entries.assign(kEntries, {});
    return;
  }
  entries = readPromotionList(*text, kEntriesFile, kEntries);
}

bool More_Game::init() {
  readEntries();

  panel = addChild(ff::Layer::create());
  panel->setPosition(0, kHiddenY);
  const ff::Vec2 k = designScale();

  backdropButton = panel->addChild(ff::Button::create("Tv_PopupBG.png", "Tv_PopupBG.png"));
  backdropButton->setPosition(DesignX(512), DesignY(384));
  backdropButton->setScale(k.x, k.y);

  auto backdrop = ff::MenuItemImage::create("NT_MA_BG.png", "NT_MA_BG.png", nullptr);
  backdrop->setPosition(DesignX(512), DesignY(384));
  backdrop->setScale(k.x, k.y);
  backdropMenu = panel->addChild(ff::Menu::create({backdrop}));
  backdropMenu->setPosition(0, 0);

  closeButton = panel->addChild(ff::Button::create("NT_MA_close.png"));
  closeButton->setPosition(DesignX(937), DesignY(683));
  closeButton->setScale(roundDesignScale().x, roundDesignScale().y);  // round on the squeezed title
  // Tag 0 means close, so the play buttons' tags start at 1.
  closeButton->setTag(0);
  closeButton->addTouchEventListener(
      [this](ff::Button* b, ff::TouchEventType t) { onButtonClick(b, t); });

  // This sprite is made just to measure the row picture and is dropped at the end of the line.
  const ff::Size row = ff::Sprite::create("NT_MA_Panel.png")->contentSize();
  scrollList = panel->addChild(ff::ScrollView::create());
  scrollList->setPosition(DesignX(130), DesignY(90));
  scrollList->setBounceEnabled(true);
  scrollList->setScrollBarOpacity(0);
  scrollList->setScale(designScaleUniform());
  scrollList->setContentSize({row.width, kListHeight});
  // The extra half row holds the gaps of 10 between rows. For example, with rows 160 high the
  // inner height is 1040: the first centre is 960, the sixth is 960 - 5 * 170 = 110, and its lower
  // edge is at 30, all before DesignY() is applied.
  const float innerHeight = (kEntries + 0.5f) * row.height;
  scrollList->setInnerContainerSize({row.width, innerHeight});

  float y = innerHeight - row.height / 2;
  // n counts from 1 because it is also the play button's tag and the number in the icon's file
  // name; entries counts from 0, hence n - 1 below.
  for (int n = 1; n <= kEntries; ++n, y -= row.height + 10) {
    ff::Button* rowButton =
        scrollList->innerContainer()->addChild(ff::Button::create("NT_MA_Panel.png"));
    rowButton->setZoomOnTouchDown(false);
    rowButton->setPosition(scrollList->contentSize().width / 2, DesignY(std::trunc(y)));
    rowButtons[n] = rowButton;

    const PromotionEntry& entry = entries[n - 1];
    titleLabels[n] = rowButton->addChild(ff::Label::create(entry.title, kFont, 30, 800));
    titleLabels[n]->setPosition(560, 118);
    titleLabels[n]->setTextColor(kTextColour);
    descriptionLabels[n] =
        rowButton->addChild(ff::Label::create(entry.description, kFont, 24, 440));
    descriptionLabels[n]->setPosition(380, 50);
    descriptionLabels[n]->setTextColor(kTextColour);

    iconButtons[n] =
        rowButton->addChild(ff::Button::create("NT_MA_Icon_" + std::to_string(n) + ".png"), 1);
    iconButtons[n]->setZoomOnTouchDown(false);
    iconButtons[n]->setPosition(75, 80);
    iconButtons[n]->setScale(kRoundInSqueeze, 1.0f);  // round on the squeezed title

    playButtons[n] = rowButton->addChild(ff::Button::create("NT_MA_play.png"));
    playButtons[n]->setPosition(row.width - 100, 55);
    playButtons[n]->setTag(n);
    playButtons[n]->addTouchEventListener(
        [this](ff::Button* b, ff::TouchEventType t) { onButtonClick(b, t); });
  }

  // Has to match the panel's starting place at kHiddenY: the flag also drives the touch swallowing
  // below, and a leftover true would block the title under a panel that is not open.
  isPromotionOpen = false;
  standardTail({.bannerSqueeze = false});
  // The open panel takes every touch, also at the squeezed screen's edges
  // beyond its backdrop: nothing of the title below may answer.
  swallowTouchesWhile(this, isPromotionOpen);
  // With the anchor at the top centre, scaling leaves the top edge where it is.
  setAnchorPoint({0.5f, 1.0f});
  return true;
}

// The flag and the position change together. The flag makes this layer take the touches and turns
// the title's back key from exit to close.
void More_Game::MoreAppOpen() {
  isPromotionOpen = true;
  panel->setPosition(0, 0);
  Adnixo::hideBannerAds();
  BridgeClass::hideAd();
}

void More_Game::MoreAppClose() {
  isPromotionOpen = false;
  panel->setPosition(0, kHiddenY);
  Adnixo::showBannerAdsBottom();
  BridgeClass::ShowBannerAd();
}

void More_Game::onButtonClick(ff::Button* sender, ff::TouchEventType type) {
  // The listener is called for other touch phases too; acting on the end alone gives one action
  // per tap.
  if (type != ff::TouchEventType::Ended) return;
  ff::log("Button clicked ENDED");
  playEffect("tap button.mp3");
  const int t = sender->tag();
  if (t == 0) {
    MoreAppClose();
    return;
  }
  // Tags 3 and 103 both lead to entry 3; the tags 1 to 6 given in init() pass unchanged.
  More_App_Call(t > 99 ? t - 100 : t);
}

void More_Game::More_App_Call(int n) {
  // Touches are off for 1.0 s so that a double tap opens one link. The timer is set before the
  // link is checked, so touches come back even when the row has no link.
  Touch_Disable();
  scheduleOnce([this] { Touch_Enable(); }, 1.0, "Touch_Enable");
  if (n >= 1 && n <= kEntries && !entries[n - 1].link.empty()) {
    BridgeClass::openURL(entries[n - 1].link);
  }
}
