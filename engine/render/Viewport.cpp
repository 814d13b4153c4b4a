/*
 * Computes the fitted rectangle and its scale once, in the constructor, and converts points both
 * ways with them.
 */
#include "engine/render/Viewport.h"

#include <cmath>

namespace engine {

Viewport::Viewport(int windowWidth, int windowHeight) : windowW_(windowWidth), windowH_(windowHeight) {
  if (windowW_ <= 0 || windowH_ <= 0) {
    rect_ = {0, 0, 0, 0};
    scale_ = 0;
    return;
  }
  float sx = static_cast<float>(windowW_) / kDesignWidth;
  float sy = static_cast<float>(windowH_) / kDesignHeight;
  // The smaller ratio lets both sides fit: a 1600 x 900 window gives 0.703, a rectangle of 1350 x
  // 900 and bars of 125 at left and right.
  scale_ = sx < sy ? sx : sy;
  int w = static_cast<int>(std::lround(kDesignWidth * scale_));
  int h = static_cast<int>(std::lround(kDesignHeight * scale_));
  rect_ = {(windowW_ - w) / 2, (windowH_ - h) / 2, w, h};
}

Vec2 Viewport::DesignToWindow(Vec2 d) const {
  return {static_cast<float>(rect_.x) + d.x * scale_, static_cast<float>(rect_.y) + d.y * scale_};
}

Vec2 Viewport::WindowToDesign(Vec2 w) const {
  // An empty window has scale 0, so every point maps to 0,0 instead of dividing by it.
  if (scale_ <= 0) return {};
  return {(w.x - static_cast<float>(rect_.x)) / scale_, (w.y - static_cast<float>(rect_.y)) / scale_};
}

bool Viewport::ContainsWindowPoint(Vec2 w) const {
  return w.x >= static_cast<float>(rect_.x) && w.y >= static_cast<float>(rect_.y) &&
         w.x < static_cast<float>(rect_.x + rect_.w) && w.y < static_cast<float>(rect_.y + rect_.h);
}

}  // namespace engine
