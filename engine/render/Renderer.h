// The drawing surface every visible component draws through, in window
// pixels. One exists while there is a window (a real one, or SDL's offscreen
// one when headless); without it components simply do not draw.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class PixelRuns;
}

namespace engine {

struct TextStyle {
  std::string font = "Comfortaa-Bold";  // a font asset name
  int size = 48;                        // in design pixels
  Color color{};
  bool outline = false;
  Color outlineColor{0.11f, 0.06f, 0.19f, 1};
  int outlineWidth = 3;  // design pixels
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
};

// A texture with its size in texture pixels. An opaque one has no
// transparent pixel: it is copied without blending unless a draw fades it.
// `runs`, when set, holds the same pixels in runs along each row, for SDL's
// software renderer: a plain copy of it skips the transparent pixels.
struct TextureView {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool opaque = false;
  const PixelRuns* runs = nullptr;
  explicit operator bool() const { return texture != nullptr; }
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  static Renderer* Current();  // nullptr without a window
  static void SetCurrent(Renderer* renderer);

  virtual const Viewport& viewport() const = 0;
  virtual SDL_Renderer* sdl() const = 0;
  // A picture rasterised for drawing at `pixelWidth` x `pixelHeight` window
  // pixels (SVG at exactly that size, cached per size; PNG as loaded).
  virtual TextureView Picture(std::string_view name, int pixelWidth, int pixelHeight) = 0;
  // Makes ahead every raster `Picture` will need for `name` drawn at `drawn`
  // window pixels times any factor in [smallest, largest], so those draws
  // make none. Renderers that keep no rasters need do nothing.
  virtual void PreparePicture(std::string_view /*name*/, Vec2 /*drawn*/, float /*smallest*/, float /*largest*/) {}
  // Makes ahead the raster an unturned draw of `name` at this size, mirrored
  // and tinted like this, is copied from (a renderer that bakes looks bakes
  // it now), so the first such draw makes none.
  virtual void PrepareLook(std::string_view /*name*/, int /*pixelWidth*/, int /*pixelHeight*/, bool /*flipX*/,
                           bool /*flipY*/, Color /*tint*/) {}
  // The picture's own size in design pixels (from the SVG's width/height).
  virtual Vec2 PictureSize(std::string_view name) = 0;
  // A text rendered at the window's scale; cached until the text or style
  // changes. The texture holds the style's colours at full opacity: draw it
  // with a white tint whose alpha is the style colour's alpha (or a fade).
  virtual TextureView Text(std::string_view text, const TextStyle& style, int wrapWidthPixels = 0) = 0;
  // Draws `tex` into `dst` (window pixels, top-left origin), rotated by
  // `degrees` clockwise about the centre of dst, tinted.
  virtual void Draw(const TextureView& tex, float dstX, float dstY, float dstW, float dstH, float degrees, bool flipX,
                    bool flipY, Color tint) = 0;
  // Nine-slice: `border` texture pixels of each edge keep their size (scaled by `borderScale`).
  virtual void DrawNineSlice(const TextureView& tex, float dstX, float dstY, float dstW, float dstH, int border,
                             float borderScale, Color tint) = 0;
  virtual void FillRect(float x, float y, float w, float h, Color color) = 0;
  virtual void OutlineRect(float x, float y, float w, float h, Color color) = 0;
  virtual void Line(Vec2 a, Vec2 b, Color color) = 0;

  // Frame housekeeping; the defaults suit a renderer that keeps no state.
  virtual void BeginFrame() {}
  // Everything drawn is in the window (or its surface) once this returns:
  // call it before the frame is shown or read back.
  virtual void EndFrame() {}
  // Fills the whole window, bars included.
  virtual void Clear(Color color) {
    FillRect(0, 0, static_cast<float>(viewport().windowWidth()), static_cast<float>(viewport().windowHeight()), color);
  }
  // Restricts drawing to `rect` (window pixels); nullptr: the whole window.
  virtual void Clip(const PixelRect* /*rect*/) {}
};

}  // namespace engine
