// Draws the canvases after the world and routes fingers to them. Each finger
// event is offered to the modal overlays first (last added first); then,
// unless one of them blocks input, it goes to the top-most raycast target
// under the finger and from there to the nearest pointer handler (a button,
// a slider). A handler that got a finger's down gets its drags and its up,
// and a click when the up lands on it again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/input/FingerRouter.h"

namespace engine {

class Component;
class GameObject;
class Graphic;
class ModalOverlay;
class PointerHandler;
class Renderer;
class World;

class UiSystem final : public Subsystem, public FingerRouter {
 public:
  // The finger the driver's press uses, apart from the mouse and real touches.
  static constexpr int kPressFinger = 99;

  explicit UiSystem(World& world) : world_(world) {}
  // The world's UI system (and its input system), added and hooked into the
  // render system on first use.
  static UiSystem& Of(World& world);

  FingerRoute RouteFinger(const FingerEvent& event) override;
  bool IsOverUI(int fingerId) const override;

  void Draw(Renderer& renderer);

  void AddModalOverlay(ModalOverlay* overlay);
  void RemoveModalOverlay(ModalOverlay* overlay);
  bool InputBlocked() const;

  // The driver's press: a finger down and up at the centre of `target`,
  // routed like a real tap. "ok", or "error not-hit" when something else is
  // on top there, or the element is inactive or a button that is not interactable.
  std::string Press(GameObject& target);

  // The handler that a finger at this point would reach (nullptr: none).
  Component* HandlerAt(Vec2 designPoint) const;

 private:
  struct FingerState {
    Ref<Component> pressed;  // the handler that got the down
    bool overUI = false;
  };
  static Component* HandlerOf(Graphic* hit);
  static PointerHandler* AsHandler(Component* c);
  bool OfferToOverlays(const FingerEvent& event);
  void CancelPress(FingerState& state, const FingerEvent& event);
  void Down(FingerState& state, const FingerEvent& event, Component* handler);
  void Up(FingerState& state, const FingerEvent& event, Component* handler);
  static bool Takes(const Component& handler);

  World& world_;
  std::map<int, FingerState> fingers_;
  std::vector<ModalOverlay*> overlays_;
  FingerRoute lastRoute_ = FingerRoute::World;
};

}  // namespace engine
