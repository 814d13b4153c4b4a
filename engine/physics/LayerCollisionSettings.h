// A scene's own rules for the layer matrix: pairs of layers whose colliders
// never meet there (shots of one side overlapping each other, say), applied
// when the scene starts. It saves the physics and the callbacks the work of
// contacts that no component cares about.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LayerCollisionSettings : public Behaviour {
  MOONBROOM_COMPONENT(LayerCollisionSettings)
 public:
  std::vector<Vec2> ignoredPairs;  // [layerA, layerB] each
  void Awake() override;
};

}  // namespace engine
