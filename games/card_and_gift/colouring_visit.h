// ColouringVisit: one trip from the card to the colouring scene and back.
//
// The card opens a visit just before it pushes the colouring scene and keeps
// it; the colouring scene takes it while it is built and, when the child
// closes it, puts the cut-out picture in. The card shows that picture, so it
// only ever shows the colouring of its own latest visit, straight from
// memory: it needs neither the saved file nor the picture cache, and a save
// that fails costs the card nothing.
//
//   // the card, when the picture is tapped
//   visit_ = openColouringVisit();
//   ff::Director::shared().pushScene(sceneFor(Route::CardColouring));
//   // every frame until the child is back
//   if (visit_->picture) cardLayer5->setTexture(visit_->picture);
//
//   // the colouring scene, while it is built
//   visit_ = takeColouringVisit();
//   // on close
//   visit_->picture = cutOut;
#pragma once

#include "engine/base/ref.h"
#include "engine/render/texture.h"

struct ColouringVisit : ff::Ref {
  // The coloured picture cut out along its outline, 1024 x 768 like
  // "ScreenShot2.png"; null until the colouring scene is closed.
  ff::RefPtr<ff::Texture> picture;
};

// A new visit, handed to the next colouring scene that is built.
ff::RefPtr<ColouringVisit> openColouringVisit();
// The visit opened for this colouring scene, or a fresh one nobody waits for
// (a colouring scene started on its own).
ff::RefPtr<ColouringVisit> takeColouringVisit();
