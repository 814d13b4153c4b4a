#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiTree::Canvases(const World& world, std::vector<Canvas*>& out) {
  out.clear();
  // Run every frame over scenes of many pooled objects: the inactive ones
  // are skipped whole, and so is the inside of a canvas (a canvas in a
  // canvas is part of the outer one).
  world.ForEachActiveObject([&](GameObject& go) {
    bool found = false;
    for (const auto& c : go.components()) {
      if (!c->type().isA(Canvas::StaticType())) continue;
      found = true;
      auto* canvas = static_cast<Canvas*>(c.get());
      if (canvas->isActiveAndEnabled()) out.push_back(canvas);
    }
    return !found;
  });
  // A stable insertion sort: a handful of canvases, and no buffer to allocate.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

void UiTree::Walk(const World& world, const Visit& visit) {
  // Reused between frames so that drawing and routing allocate nothing; a walk
  // never starts another walk, so one buffer serves.
  static std::vector<Canvas*> canvases;
  Canvases(world, canvases);
  for (Canvas* canvas : canvases) WalkObject(canvas->gameObject(), UiFrame::Root(), visit);
}

void UiTree::WalkObject(GameObject& object, const UiFrame& frame, const Visit& visit) {
  if (!object.activeInHierarchy()) return;
  UiRect rect = frame.designRect();
  for (const auto& c : object.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) visit(*g, rect);
  for (Transform* child : object.transform().children()) {
    GameObject& go = child->gameObject();
    WalkObject(go, UiFrame::Child(frame, go.GetComponent<RectTransform>(), child->localScale()), visit);
  }
}

Graphic* UiTree::TopTarget(const World& world, Vec2 p) {
  Graphic* top = nullptr;
  Walk(world, [&](Graphic& g, const UiRect& rect) {
    if (g.raycastTarget && rect.Contains(p)) top = &g;
  });
  return top;
}

}  // namespace engine
