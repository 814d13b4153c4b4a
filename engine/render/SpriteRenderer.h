// A picture in the world: drawn at its object's position, rotation and scale
// (negative scales and side-on turns mirror it), tinted, optionally flipped,
// in the sorting order of its `order`.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

struct ScreenQuad;
struct TextureView;

class SpriteRenderer : public Behaviour, public Drawable {
  MOONBROOM_COMPONENT(SpriteRenderer)
 public:
  static constexpr float kPixelsPerUnit = 100;

  std::string sprite;  // a picture asset name; empty draws nothing
  Vec2 size{};         // world units; 0,0: the picture's own size at 100 px per unit
  Vec2 pivot{0.5f, 0.5f};
  Color color{};
  bool flipX = false;
  bool flipY = false;
  int order = 0;
  // 0..1: how much white is added over the picture (a hit flash); 0 draws it plainly.
  float flash = 0;
  // Design pixels of a dark rim drawn round the picture's shape (the picture
  // itself, darkened by `outlineColor`, shifted all round behind it); 0: none.
  float outline = 0;
  Color outlineColor{0.114f, 0.063f, 0.188f, 1};
  // The range the object's own scale (x) takes over its life, for a sprite
  // of random size; 0,0: none. Every raster of that range is made when a
  // picture is first drawn, so a new size later makes none.
  Vec2 scaleRange{};
  // Picture pixels at each edge that keep their shape when `size` stretches
  // the sprite (a bar's rounded ends); 0: the whole picture stretches. A
  // sliced sprite is drawn unturned, from one raster for each height it is
  // drawn at, so a bar that grows and shrinks makes no new ones.
  int nineSlice = 0;

  int sortingOrder() const override { return order; }
  float sortingZ() const override;
  void Draw(Renderer& renderer, const CameraView& view) override;
  // Makes ahead the rasters `picture` needs drawn here at the present scale
  // (a sliced sprite needs none made ahead: its raster is its height's).
  void PreparePicture(Renderer& renderer, const CameraView& view, std::string_view picture);
  // Makes ahead what a draw of `picture` as the sprite stands would use: the
  // raster at the size drawn (its range's, for a sprite of random size) and
  // its look (mirrored, tinted); `bothWays`: its mirror image's too.
  void PrepareDraw(Renderer& renderer, const CameraView& view, std::string_view picture, bool bothWays);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 UnitsOf(Renderer& renderer, std::string_view picture) const;
  bool PlaceToPrepare(Renderer& renderer, const CameraView& view, std::string_view picture, Vec2& units,
                      ScreenQuad& q) const;
  void PrepareScaleRange(Renderer& renderer, const ScreenQuad& q, std::string_view picture);
  void DrawSliced(Renderer& renderer, const ScreenQuad& q);
  void DrawFlash(Renderer& renderer, const TextureView& tex, const ScreenQuad& q, bool mirrorX, bool mirrorY,
                 int border = 0);
  void DrawOutline(Renderer& renderer, const TextureView& tex, const ScreenQuad& q, bool mirrorX, bool mirrorY);
};

}  // namespace engine
