/*
 * Maps design points to window points with one factor per axis, computed from the director's
 * window size on every call, so a stored result does not follow a later resize.
 */
#include "app/design.h"

#include "engine/director/director.h"

ff::Size winSize() {
  return ff::Director::shared().winSize();
}

ff::Vec2 winCentre() {
  const ff::Size s = winSize();
  return {s.width / 2, s.height / 2};
}

float DesignX(float x) {
  const ff::Size s = winSize();
  // The longer side is measured against 1024 and the shorter against 768: a landscape window 2048
  // wide turns 10 into 20. A square window uses 1024 on both axes.
  return s.width / (s.width < s.height ? 768.0f : 1024.0f) * x;
}

float DesignY(float y) {
  const ff::Size s = winSize();
  return s.height / (s.width > s.height ? 768.0f : 1024.0f) * y;
}

ff::Vec2 designScale(float k) {
  return {DesignX(1) * k, DesignY(1) * k};
}

float designScaleUniform(float k) {
  return (DesignX(1) + DesignY(1)) / 2 * k;
}

ff::Vec2 roundDesignScale() {
  return {DesignX(1) * kRoundInSqueeze, DesignY(1)};
}

ff::Vec2 designPoint(ff::Vec2 p) {
  return {DesignX(p.x), DesignY(p.y)};
}
