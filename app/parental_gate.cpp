/*
 * Puts a modal sum over the running scene and releases a link only after the right answer. ask()
 * builds the layer, adds it to the scene and notes it in `shown`, which the destructor clears
 * again. The answer buttons lead to onAnswer(), which either draws a new question or removes the
 * gate and runs the callback. The close button and the back key lead to close(), which removes the
 * gate without running it.
 */
#include "app/parental_gate.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/design.h"
#include "app/scene_layer.h"
#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"

namespace {

// Above every layer a screen adds to its scene.
constexpr int kGateZ = 100000;

// Two numbers from 11 to 49: a sum that needs tens and carrying, in words
// a young child does not read.
constexpr int kLowest = 11;
constexpr int kHighest = 49;
// How far the wrong choices stand from the sum: a slip of one, two or ten.
constexpr int kSlips[] = {-11, -10, -2, -1, 1, 2, 10, 11};

constexpr const char* kFont = "Arial_Rounded_MT_ExtraBold_1.ttf";
constexpr ff::Color4B kTextColour{64, 18, 22, 255};
constexpr ff::Color4B kWrongColour{168, 24, 43, 255};
constexpr ff::Color4B kChoiceColour{255, 255, 255, 255};

// Design points; the panel picture is 680 x 460 about the centre.
constexpr ff::Vec2 kCentre{512, 384};
constexpr ff::Vec2 kQuestion{512, 470};
constexpr float kQuestionWidth = 600;
constexpr ff::Vec2 kWrongNote{512, 392};
constexpr float kChoicesY = 290;
constexpr float kChoiceSpacing = 150;
constexpr ff::Vec2 kClose{830, 592};

constexpr const char* kTapSound = "tap button.mp3";

// Does not own the gate: the scene holds it as a child, and the destructor resets this pointer.
ParentalGate* shown = nullptr;

// Works for 1 to 49: 23 takes "twenty" from kTens[2] and adds "-three", while 40 has no remainder
// and stays "forty". kTens ends at forty, so raising kHighest past 49 needs more entries here.
std::string inWords(int n) {
  static constexpr const char* kOnes[] = {"",     "one", "two",   "three", "four",
                                          "five", "six", "seven", "eight", "nine"};
  static constexpr const char* kTeens[] = {"ten",      "eleven",  "twelve",  "thirteen",
                                           "fourteen", "fifteen", "sixteen", "seventeen",
                                           "eighteen", "nineteen"};
  static constexpr const char* kTens[] = {"", "", "twenty", "thirty", "forty"};
  if (n < 10) return kOnes[n];
  if (n < 20) return kTeens[n - 10];
  std::string words = kTens[n / 10];
  if (n % 10) words += std::string("-") + kOnes[n % 10];
  return words;
}

void emitGate(nlohmann::json ev) {
  ev["ev"] = "gate";
  ff::events().emit(std::move(ev));
}

}  // namespace

void ParentalGate::ask(const std::string& link, Open open) {
  if (link.empty() || current()) return;
  ff::Scene* scene = ff::Director::shared().runningScene();
  if (!scene) {
    ff::warn("no scene to ask the grown-ups' question on: " + link + " stays closed");
    return;
  }
  // Holds the gate until the scene has taken it as a child.
  ff::RefPtr<ParentalGate> gate(new ParentalGate(link, std::move(open)));
  // Has to come before the event below, which reads the question and choices that build() fills
  // in.
  gate->build();
  scene->addChild(gate.get(), kGateZ);
  shown = gate.get();
  emitGate({{"action", "shown"},
            {"link", link},
            {"question", gate->question()},
            {"choices", gate->choices()}});
}

ParentalGate* ParentalGate::current() {
  // A gate left on a scene that is no longer running doesn't count as open, so it can't block a
  // new question on the present scene.
  if (!shown || shown->parent() != ff::Director::shared().runningScene()) return nullptr;
  return shown;
}

ParentalGate::ParentalGate(std::string link, Open open)
    : link_(std::move(link)), open_(std::move(open)) {}

ParentalGate::~ParentalGate() {
  // A newer gate may already have taken the pointer when an older one is destroyed; that newer one
  // must stay registered.
  if (shown == this) shown = nullptr;
}

const std::string& ParentalGate::question() const {
  return question_->string();
}

void ParentalGate::build() {
  const ff::Vec2 k = designScale();
  // The veil is a child of the gate itself, not of panel_, so it covers the scene at full size
  // from the start while the panel grows from 0.
  ff::Sprite* veil = addChild(ff::Sprite::create("Tv_PopupBG.png"));
  veil->setPosition(designPoint(kCentre));
  veil->setScale(1.5f * k.x, 1.5f * k.y);

  // It pops up as the game's other popups do.
  panel_ = addChild(ff::Layer::create());
  panel_->setScale(0);
  panel_->runAction(ff::scaleTo(0.2, 1.0f));
  placeDesign(panel_->addChild(ff::Sprite::create("PG_Panel.png")), kCentre.x, kCentre.y);

  // Starts empty; newQuestion() at the end of build() writes the first text.
  question_ = panel_->addChild(ff::Label::create("", kFont, 34, kQuestionWidth));
  question_->setAlignment(ff::TextAlign::Center);
  question_->setTextColor(kTextColour);
  placeDesign(question_, kQuestion.x, kQuestion.y);
  wrongNote_ = panel_->addChild(
      ff::Label::create("Not quite. Here is a new question.", kFont, 26, kQuestionWidth));
  wrongNote_->setAlignment(ff::TextAlign::Center);
  wrongNote_->setTextColor(kWrongColour);
  wrongNote_->setVisible(false);
  placeDesign(wrongNote_, kWrongNote.x, kWrongNote.y);

  for (int i = 0; i < kChoices; ++i) {
    ff::Button* choice = panel_->addChild(ff::Button::create("PG_Answer.png"));
    // With i from 0 to 3 the offsets are -225, -75, 75 and 225, which puts the buttons at x 287,
    // 437, 587 and 737.
    placeDesign(choice, kCentre.x + (static_cast<float>(i) - 1.5f) * kChoiceSpacing, kChoicesY);
    // Captures the button's index, not its number, because the numbers change with every new
    // question.
    choice->addTouchEventListener(
        [this, i](ff::Button*, ff::TouchEventType type) { onAnswer(i, type); });
    const ff::Size size = choice->contentSize();
    choiceLabels_[i] = choice->addChild(ff::Label::create("", kFont, 48));
    choiceLabels_[i]->setTextColor(kChoiceColour);
    choiceLabels_[i]->setPosition(size.width / 2, size.height * 0.55f);
  }
  ff::Button* closeButton = panel_->addChild(ff::Button::create("PG_Close.png"));
  placeDesign(closeButton, kClose.x, kClose.y);
  closeButton->addTouchEventListener([this](ff::Button*, ff::TouchEventType type) {
    if (type != ff::TouchEventType::Ended) return;
    playEffect(kTapSound);
    close("close");
  });

  // Every touch the buttons leave and every key stop here while it is open.
  ff::EventDispatcher& dispatcher = ff::Director::shared().dispatcher();
  auto shield = ff::TouchListener::create();
  shield->setSwallowTouches(true);
  // Claiming the touch, together with swallowing, is what keeps it from listeners further down.
  shield->onBegan = [](ff::Touch&) { return true; };
  dispatcher.addTouchListener(shield, this);
  keys_ = ff::KeyListener::create();
  keys_->setSwallowKeys(true);
  keys_->onReleased = [this](ff::KeyCode code) {
    // Other keys are swallowed too but have no effect.
    if (code == ff::KeyCode::Back) close("back");
  };
  dispatcher.addKeyListener(keys_, this);

  newQuestion();
}

void ParentalGate::newQuestion() {
  // Drawing repeats until the wording differs from the question on show, so a wrong answer visibly
  // changes it. On the first call the label is empty and one draw is enough.
  const std::string before = question_->string();
  int a = 0, b = 0;
  std::string asked;
  do {
    a = ff::randomInt(kLowest, kHighest);
    b = ff::randomInt(kLowest, kHighest);
    asked = "What is " + inWords(a) + " plus " + inWords(b) + "?";
  } while (asked == before);
  sum_ = a + b;
  question_->setString(asked);

  // Shuffles a copy of the slips and uses the first three. They are distinct and none is 0, so the
  // four choices differ and just one is right; the smallest sum, 22, less 11 still leaves 11.
  int slips[std::size(kSlips)];
  std::copy(std::begin(kSlips), std::end(kSlips), slips);
  for (int i = static_cast<int>(std::size(slips)) - 1; i > 0; --i) {
    std::swap(slips[i], slips[ff::randomInt(0, i)]);
  }
  const int right = ff::randomInt(0, kChoices - 1);
  // `slip` moves on only at wrong places. For 23 + 41 = 64 with `right` 2 and slips -10, 1, 11 the
  // buttons read 54, 65, 64, 75.
  for (int i = 0, slip = 0; i < kChoices; ++i) {
    choices_[i] = i == right ? sum_ : sum_ + slips[slip++];
    choiceLabels_[i]->setString(std::to_string(choices_[i]));
  }
}

void ParentalGate::onAnswer(int index, ff::TouchEventType type) {
  if (type != ff::TouchEventType::Ended) return;
  playEffect(kTapSound);
  if (choices_[index] != sum_) {
    // Saved first, since newQuestion() overwrites choices_ and the event has to report the number
    // that was tapped.
    const int answer = choices_[index];
    newQuestion();
    // Nothing hides the note again, so it stays for the rest of this gate's life.
    wrongNote_->setVisible(true);
    emitGate(
        {{"action", "wrong"}, {"answer", answer}, {"question", question()}, {"choices", choices_}});
    return;
  }
  // Removal from the scene may drop the last other reference, yet link_ and open_ are still needed
  // below. Removing first also means that current() no longer finds this gate when the callback
  // runs.
  ff::RefPtr<ParentalGate> keep(this);
  removeFromParent();
  if (open_) open_(link_);
  emitGate({{"action", "opened"}, {"link", link_}});
}

// Never touches open_, so the link simply goes away with the gate; `by` serves only the event.
void ParentalGate::close(const char* by) {
  ff::RefPtr<ParentalGate> keep(this);
  removeFromParent();
  emitGate({{"action", "cancelled"}, {"by", by}});
}
