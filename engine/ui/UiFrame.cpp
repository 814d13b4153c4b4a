/*
 * Computes where a UI object lies by walking its parents up to the outermost canvas and then
 * applying Child from there down. Layout rectangles stay unscaled while scales gather in toCanvas;
 * designRect combines the two and flips y.
 */
#include "engine/ui/UiFrame.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Keeps the point fixed: scale 2 about x = 100 maps x to 2x - 100, so 100 stays and 110 becomes
// 120.
Affine2 ScaleAbout(Vec2 point, Vec3 scale) {
  return {scale.x, 0, 0, scale.y, point.x - scale.x * point.x, point.y - scale.y * point.y};
}

}  // namespace

UiFrame UiFrame::Root() { return {{0, 0}, {Viewport::kDesignWidth, Viewport::kDesignHeight}, {}}; }

UiFrame UiFrame::Child(const UiFrame& parent, const RectTransform* rect, Vec3 localScale) {
  if (!rect)
    return {parent.min, parent.size, parent.toCanvas * ScaleAbout(parent.min + parent.size * 0.5f, localScale)};
  Vec2 anchorLow = parent.min + Mul(rect->anchorMin, parent.size);
  Vec2 anchorHigh = parent.min + Mul(rect->anchorMax, parent.size);
  Vec2 span = anchorHigh - anchorLow;
  Vec2 size = span + rect->sizeDelta;
  // With a parent of 0..1000, anchors 0.25 and 0.75, sizeDelta -100 and pivot 0.5, the span is
  // 500, the size 400, the pivot at 500 and min at 300.
  Vec2 pivotAt = anchorLow + Mul(span, rect->pivot) + rect->anchoredPosition;
  UiFrame f;
  f.min = pivotAt - Mul(size, rect->pivot);
  f.size = size;
  f.toCanvas = parent.toCanvas * ScaleAbout(pivotAt, localScale);
  return f;
}

std::optional<UiFrame> UiFrame::Of(const GameObject& object) {
  // The chain from the outermost canvas down to the object.
  std::vector<const GameObject*> chain;
  const GameObject* canvas = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    // Overwritten on the way up, so the outermost canvas wins.
    if (t->gameObject().GetComponent<Canvas>()) canvas = &t->gameObject();
  }
  if (!canvas) return std::nullopt;
  while (chain.back() != canvas) chain.pop_back();
  // Root stands for the canvas, whose own rect and scale are not applied.
  chain.pop_back();
  UiFrame f = Root();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    f = Child(f, (*it)->GetComponent<RectTransform>(), (*it)->transform().localScale());
  return f;
}

UiRect UiFrame::designRect() const {
  Vec2 a = toCanvas.apply(min);
  Vec2 b = toCanvas.apply(min + size);
  float left = std::min(a.x, b.x), top = std::max(a.y, b.y);
  float w = std::max(0.0f, std::fabs(b.x - a.x)), h = std::max(0.0f, std::fabs(b.y - a.y));
  // fabs would turn a negative layout size into a visible one, so it collapses to zero.
  if (size.x < 0) w = 0;
  if (size.y < 0) h = 0;
  return {left, Viewport::kDesignHeight - top, w, h};
}

}  // namespace engine
