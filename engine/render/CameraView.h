// What a camera sees, as plain numbers: where it stands and how much of the
// world fits in the 1920 x 1280 design space. World y points up, design y down.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Viewport.h"

namespace engine {

struct CameraView {
  Vec2 position{};
  float planeZ = -10;             // anything at or behind this z is not drawn
  float orthographicSize = 6.4f;  // half the view height in world units
  float aspect = 1.5f;

  float unitsHigh() const { return orthographicSize * 2; }
  float unitsWide() const { return orthographicSize * 2 * aspect; }
  // Design pixels per world unit, horizontally and vertically (equal at 3:2).
  float pixelsPerUnitX() const { return Viewport::kDesignWidth / unitsWide(); }
  float pixelsPerUnitY() const { return Viewport::kDesignHeight / unitsHigh(); }
  bool Sees(float z) const { return z > planeZ; }

  Vec2 WorldToDesign(Vec2 world) const {
    return {Viewport::kDesignWidth / 2 + (world.x - position.x) * pixelsPerUnitX(),
            Viewport::kDesignHeight / 2 - (world.y - position.y) * pixelsPerUnitY()};
  }
  Vec2 DesignToWorld(Vec2 design) const {
    return {position.x + (design.x - Viewport::kDesignWidth / 2) / pixelsPerUnitX(),
            position.y - (design.y - Viewport::kDesignHeight / 2) / pixelsPerUnitY()};
  }
};

}  // namespace engine
