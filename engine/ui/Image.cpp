/*
 * Draws an image in one of three ways: a filled rectangle, a nine-slice, or a whole picture.
 * Layout stays in design pixels until ToWindow maps it, and textures are requested at their size
 * on screen.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Rounds to whole pixels but never below 1, so 0.3 still asks for a texture of 1 pixel.
int Pixels(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

}  // namespace

void Image::Draw(Renderer& r, const UiRect& rect) {
  const Viewport& v = r.viewport();
  Color c = drawColor();
  const std::string& picture = shownSprite();
  if (picture.empty()) {
    UiRect w = rect.ToWindow(v);
    r.FillRect(w.x, w.y, w.w, w.h, c);
    return;
  }
  if (nineSlice > 0) {
    // The picture at its own size on screen, so its borders keep their look.
    Vec2 natural = r.PictureSize(picture);
    TextureView tex = r.Picture(picture, Pixels(natural.x * v.scale()), Pixels(natural.y * v.scale()));
    UiRect w = rect.ToWindow(v);
    // The border is scaled like the picture: 20 design pixels at scale 0.5 are 10 on screen.
    if (tex) r.DrawNineSlice(tex, w.x, w.y, w.w, w.h, Pixels(static_cast<float>(nineSlice) * v.scale()), 1, c);
    return;
  }
  UiRect w = (preserveAspect ? Fitted(r, rect) : rect).ToWindow(v);
  // Pixels would round such a sliver up to 1, so it is dropped first.
  if (w.w < 0.5f || w.h < 0.5f) return;
  if (TextureView tex = r.Picture(picture, Pixels(w.w), Pixels(w.h)))
    r.Draw(tex, w.x, w.y, w.w, w.h, 0, false, false, c);
}

UiRect Image::Fitted(Renderer& r, const UiRect& rect) const {
  Vec2 natural = r.PictureSize(shownSprite());
  // Keeps the divisions below away from zero.
  if (natural.x <= 0 || natural.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
  // The tighter side decides: a 200 x 100 picture in a 100 x 100 rectangle gets 0.5, so it is 100
  // x 50 with 25 free above and below.
  float s = std::min(rect.w / natural.x, rect.h / natural.y);
  Vec2 size = natural * s;
  return {rect.x + (rect.w - size.x) / 2, rect.y + (rect.h - size.y) / 2, size.x, size.y};
}

MOONBROOM_DESCRIBE(Image, Graphic) {
  type.asset("sprite", &Image::sprite, "picture");
  MOONBROOM_FIELD(nineSlice);
  MOONBROOM_FIELD(preserveAspect);
}

}  // namespace engine
