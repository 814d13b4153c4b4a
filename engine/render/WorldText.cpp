/*
 * Asks the Renderer for the text's raster and draws it at its own pixel size around the object's
 * position; the object's rotation and scale play no part.
 */
#include "engine/render/WorldText.h"

#include "engine/core/Describe.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"

namespace engine {

float WorldText::sortingZ() const { return transform().position().z; }

void WorldText::OnEnable() { Show(gameObject().world()); }
void WorldText::OnDisable() { Hide(); }

void WorldText::Draw(Renderer& renderer, const CameraView& view) {
  if (text.empty() || color.a <= 0 || fontSize <= 0) return;
  TextStyle style;
  style.font = font;
  style.size = fontSize;
  style.color = {color.r, color.g, color.b, 1};  // the alpha goes in the tint
  style.outline = outline;
  TextureView tex = renderer.Text(text, style);
  if (!tex) return;
  const Viewport& vp = renderer.viewport();
  Vec2 centre = vp.DesignToWindow(view.WorldToDesign(transform().position().xy()));
  auto w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
  // The tint is white because the raster already carries the colour. Draw takes the top left
  // corner, so a 200 x 40 text centred at 500,300 starts at 400,280.
  renderer.Draw(tex, centre.x - w / 2, centre.y - h / 2, w, h, 0, false, false, Color{1, 1, 1, color.a});
}

MOONBROOM_DESCRIBE(WorldText, Behaviour) {
  MOONBROOM_FIELD(text);
  type.asset("font", &WorldText::font, "font");
  MOONBROOM_FIELD(fontSize);
  MOONBROOM_FIELD(color);
  MOONBROOM_FIELD(outline);
  MOONBROOM_FIELD(order);
}

}  // namespace engine
