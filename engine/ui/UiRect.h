// A rectangle of the UI in design pixels: origin at the top left of the
// 1920 x 1280 design space, y down (the same space fingers report in).
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Viewport.h"

namespace engine {

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;

  constexpr bool operator==(const UiRect&) const = default;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  // The same rectangle in window pixels.
  UiRect ToWindow(const Viewport& v) const {
    Vec2 a = v.DesignToWindow({x, y});
    return {a.x, a.y, w * v.scale(), h * v.scale()};
  }
};

}  // namespace engine
