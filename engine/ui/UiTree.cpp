#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A canvas in a canvas is part of the outer one, switched on or not.
bool InsideACanvas(const GameObject& go) {
  for (const Transform* p = go.transform().parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

void UiTree::Canvases(const World& world, std::vector<Canvas*>& out) {
  out.clear();
  // Run every frame over scenes of thousands of objects (a sky full of
  // shots): the world's index has the few canvases, in scene order.
  static std::vector<Component*> found;
  world.FindObjectsOfType(Canvas::StaticType(), found);
  for (Component* c : found) {
    auto* canvas = static_cast<Canvas*>(c);
    if (canvas->isActiveAndEnabled() && !InsideACanvas(canvas->gameObject())) out.push_back(canvas);
  }
  // A stable insertion sort: a handful of canvases, and no buffer to allocate.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

void UiTree::Walk(const World& world, const Visit& visit) {
  // Reused between frames so that drawing and routing allocate nothing; a walk
  // never starts another walk, so one buffer serves.
  static std::vector<Canvas*> canvases;
  Canvases(world, canvases);
  for (Canvas* canvas : canvases) WalkObject(canvas->gameObject(), UiFrame::Root(), nullptr, visit);
}

namespace {

UiRect Intersect(const UiRect& a, const UiRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void UiTree::WalkObject(GameObject& object, const UiFrame& frame, const UiRect* clip, const Visit& visit) {
  if (!object.activeInHierarchy()) return;
  UiRect rect = frame.designRect();
  for (const auto& c : object.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) visit(*g, rect, clip);
  // The object's own graphics are its window's frame; what is below it is masked.
  UiRect masked;
  if (auto* mask = object.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
    const float pad = std::min({mask->padding, rect.w / 2, rect.h / 2});
    const UiRect inside{rect.x + pad, rect.y + pad, rect.w - 2 * pad, rect.h - 2 * pad};
    masked = clip ? Intersect(*clip, inside) : inside;
    clip = &masked;
  }
  for (Transform* child : object.transform().children()) {
    GameObject& go = child->gameObject();
    WalkObject(go, UiFrame::Child(frame, go.GetComponent<RectTransform>(), child->localScale()), clip, visit);
  }
}

Graphic* UiTree::TopTarget(const World& world, Vec2 p) {
  Graphic* top = nullptr;
  Walk(world, [&](Graphic& g, const UiRect& rect, const UiRect* clip) {
    if (g.raycastTarget && rect.Contains(p) && (!clip || clip->Contains(p))) top = &g;
  });
  return top;
}

}  // namespace engine
