#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool InsideAnotherCanvas(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

std::vector<Canvas*> UiTree::Canvases(const World& world) {
  std::vector<Canvas*> canvases;
  for (Component* c : world.FindObjectsOfType(Canvas::StaticType())) {
    auto* canvas = static_cast<Canvas*>(c);
    if (canvas->isActiveAndEnabled() && !InsideAnotherCanvas(*canvas)) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

void UiTree::Walk(const World& world, const Visit& visit) {
  for (Canvas* canvas : Canvases(world)) WalkObject(canvas->gameObject(), UiFrame::Root(), visit);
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
