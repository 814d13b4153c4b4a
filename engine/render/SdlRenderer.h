// The drawing interface on an SDL_Renderer: pictures from the picture cache,
// texts from the text cache, rectangles and lines, all in window pixels.
// Consecutive draws of one texture are merged by SDL's own command batching,
// so draws are issued in sorted order and never regrouped here.
#pragma once

#include <SDL2/SDL.h>

#include "engine/render/BlitBatch.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"

namespace engine {

class SdlRenderer final : public Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;

  // Follows the renderer's output size; call once a frame (cheap when unchanged).
  void SyncViewport();
  void SetViewport(const Viewport& viewport);
  // Starts a frame: resets the per-frame raster budget.
  void BeginFrame() override;
  // Carries out the plain copies still waiting in the batch.
  void EndFrame() override;

  const Viewport& viewport() const override { return viewport_; }
  SDL_Renderer* sdl() const override { return renderer_; }
  TextureView Picture(std::string_view name, int pixelWidth, int pixelHeight) override;
  void PreparePicture(std::string_view name, Vec2 drawn, float smallest, float largest) override {
    pictures_.Prepare(name, drawn, smallest, largest);
  }
  void PrepareLook(std::string_view name, int pixelWidth, int pixelHeight, bool flipX, bool flipY, Color tint) override;
  Vec2 PictureSize(std::string_view name) override;
  TextureView Text(std::string_view text, const TextStyle& style, int wrapWidthPixels = 0) override;
  void Draw(const TextureView& tex, float dstX, float dstY, float dstW, float dstH, float degrees, bool flipX,
            bool flipY, Color tint) override;
  void DrawNineSlice(const TextureView& tex, float dstX, float dstY, float dstW, float dstH, int border,
                     float borderScale, Color tint) override;
  void FillRect(float x, float y, float w, float h, Color color) override;
  void OutlineRect(float x, float y, float w, float h, Color color) override;
  void Line(Vec2 a, Vec2 b, Color color) override;

  // Restricts drawing to a window rectangle (the viewport); none: the whole window.
  void Clip(const PixelRect* rect) override;
  void Clear(Color color) override;

  PictureCache& pictures() { return pictures_; }
  TextCache& texts() { return texts_; }

 private:
  void SetDrawColor(Color color);
  // A raster to copy as it stands, and the tint it still takes.
  struct LookedRaster {
    TextureView view;
    Color tint{};
    explicit operator bool() const { return static_cast<bool>(view); }
  };
  void Tint(const TextureView& tex, Color tint);
  // `now`: bake the look at once rather than once it is seen often.
  LookedRaster Looked(const TextureView& tex, float degrees, bool flipX, bool flipY, Color tint, bool stretched,
                      bool now = false);
  void Copy(const LookedRaster& raster, const SDL_FRect& dst);
  bool Blit(const TextureView& tex, Color tint, const SDL_FRect& dst);
  void RunBlits();
  void CopyWhole(const TextureView& tex, const SDL_FRect& dst);
  void Piece(const TextureView& tex, const TextureView& stretched, SDL_Rect src, SDL_FRect dst);

  SDL_Renderer* renderer_;
  // The window's surface SDL's software renderer draws into, while plain
  // copies can be blitted straight into it (no target, no scaling), and the
  // copies waiting to go into it.
  SDL_Surface* blitTarget_ = nullptr;
  BlitBatch blits_;
  bool clipped_ = false;
  SDL_Rect clip_{};
  Viewport viewport_;
  PictureCache pictures_;
  TextCache texts_;
};

}  // namespace engine
