/*
 * Draws the canvases' graphics and then the modal overlays, and turns finger events into pointer
 * calls on components. RouteFinger offers an event to the overlays, then finds the top-most target
 * and, through HandlerOf, its handler. fingers_ remembers for each finger id the handler that took
 * the down, so drags and the up go to it wherever the finger has moved. overlays_ holds plain
 * pointers it does not own: an overlay must be removed before it is destroyed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ModalOverlay.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// Rounds the edges, not the size, so rectangles that share an edge still meet: x 0.4 with width
// 1.2 covers pixels 0 to 2, where rounding the width would give 1.
PixelRect ToPixels(const UiRect& w) {
  int x0 = static_cast<int>(std::lround(w.x)), y0 = static_cast<int>(std::lround(w.y));
  int x1 = static_cast<int>(std::lround(w.x + w.w)), y1 = static_cast<int>(std::lround(w.y + w.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

UiSystem& UiSystem::Of(World& world) {
  // Returning early also keeps the overlay pass from being added a second time, which would draw
  // the UI twice.
  if (auto* existing = world.GetSubsystem<UiSystem>()) return *existing;
  InputSystem::Of(world);
  UiSystem& ui = world.AddSubsystem<UiSystem>(world);
  // The UI draws after the world, in the same frame and in every shot.
  RenderSystem::Of(world).AddOverlayPass([&ui](Renderer& r) { ui.Draw(r); });
  return ui;
}

PointerHandler* UiSystem::AsHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }

// Stricter than HandlerOf, which also returns a handler that is not interactable; that one is
// found but gets no down, drag or click.
bool UiSystem::Takes(const Component& handler) {
  auto* h = dynamic_cast<const PointerHandler*>(&handler);
  return h && handler.isActiveAndEnabled() && h->acceptsFingers();
}

// The nearest enabled handler on the hit object or above it, up to its canvas.
Component* UiSystem::HandlerOf(Graphic* hit) {
  if (!hit) return nullptr;
  for (const Transform* t = &hit->transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components())
      if (AsHandler(c.get()) && c->isActiveAndEnabled()) return c.get();
    // Checked after the canvas object's own components, so a handler on the canvas itself can
    // still be found.
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

Component* UiSystem::HandlerAt(Vec2 p) const { return HandlerOf(UiTree::TopTarget(world_, p)); }

bool UiSystem::OfferToOverlays(const FingerEvent& e) {
  // An overlay may add or remove overlays while it handles the finger. The copy keeps the loop
  // valid, and the check against the live list skips one that has just been removed.
  std::vector<ModalOverlay*> now = overlays_;
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (std::find(overlays_.begin(), overlays_.end(), *it) == overlays_.end()) continue;
    if ((*it)->HandleFinger(e.phase, e.id, e.position)) return true;
  }
  return false;
}

FingerRoute UiSystem::RouteFinger(const FingerEvent& e) {
  FingerState& s = fingers_[e.id];
  if (e.phase == FingerPhase::Began) CancelPress(s, e);  // a down we never saw come up
  if (OfferToOverlays(e) || InputBlocked()) {
    // A button held when an overlay takes over gets its up with `over` false, so it is released
    // without a click.
    CancelPress(s, e);
    s.overUI = true;
    return lastRoute_ = FingerRoute::Consumed;
  }
  Graphic* hit = UiTree::TopTarget(world_, e.position);
  // A raycast target without a handler still counts as UI.
  s.overUI = hit != nullptr;
  Component* handler = HandlerOf(hit);
  switch (e.phase) {
    case FingerPhase::Began: Down(s, e, handler); break;
    case FingerPhase::Moved:
      // The drag goes to the pressed handler even after the finger has left it, but not while it
      // is switched off.
      if (Component* p = s.pressed.get(); p && Takes(*p)) AsHandler(p)->OnPointerDrag(e);
      break;
    case FingerPhase::Ended: Up(s, e, handler); break;
  }
  return lastRoute_ = s.overUI ? FingerRoute::OverUI : FingerRoute::World;
}

void UiSystem::Down(FingerState& s, const FingerEvent& e, Component* handler) {
  // Nothing is stored for a handler that refuses the down, so its up brings no call either.
  if (!handler || !Takes(*handler)) return;
  s.pressed = handler;
  AsHandler(handler)->OnPointerDown(e);
}

void UiSystem::Up(FingerState& s, const FingerEvent& e, Component* handler) {
  Component* p = s.pressed.get();
  // Cleared before the handler is called, so the press is already over for whatever that call sets
  // off.
  s.pressed.reset();
  if (!p || !AsHandler(p)) return;
  bool over = handler == p;
  AsHandler(p)->OnPointerUp(e, over);
  // It may have been switched off since the down: then there is no click.
  if (over && Takes(*p)) AsHandler(p)->OnPointerClick(e);
}

void UiSystem::CancelPress(FingerState& s, const FingerEvent& e) {
  Component* p = s.pressed.get();
  s.pressed.reset();
  if (p && AsHandler(p)) AsHandler(p)->OnPointerUp(e, false);
}

bool UiSystem::IsOverUI(int fingerId) const {
  if (InputBlocked()) return true;
  auto it = fingers_.find(fingerId);
  return it != fingers_.end() && it->second.overUI;
}

void UiSystem::Draw(Renderer& r) {
  // The UI draws inside the viewport; a masked graphic inside its mask too.
  // One pointer captured, so the walk's callback needs no allocation.
  struct Pass {
    Renderer& r;
    PixelRect whole;
    std::optional<UiRect> clipped;
  } pass{r, r.viewport().rect(), std::nullopt};
  UiTree::Walk(world_, [p = &pass](Graphic& g, const UiRect& rect, const UiRect* clip) {
    // Clips only when the mask differs from the previous graphic's, so neighbours under one mask
    // share a single Clip call.
    if (clip ? p->clipped != *clip : p->clipped.has_value()) {
      p->clipped = clip ? std::optional<UiRect>(*clip) : std::nullopt;
      PixelRect px = clip ? ToPixels(clip->ToWindow(p->r.viewport())) : p->whole;
      p->r.Clip(&px);
    }
    g.Draw(p->r, rect);
  });
  // Without this the overlays would be cut to the last graphic's mask.
  if (pass.clipped) r.Clip(&pass.whole);
  std::vector<ModalOverlay*> now = overlays_;
  for (ModalOverlay* o : now)
    if (std::find(overlays_.begin(), overlays_.end(), o) != overlays_.end()) o->Draw(r);
}

void UiSystem::AddModalOverlay(ModalOverlay* overlay) {
  // Adding an overlay again keeps its old place in the order.
  if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
    overlays_.push_back(overlay);
}

void UiSystem::RemoveModalOverlay(ModalOverlay* overlay) { std::erase(overlays_, overlay); }

bool UiSystem::InputBlocked() const {
  return std::any_of(overlays_.begin(), overlays_.end(), [](const ModalOverlay* o) { return o->BlocksInput(); });
}

// The element is hit when the top-most target at its centre is the element
// itself or inside it, or leads to the same handler (a button's label).
std::string UiSystem::Press(GameObject& target) {
  const std::string miss = "error not-hit";
  if (!target.activeInHierarchy()) return miss;
  std::optional<UiFrame> frame = UiFrame::Of(target);
  if (!frame) return miss;
  Vec2 p = frame->designRect().center();
  if (InputBlocked()) return miss;
  Graphic* hit = UiTree::TopTarget(world_, p);
  if (!hit) return miss;
  bool inside = hit->transform().IsChildOf(target.transform()) || &hit->gameObject() == &target;
  Component* handler = HandlerOf(hit);
  Component* own = nullptr;
  for (const auto& c : target.components())
    if (AsHandler(c.get())) own = c.get();
  // Pressing a button whose label lies on top passes both ways: the label is inside it and leads
  // to the same handler.
  if (!inside && !(own && handler == own)) return miss;
  // A target without any handler may still be pressed; only a handler that refuses fingers is a
  // miss.
  if (handler && !Takes(*handler)) return miss;
  InputSystem& input = InputSystem::Of(world_);
  input.RouteFingerNow({kPressFinger, FingerPhase::Began, p, false});
  // Read between the two events, because routing the up overwrites lastRoute_. The up is sent even
  // if the down was consumed, so the press finger is not left down.
  bool taken = lastRoute_ == FingerRoute::OverUI;
  input.RouteFingerNow({kPressFinger, FingerPhase::Ended, p, false});
  return taken ? "ok" : miss;
}

}  // namespace engine
