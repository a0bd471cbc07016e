// The parental gate as a grown-up meets it in a test: the sum read from the
// words on the card, and where each of its buttons stands on the screen.
//
//   ParentalGate* gate = ParentalGate::current();
//   ff::test::tap(gateChoiceAt(rightChoice(*gate)));
//   ff::test::tap(gateCloseAt());
#pragma once

#include <string>
#include <vector>

#include "app/parental_gate.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "tests/support/sum_in_words.h"

// The index of the button that answers the question, or -1.
inline int rightChoice(const ParentalGate& gate) {
  const int sum = sumInWords(gate.question());
  for (int i = 0; i < ParentalGate::kChoices; ++i) {
    if (gate.choices()[i] == sum) return i;
  }
  return -1;
}

// The gate's buttons with this picture, in the order they were added.
inline std::vector<const ff::Button*> gateButtons(const ff::Node* node,
                                                  const std::string& picture) {
  std::vector<const ff::Button*> out;
  if (auto* b = dynamic_cast<const ff::Button*>(node);
      b && b->normalImage() && b->normalImage()->pictureName() == picture) {
    out.push_back(b);
  }
  for (const auto& child : node->children()) {
    for (const ff::Button* b : gateButtons(child.get(), picture)) out.push_back(b);
  }
  return out;
}

// The middle of a button on the screen, in design points.
inline ff::Vec2 middleOf(const ff::Button* button) {
  const ff::Size s = button->contentSize();
  return button->convertToWorldSpace({s.width / 2, s.height / 2});
}

inline ff::Vec2 gateChoiceAt(int index) {
  return middleOf(gateButtons(ParentalGate::current(), "PG_Answer.png").at(index));
}
inline ff::Vec2 gateCloseAt() {
  return middleOf(gateButtons(ParentalGate::current(), "PG_Close.png").at(0));
}
