// Walks the canvases of a world in draw order: root canvases (not inside
// another canvas) that are active and enabled, by sortingOrder then scene
// order; inside each, objects depth first in hierarchy order, so the last
// element visited at a point is the one drawn on top there. A RectMask on an
// object clips everything below it to its rectangle.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/UiFrame.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class World;

class UiTree {
 public:
  // The graphic, its rectangle, and the rectangle its masks leave visible
  // (nullptr: nothing masks it).
  using Visit = std::function<void(Graphic&, const UiRect&, const UiRect* clip)>;

  // Fills `out` (cleared first) with the active root canvases in drawing order.
  static void Canvases(const World& world, std::vector<Canvas*>& out);
  // Every active, enabled graphic under the world's canvases.
  static void Walk(const World& world, const Visit& visit);
  // The top-most raycast target at a design point, or nullptr.
  static Graphic* TopTarget(const World& world, Vec2 designPoint);

 private:
  static void WalkObject(GameObject& object, const UiFrame& frame, const UiRect* clip, const Visit& visit);
};

}  // namespace engine
