// The design space: every screen is laid out in 1024 x 768 points that the
// engine stretches over the whole window. DesignX / DesignY map design
// points to window points; both factors are 1 with the exact-fit view, but
// they are computed from the current window size, never assumed.
#pragma once

#include "engine/base/geometry.h"

float DesignX(float x);
float DesignY(float y);

// A design point in window points: (DesignX(p.x), DesignY(p.y)).
ff::Vec2 designPoint(ff::Vec2 p);

// A sprite drawn for the design space: scale (DesignX(1) * k, DesignY(1) * k).
ff::Vec2 designScale(float k = 1.0f);
// A uniformly scaled node (emitters, the hint hand): the mean factor times k.
float designScaleUniform(float k = 1.0f);

// The window's size in points and its centre.
ff::Size winSize();
ff::Vec2 winCentre();

// Places a node at design point (x, y) with the design scale times k.
template <class T>
T* placeDesign(T* node, float x, float y, float k = 1.0f) {
  node->setPosition(DesignX(x), DesignY(y));
  const ff::Vec2 s = designScale(k);
  node->setScale(s.x, s.y);
  return node;
}

// A round picture on a screen squeezed to 0.8 horizontally is drawn this much
// wider so that it looks round, as the squeezed screens' backgrounds are.
inline constexpr float kRoundInSqueeze = 1.25f;
// The design scale of such a picture: x widened by kRoundInSqueeze.
ff::Vec2 roundDesignScale();

// Where a node goes that must be neither seen nor hit.
inline constexpr ff::Vec2 kParking{100000000.0f, 100000000.0f};
