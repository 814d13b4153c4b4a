// A text drawn in the world at its object's position (centred on it), for
// labels that belong to the scene rather than the interface: a coin count
// floating up from a kill. Its colour's alpha fades it without a new raster.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class WorldText : public Behaviour, public Drawable {
  MOONBROOM_COMPONENT(WorldText)
 public:
  std::string text;
  std::string font = "Comfortaa-Bold";
  int fontSize = 48;  // design pixels
  Color color{};
  bool outline = false;
  int order = 0;

  int sortingOrder() const override { return order; }
  float sortingZ() const override;
  void Draw(Renderer& renderer, const CameraView& view) override;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
