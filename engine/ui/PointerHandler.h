// A UI component that reacts to fingers (buttons, sliders). A finger that
// hits a raycast target goes to the nearest handler on that object or above
// it; a handler that is not interactable still takes the finger, so nothing
// below it reacts.
#pragma once

#include "engine/input/FingerEvent.h"

namespace engine {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // False while the element is switched off for the player (not interactable):
  // it still takes the finger but does not react.
  virtual bool acceptsFingers() const { return true; }
  virtual void OnPointerDown(const FingerEvent& /*event*/) {}
  virtual void OnPointerDrag(const FingerEvent& /*event*/) {}
  // `over`: the finger came up over this same handler.
  virtual void OnPointerUp(const FingerEvent& /*event*/, bool /*over*/) {}
  // Down and up on this handler.
  virtual void OnPointerClick(const FingerEvent& /*event*/) {}
};

}  // namespace engine
