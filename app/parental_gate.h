// The parental gate: a question for grown-ups before a link leaves the game.
//
//   ParentalGate::ask(link, [](const std::string& url) { ...hand url to the host... });
//
// ask() lays the gate over the running scene: a sum written in words ("What
// is twenty-three plus forty-one?"), four answer buttons and a close button.
// The right answer closes it and hands the link on; a wrong one opens
// nothing and asks a new question; the close button and the back key close
// it with nothing opened. While it is open it takes every touch and the back
// key, so nothing of the scene below answers. Its numbers come from the
// engine's shared random, so a seeded run asks the same questions.
//
// Each step is a `gate` event: shown (link, question, choices), wrong
// (answer, and the new question and choices), opened (link), cancelled (by
// "close" or "back"). The gate is a child of the scene it was asked on and
// goes with it; the scene's end drops the link.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/layer.h"

namespace ff {
class Button;
class KeyListener;
class Label;
enum class TouchEventType;
}  // namespace ff

class ParentalGate : public ff::Layer {
 public:
  using Open = std::function<void(const std::string& link)>;
  static constexpr int kChoices = 4;

  // Shows the gate for `link`; `open` runs once, after the right answer. An
  // empty link, no running scene or a gate already open shows nothing.
  static void ask(const std::string& link, Open open);
  // The gate open on the running scene, if any.
  static ParentalGate* current();

  ~ParentalGate() override;

  const std::string& question() const;
  // The answer buttons' numbers, left to right.
  const std::array<int, kChoices>& choices() const { return choices_; }

 private:
  ParentalGate(std::string link, Open open);
  void build();
  void newQuestion();
  void onAnswer(int index, ff::TouchEventType type);
  void close(const char* by);

  std::string link_;
  Open open_;
  int sum_ = 0;
  std::array<int, kChoices> choices_{};
  ff::Layer* panel_ = nullptr;
  ff::Label* question_ = nullptr;
  ff::Label* wrongNote_ = nullptr;
  std::array<ff::Label*, kChoices> choiceLabels_{};
  ff::RefPtr<ff::KeyListener> keys_;
};
