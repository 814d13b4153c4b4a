// The mapping from the 1920 x 1280 design space into the window: the largest
// centred 3:2 rectangle that fits; the bars around it show the backdrop.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

class Viewport {
 public:
  static constexpr float kDesignWidth = 1920;
  static constexpr float kDesignHeight = 1280;
  static constexpr float kPixelsPerUnit = 100;

  Viewport() = default;
  Viewport(int windowWidth, int windowHeight);

  const PixelRect& rect() const { return rect_; }  // in window pixels
  int windowWidth() const { return windowW_; }
  int windowHeight() const { return windowH_; }
  // Window pixels per design pixel.
  float scale() const { return scale_; }
  // Design pixels: origin at the top left of the design space, y down.
  Vec2 DesignToWindow(Vec2 design) const;
  Vec2 WindowToDesign(Vec2 window) const;
  bool ContainsWindowPoint(Vec2 window) const;

 private:
  int windowW_ = 1920, windowH_ = 1280;
  PixelRect rect_{0, 0, 1920, 1280};
  float scale_ = 1;
};

}  // namespace engine
