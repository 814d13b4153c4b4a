// The UI's side of finger routing. The input system offers every finger event
// here before the finger listeners get it; the UI subsystem implements it.
#pragma once

#include "engine/input/FingerEvent.h"
#include "engine/input/FingerRoute.h"

namespace engine {

class FingerRouter {
 public:
  virtual ~FingerRouter() = default;
  virtual FingerRoute RouteFinger(const FingerEvent& event) = 0;
  virtual bool IsOverUI(int fingerId) const = 0;
};

}  // namespace engine
