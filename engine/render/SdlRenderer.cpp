/*
 * Carries out the engine's drawing calls on an SDL_Renderer, taking pictures and texts from two
 * caches built on that same renderer. A caller asks for a texture at its pixel size and then
 * passes it to a draw call. Tints stay on the texture and the draw colour stays on the renderer
 * after a call, so each draw sets its own first. SyncViewport follows the output size, and a
 * change of scale empties both caches.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds rather than truncates, so 0.5 becomes 128; the clamp keeps the value within a byte.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

// Rounds the two edges, not the size. A rectangle at 10.4 of width 5.3 ends at 15.7 and becomes 10
// to 16, just where a neighbour starting at 15.7 begins; rounding the width to 5 would leave a
// gap.
SDL_FRect Snapped(SDL_FRect r) {
  float x0 = std::round(r.x), y0 = std::round(r.y);
  float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), pictures_(renderer), texts_(renderer) {
  // Lets the alpha of fills and lines take effect; textures carry a blend mode of their own.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SyncViewport();
}

SdlRenderer::~SdlRenderer() {
  // Unregisters only itself, so another renderer made current in the meantime stays.
  if (Renderer::Current() == this) Renderer::SetCurrent(nullptr);
}

void SdlRenderer::SyncViewport() {
  int w = 0, h = 0;
  // When the size cannot be read, the last viewport stays in use.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  if (w != viewport_.windowWidth() || h != viewport_.windowHeight()) SetViewport(Viewport(w, h));
}

void SdlRenderer::SetViewport(const Viewport& viewport) {
  // Rasters of the old scale are no use at the new one: drop them now rather
  // than waiting for them to age out.
  if (viewport.scale() != viewport_.scale()) {
    pictures_.Clear();
    texts_.Clear();
  }
  // Assigned last, because the test above needs the old scale.
  viewport_ = viewport;
}

void SdlRenderer::BeginFrame() { pictures_.BeginFrame(); }

TextureView SdlRenderer::Picture(std::string_view name, int w, int h) { return pictures_.Get(name, w, h); }

Vec2 SdlRenderer::PictureSize(std::string_view name) { return pictures_.NaturalSize(name); }

TextureView SdlRenderer::Text(std::string_view text, const TextStyle& style, int wrapWidthPixels) {
  return texts_.Get(text, style, wrapWidthPixels, viewport_.scale());
}

// Cached textures are shared between draws, so even a white tint must be set to undo the one
// before.
void SdlRenderer::Tint(SDL_Texture* texture, Color tint) {
  SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(texture, Byte(tint.a));
}

void SdlRenderer::Draw(const TextureView& tex, float x, float y, float w, float h, float degrees, bool flipX,
                       bool flipY, Color tint) {
  if (!tex || w <= 0 || h <= 0 || tint.a <= 0) return;
  Tint(tex.texture, tint);
  SDL_FRect dst{x, y, w, h};
  // Unturned pictures snap to whole pixels: a raster made at the drawn size
  // then maps texel to pixel (crisp), and edges that meet leave no seam.
  if (degrees == 0) dst = Snapped(dst);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // The plain copy serves the common case; the other call turns about the centre of dst, which is
  // what its null centre means.
  if (degrees == 0 && flip == 0) SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
  else SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::Piece(const TextureView& tex, SDL_Rect src, SDL_FRect dst) {
  // Slices can be empty, such as the middle column when two corners fill the whole width.
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
}

void SdlRenderer::DrawNineSlice(const TextureView& tex, float x, float y, float w, float h, int border,
                                float borderScale, Color tint) {
  if (!tex || w <= 0 || h <= 0 || tint.a <= 0) return;
  // At most half the shorter side, so opposite borders cannot overlap: a 20x64 texture with border
  // 12 gets 10.
  int b = std::clamp(border, 0, std::min(tex.width, tex.height) / 2);
  if (b == 0) return Draw(tex, x, y, w, h, 0, false, false, tint);
  Tint(tex.texture, tint);
  // Corners keep their size unless the target is too small for two of them.
  float db = std::min({b * borderScale, w / 2, h / 2});
  // Cut positions in the texture, matched one to one by those in the window. A 64 wide texture
  // with b 16 is cut at 0, 16, 48, 64; drawn at x 100, 200 wide with db 16, these land on 100,
  // 116, 284, 300, so only the middle stretches.
  const int sx[4] = {0, b, tex.width - b, tex.width};
  const int sy[4] = {0, b, tex.height - b, tex.height};
  // Whole-pixel edges, so neighbouring pieces meet without a gap or an overlap.
  const float dx[4] = {std::round(x), std::round(x + db), std::round(x + w - db), std::round(x + w)};
  const float dy[4] = {std::round(y), std::round(y + db), std::round(y + h - db), std::round(y + h)};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      Piece(tex, {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
            {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
}

void SdlRenderer::SetDrawColor(Color c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

void SdlRenderer::FillRect(float x, float y, float w, float h, Color color) {
  if (w <= 0 || h <= 0 || color.a <= 0) return;
  SetDrawColor(color);
  SDL_FRect r{x, y, w, h};
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::OutlineRect(float x, float y, float w, float h, Color color) {
  if (w <= 0 || h <= 0 || color.a <= 0) return;
  SetDrawColor(color);
  SDL_FRect r{x, y, w, h};
  SDL_RenderDrawRectF(renderer_, &r);
}

void SdlRenderer::Line(Vec2 a, Vec2 b, Color color) {
  if (color.a <= 0) return;
  SetDrawColor(color);
  SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
}

void SdlRenderer::Clip(const PixelRect* rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::Clear(Color color) {
  SetDrawColor(color);
  // SDL ignores the clip rectangle here, so the whole window is filled.
  SDL_RenderClear(renderer_);
}

}  // namespace engine
