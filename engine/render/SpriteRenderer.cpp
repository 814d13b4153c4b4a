#include "engine/render/SpriteRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenQuad.h"

namespace engine {

float SpriteRenderer::sortingZ() const { return transform().position().z; }

void SpriteRenderer::OnEnable() { Show(gameObject().world()); }
void SpriteRenderer::OnDisable() { Hide(); }

void SpriteRenderer::Draw(Renderer& renderer, const CameraView& view) {
  if (sprite.empty() || color.a <= 0) return;
  const Vec2 units = UnitsOf(renderer, sprite);
  if (units.x == 0 || units.y == 0) return;
  const Viewport& vp = renderer.viewport();
  ScreenQuad q = ScreenQuad::Of(transform().localToWorld(), units, pivot, view, vp);
  // Off-screen sprites cost nothing, not even a raster.
  if (q.w < 0.5f || q.h < 0.5f || !q.Touches(vp.rect())) return;
  if (nineSlice > 0) return DrawSliced(renderer, q);
  if (scaleRange.y > 0) PrepareScaleRange(renderer, q, sprite);
  TextureView tex = renderer.Picture(sprite, static_cast<int>(std::lround(q.w)), static_cast<int>(std::lround(q.h)));
  // A sprite of random size is drawn at its raster's size, a step at most
  // larger (4 per cent): a copy rather than a scaled draw, with no raster
  // shrunk for it.
  if (scaleRange.y > 0 && tex) q = q.Resized(static_cast<float>(tex.width), static_cast<float>(tex.height));
  bool mirrorX = (flipX != q.mirrored) != (units.x < 0);
  bool mirrorY = flipY != (units.y < 0);
  if (outline > 0) DrawOutline(renderer, tex, q, mirrorX, mirrorY);
  renderer.Draw(tex, q.x, q.y, q.w, q.h, q.degrees, mirrorX, mirrorY, color);
  if (flash > 0) DrawFlash(renderer, tex, q, mirrorX, mirrorY);
}

// Its `size`, or else the picture's own size at kPixelsPerUnit.
Vec2 SpriteRenderer::UnitsOf(Renderer& renderer, std::string_view picture) const {
  // One non-zero component is enough: a size of 2,0 is taken as it stands, and Draw then shows
  // nothing instead of using the picture's own height.
  if (size.x != 0 || size.y != 0) return size;
  return renderer.PictureSize(picture) / kPixelsPerUnit;
}

// Where `picture` would be drawn now, in `units` and on the screen; false
// when nothing of it is made ahead (none, sliced, or too small to draw).
bool SpriteRenderer::PlaceToPrepare(Renderer& renderer, const CameraView& view, std::string_view picture, Vec2& units,
                                    ScreenQuad& q) const {
  if (picture.empty() || nineSlice > 0) return false;
  units = UnitsOf(renderer, picture);
  if (units.x == 0 || units.y == 0) return false;
  q = ScreenQuad::Of(transform().localToWorld(), units, pivot, view, renderer.viewport());
  return q.w >= 0.5f && q.h >= 0.5f;
}

void SpriteRenderer::PreparePicture(Renderer& renderer, const CameraView& view, std::string_view picture) {
  Vec2 units;
  ScreenQuad q;
  if (PlaceToPrepare(renderer, view, picture, units, q)) renderer.PreparePicture(picture, {q.w, q.h}, 1, 1);
}

void SpriteRenderer::PrepareDraw(Renderer& renderer, const CameraView& view, std::string_view picture, bool bothWays) {
  Vec2 units;
  ScreenQuad q;
  if (!PlaceToPrepare(renderer, view, picture, units, q)) return;
  if (scaleRange.y > 0) return PrepareScaleRange(renderer, q, picture);  // on steps: its tints stay the draw's
  if (q.degrees != 0) return;
  const int w = static_cast<int>(std::lround(q.w)), h = static_cast<int>(std::lround(q.h));
  const bool mirrorX = (flipX != q.mirrored) != (units.x < 0);
  const bool mirrorY = flipY != (units.y < 0);
  renderer.PrepareLook(picture, w, h, mirrorX, mirrorY, color);
  if (bothWays) renderer.PrepareLook(picture, w, h, !mirrorX, mirrorY, color);
}

void SpriteRenderer::PrepareScaleRange(Renderer& renderer, const ScreenQuad& q, std::string_view picture) {
  float scale = std::abs(transform().localScale().x);
  if (scale <= 0) return;
  renderer.PreparePicture(picture, {q.w, q.h}, scaleRange.x / scale, scaleRange.y / scale);
}

// Rasterised in the picture's own shape at the height drawn, its edges
// scaled alike.
void SpriteRenderer::DrawSliced(Renderer& renderer, const ScreenQuad& q) {
  Vec2 natural = renderer.PictureSize(sprite);
  if (natural.x <= 0 || natural.y <= 0) return;
  // A picture 50 pixels high drawn at 100 gives scale 2, so a nineSlice of 12 becomes a border of
  // 24.
  const float scale = q.h / natural.y;
  TextureView tex =
      renderer.Picture(sprite, static_cast<int>(std::lround(natural.x * scale)), static_cast<int>(std::lround(q.h)));
  const int border = static_cast<int>(std::lround(static_cast<float>(nineSlice) * scale));
  renderer.DrawNineSlice(tex, q.x, q.y, q.w, q.h, border, 1, color);
  if (flash > 0) DrawFlash(renderer, tex, q, false, false, border);
}

// The picture once more, added on top: its own shape lit up towards white.
void SpriteRenderer::DrawFlash(Renderer& renderer, const TextureView& tex, const ScreenQuad& q, bool mirrorX,
                               bool mirrorY, int border) {
  SDL_Texture* texture = tex.texture;
  if (!texture) return;
  // The blend mode is kept on the texture itself, so additive mode would leak into its later draws
  // if it were not put back at the end.
  SDL_BlendMode before = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &before);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
  const float a = std::min(flash, 1.0f) * color.a;
  for (int pass = 0; pass < 2; ++pass) {
    if (border > 0) renderer.DrawNineSlice(tex, q.x, q.y, q.w, q.h, border, 1, Color{1, 1, 1, a});
    else renderer.Draw(tex, q.x, q.y, q.w, q.h, q.degrees, mirrorX, mirrorY, Color{1, 1, 1, a});
  }
  SDL_SetTextureBlendMode(texture, before);
}

// Eight darkened copies, shifted by the rim's width in every direction, make
// a rim round any shape; the picture is drawn over them.
void SpriteRenderer::DrawOutline(Renderer& renderer, const TextureView& tex, const ScreenQuad& q, bool mirrorX,
                                 bool mirrorY) {
  const float reach = outline * renderer.viewport().scale();
  const float diagonal = reach * 0.7071f;
  const Vec2 shifts[] = {{reach, 0},
                         {-reach, 0},
                         {0, reach},
                         {0, -reach},
                         {diagonal, diagonal},
                         {-diagonal, diagonal},
                         {diagonal, -diagonal},
                         {-diagonal, -diagonal}};
  const Color rim{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a};
  for (Vec2 d : shifts) renderer.Draw(tex, q.x + d.x, q.y + d.y, q.w, q.h, q.degrees, mirrorX, mirrorY, rim);
}

MOONBROOM_DESCRIBE(SpriteRenderer, Behaviour) {
  type.asset("sprite", &SpriteRenderer::sprite, "picture");
  MOONBROOM_FIELD(size);
  MOONBROOM_FIELD(pivot);
  MOONBROOM_FIELD(color);
  MOONBROOM_FIELD(flipX);
  MOONBROOM_FIELD(flipY);
  MOONBROOM_FIELD(order);
  MOONBROOM_FIELD(flash);
  MOONBROOM_FIELD(outline);
  MOONBROOM_FIELD(outlineColor);
  MOONBROOM_FIELD(scaleRange);
  MOONBROOM_FIELD(nineSlice);
}

}  // namespace engine
