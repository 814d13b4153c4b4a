#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Workers.h"
#include "engine/render/PixelRuns.h"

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

bool WithinAPixel(float w, float h, const TextureView& t) {
  return std::abs(w - static_cast<float>(t.width)) <= 1 && std::abs(h - static_cast<float>(t.height)) <= 1;
}

constexpr Color kWhite{1, 1, 1, 1};

// `t` at its own size on whole pixels, centred on (cx, cy).
SDL_FRect AtOwnSize(const TextureView& t, float cx, float cy) {
  const auto w = static_cast<float>(t.width), h = static_cast<float>(t.height);
  return {std::round(cx - w / 2), std::round(cy - h / 2), w, h};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), blits_(Workers::Shared()), pictures_(renderer), texts_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SyncViewport();
}

SdlRenderer::~SdlRenderer() {
  RunBlits();  // while their rasters are still here
  if (Renderer::Current() == this) Renderer::SetCurrent(nullptr);
}

void SdlRenderer::SyncViewport() {
  int w = 0, h = 0;
  // When the size cannot be read, the last viewport stays in use.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  if (w != viewport_.windowWidth() || h != viewport_.windowHeight()) SetViewport(Viewport(w, h));
}

void SdlRenderer::SetViewport(const Viewport& viewport) {
  RunBlits();  // before their rasters may go
  // Rasters of the old scale are no use at the new one: drop them now rather
  // than waiting for them to age out.
  if (viewport.scale() != viewport_.scale()) {
    pictures_.Clear();
    texts_.Clear();
  }
  viewport_ = viewport;
}

void SdlRenderer::BeginFrame() {
  RunBlits();  // a frame drawn without EndFrame
  pictures_.BeginFrame();
  blitTarget_ = nullptr;
  if (!pictures_.bakesLooks() || SDL_GetRenderTarget(renderer_)) return;
  float sx = 0, sy = 0;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Rect shown{};
  SDL_RenderGetViewport(renderer_, &shown);
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (!window || sx != 1 || sy != 1 || shown.x != 0 || shown.y != 0 || shown.w != viewport_.windowWidth() ||
      shown.h != viewport_.windowHeight())
    return;
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (target && !SDL_MUSTLOCK(target) && PixelRuns::Fits(target->format->format)) blitTarget_ = target;
}

void SdlRenderer::EndFrame() { RunBlits(); }

TextureView SdlRenderer::Picture(std::string_view name, int w, int h) { return pictures_.Get(name, w, h); }

void SdlRenderer::PrepareLook(std::string_view name, int w, int h, bool flipX, bool flipY, Color tint) {
  if (TextureView tex = pictures_.Get(name, w, h)) Looked(tex, 0, flipX, flipY, tint, false, true);
}

Vec2 SdlRenderer::PictureSize(std::string_view name) { return pictures_.NaturalSize(name); }

TextureView SdlRenderer::Text(std::string_view text, const TextStyle& style, int wrapWidthPixels) {
  return texts_.Get(text, style, wrapWidthPixels, viewport_.scale());
}

void SdlRenderer::Tint(const TextureView& tex, Color tint) {
  const Uint8 alpha = Byte(tint.a);
  SDL_SetTextureColorMod(tex.texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(tex.texture, alpha);
  // An opaque raster is copied unless the draw fades it (or adds it: a flash).
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (tex.opaque && SDL_GetTextureBlendMode(tex.texture, &mode) == 0 && mode != SDL_BLENDMODE_ADD)
    SDL_SetTextureBlendMode(tex.texture, alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

// The raster to copy for `tex` drawn like this, with the tint still to
// apply; empty when there is none yet. `stretched`: drawn scaled, from a
// twin, so that the raster's own copies stay unscaled. A draw that adds the
// picture (a hit flash) uses an added twin. Scaled and added draws keep
// SDL's tint (a flash fades): their twins have the picture's geometry only.
SdlRenderer::LookedRaster SdlRenderer::Looked(const TextureView& tex, float degrees, bool flipX, bool flipY, Color tint,
                                              bool stretched, bool now) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (SDL_GetTextureBlendMode(tex.texture, &mode) != 0) return {};
  const bool added = mode == SDL_BLENDMODE_ADD;
  const bool keepsTint = added || stretched;
  RasterLook look(flipX, flipY, degrees, keepsTint ? kWhite : tint);
  if (stretched) look = look.Stretched();
  if (added) look = look.Added();
  const PictureCache::BakedRaster baked = now ? pictures_.BakeNow(tex, look) : pictures_.Baked(tex, look);
  return {baked.view, baked.tintBaked && !keepsTint ? kWhite : tint};
}

void SdlRenderer::Copy(const LookedRaster& raster, const SDL_FRect& dst) {
  if (Blit(raster.view, raster.tint, dst)) return;
  Tint(raster.view, raster.tint);
  CopyWhole(raster.view, dst);
}

// A plain copy of a raster kept in runs, put straight into the window's
// surface: the transparent pixels are skipped, the opaque ones copied, only
// the edges blended, with SDL's own sum, so the picture is the same. It
// waits in the batch, after what SDL drew before it, until SDL draws again.
bool SdlRenderer::Blit(const TextureView& tex, Color tint, const SDL_FRect& dst) {
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (!tex.runs || !blitTarget_ || tint != kWhite || dst.w != static_cast<float>(tex.width) ||
      dst.h != static_cast<float>(tex.height) || SDL_GetTextureBlendMode(tex.texture, &mode) != 0 ||
      mode != SDL_BLENDMODE_BLEND)  // a flash adds
    return false;
  const SDL_Rect whole{0, 0, blitTarget_->w, blitTarget_->h};
  SDL_Rect clip = whole;
  if (clipped_ && !SDL_IntersectRect(&clip_, &whole, &clip)) return true;  // nothing of it shows
  if (blits_.empty()) SDL_RenderFlush(renderer_);                          // what SDL queued before lands first
  blits_.Add(blitTarget_, *tex.runs, static_cast<int>(dst.x), static_cast<int>(dst.y), clip);
  return true;
}

// The copies waiting in the batch go into the window's surface before SDL
// draws anything more.
void SdlRenderer::RunBlits() { blits_.Run(); }

// SDL's software renderer scales a draw that crosses the window's edge into
// a surface of its own, made anew each time (and blends its half-transparent
// pixels twice): a scaled draw on whole pixels is cut at the edge first, and
// its source alike.
void SdlRenderer::CopyWhole(const TextureView& tex, const SDL_FRect& dst) {
  const auto texW = static_cast<float>(tex.width), texH = static_cast<float>(tex.height);
  const auto right = static_cast<float>(viewport_.windowWidth()), bottom = static_cast<float>(viewport_.windowHeight());
  const bool scaled = dst.w != texW || dst.h != texH;
  const bool across = dst.x < 0 || dst.y < 0 || dst.x + dst.w > right || dst.y + dst.h > bottom;
  RunBlits();
  if (!scaled || !across || !pictures_.bakesLooks()) {
    SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
    return;
  }
  const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
  const float x1 = std::min(dst.x + dst.w, right), y1 = std::min(dst.y + dst.h, bottom);
  if (x1 <= x0 || y1 <= y0) return;
  const float sx = texW / dst.w, sy = texH / dst.h;
  auto texel = [](float v) { return static_cast<int>(std::lround(v)); };
  SDL_Rect src{texel((x0 - dst.x) * sx), texel((y0 - dst.y) * sy), 0, 0};
  src.w = std::max(1, texel((x1 - dst.x) * sx) - src.x);
  src.h = std::max(1, texel((y1 - dst.y) * sy) - src.y);
  const SDL_FRect cut{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderCopyF(renderer_, tex.texture, &src, &cut);
}

void SdlRenderer::Draw(const TextureView& tex, float x, float y, float w, float h, float degrees, bool flipX,
                       bool flipY, Color tint) {
  if (!tex || w <= 0 || h <= 0 || tint.a <= 0) return;
  SDL_FRect dst{x, y, w, h};
  // Unturned pictures snap to whole pixels: a raster made at the drawn size
  // then maps texel to pixel (crisp), and edges that meet leave no seam.
  if (degrees == 0) dst = Snapped(dst);
  // A raster within a pixel of the size drawn (its side rounded the other
  // way) is drawn at its own size, centred where it was to be: a copy, not
  // SDL's scaled path, which costs several times as much a pixel.
  const bool ownSize = WithinAPixel(dst.w, dst.h, tex);
  if (ownSize || degrees == 0) {
    const float cx = x + w / 2, cy = y + h / 2;
    if (LookedRaster looked = Looked(tex, degrees, flipX, flipY, tint, !ownSize))
      return Copy(looked, ownSize ? AtOwnSize(looked.view, cx, cy) : dst);
    if (ownSize && degrees == 0) dst = AtOwnSize(tex, cx, cy);
  }
  Tint(tex, tint);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (degrees == 0 && flip == 0 && Blit(tex, tint, dst)) return;
  if (degrees == 0 && flip == 0) return CopyWhole(tex, dst);
  RunBlits();
  SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// A scaled piece comes from the raster's stretched twin, when it has one.
void SdlRenderer::Piece(const TextureView& tex, const TextureView& stretched, SDL_Rect src, SDL_FRect dst) {
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  RunBlits();
  const bool scaled = static_cast<float>(src.w) != dst.w || static_cast<float>(src.h) != dst.h;
  SDL_RenderCopyF(renderer_, scaled && stretched ? stretched.texture : tex.texture, &src, &dst);
}

void SdlRenderer::DrawNineSlice(const TextureView& tex, float x, float y, float w, float h, int border,
                                float borderScale, Color tint) {
  if (!tex || w <= 0 || h <= 0 || tint.a <= 0) return;
  int b = std::clamp(border, 0, std::min(tex.width, tex.height) / 2);
  if (b == 0) return Draw(tex, x, y, w, h, 0, false, false, tint);
  Tint(tex, tint);
  const LookedRaster stretched = Looked(tex, 0, false, false, tint, true);
  if (stretched) Tint(stretched.view, stretched.tint);
  // Corners keep their size unless the target is too small for two of them.
  float db = std::min({b * borderScale, w / 2, h / 2});
  const int sx[4] = {0, b, tex.width - b, tex.width};
  const int sy[4] = {0, b, tex.height - b, tex.height};
  // Whole-pixel edges, so neighbouring pieces meet without a gap or an overlap.
  const float dx[4] = {std::round(x), std::round(x + db), std::round(x + w - db), std::round(x + w)};
  const float dy[4] = {std::round(y), std::round(y + db), std::round(y + h - db), std::round(y + h)};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      Piece(tex, stretched.view, {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
            {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
}

void SdlRenderer::SetDrawColor(Color c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

void SdlRenderer::FillRect(float x, float y, float w, float h, Color color) {
  if (w <= 0 || h <= 0 || color.a <= 0) return;
  RunBlits();
  SetDrawColor(color);
  SDL_FRect r{x, y, w, h};
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::OutlineRect(float x, float y, float w, float h, Color color) {
  if (w <= 0 || h <= 0 || color.a <= 0) return;
  RunBlits();
  SetDrawColor(color);
  SDL_FRect r{x, y, w, h};
  SDL_RenderDrawRectF(renderer_, &r);
}

void SdlRenderer::Line(Vec2 a, Vec2 b, Color color) {
  if (color.a <= 0) return;
  RunBlits();
  SetDrawColor(color);
  SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
}

void SdlRenderer::Clip(const PixelRect* rect) {
  clipped_ = rect != nullptr;
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  clip_ = {rect->x, rect->y, rect->w, rect->h};
  SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlRenderer::Clear(Color color) {
  RunBlits();
  SetDrawColor(color);
  SDL_RenderClear(renderer_);
}

}  // namespace engine
