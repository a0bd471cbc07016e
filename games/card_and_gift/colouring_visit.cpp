#include "games/card_and_gift/colouring_visit.h"

#include <utility>

namespace {

// Set between the card's push and the colouring scene's construction, which
// follow each other in one handler; empty at any other time.
ff::RefPtr<ColouringVisit>& openVisit() {
  static auto* visit = new ff::RefPtr<ColouringVisit>();
  return *visit;
}

}  // namespace

ff::RefPtr<ColouringVisit> openColouringVisit() {
  openVisit() = ff::makeRef<ColouringVisit>();
  return openVisit();
}

ff::RefPtr<ColouringVisit> takeColouringVisit() {
  ff::RefPtr<ColouringVisit> visit = std::exchange(openVisit(), nullptr);
  return visit ? visit : ff::makeRef<ColouringVisit>();
}
