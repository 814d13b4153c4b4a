// Something that wants every finger event that the UI leaves to the world
// (steering, aiming). Subscribe in OnEnable, unsubscribe in OnDisable.
#pragma once

#include "engine/input/FingerEvent.h"

namespace engine {

class FingerListener {
 public:
  virtual ~FingerListener() = default;
  virtual void OnFinger(const FingerEvent& event) = 0;
};

}  // namespace engine
