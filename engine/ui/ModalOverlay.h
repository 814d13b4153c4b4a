// Something drawn over the whole UI that can take fingers before it: an ad
// banner, an interstitial card, a rewarded video. Overlays draw after every
// canvas in the order they were added; fingers are offered to the last added
// first. While one BlocksInput(), no finger reaches the canvases, the finger
// listeners or the steering, and every finger reads as over the UI.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/FingerPhase.h"

namespace engine {

class Renderer;

class ModalOverlay {
 public:
  virtual ~ModalOverlay() = default;
  virtual bool BlocksInput() const = 0;
  // `designPosition` in design pixels; true: the overlay used the finger.
  virtual bool HandleFinger(FingerPhase phase, int fingerId, Vec2 designPosition) = 0;
  virtual void Draw(Renderer& renderer) = 0;
};

}  // namespace engine
