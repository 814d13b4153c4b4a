// Draws the frame: the bars around the 3:2 viewport in a dimmed backdrop, the
// viewport in the camera's background colour, the world's drawables sorted
// (order, then far-to-near z, then creation), then the overlay passes (the
// UI registers one), then the F3 debug overlay. Presenting is left to the
// window loop, which may read the frame back for a screenshot first.
//
// Hooks for other parts of the engine:
//   RenderSystem::Of(world).AddOverlayPass([](Renderer& r) { ... }, order);
//   RenderSystem::Of(world).AddDebugPass([](Renderer& r, const CameraView& v) { ... });
//   RenderSystem::Of(world).AddDebugLine([] { return std::string("colliders 12"); });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/render/CameraView.h"
#include "engine/render/DebugOverlay.h"

namespace engine {

class Drawable;
class GameObject;
class Renderer;
class Viewport;
class World;

class RenderSystem final : public Subsystem {
 public:
  using Pass = std::function<void(Renderer&)>;

  explicit RenderSystem(World& world);
  // The world's render system, added on first use.
  static RenderSystem& Of(World& world);

  // Draws into Renderer::Current(), unless there is none or drawing is suspended.
  void Render() override;
  // The whole frame into `renderer`, without presenting it.
  void DrawFrame(Renderer& renderer);

  // Drawn after the world, lower `order` first; returns an id for RemovePass.
  int AddOverlayPass(Pass pass, int order = 0);
  int AddDebugPass(DebugOverlay::Pass pass) { return debug_.AddPass(std::move(pass)); }
  int AddDebugLine(DebugOverlay::Line line) { return debug_.AddLine(std::move(line)); }
  void RemovePass(int id);

  // While the app is minimised or in the background nothing new is drawn.
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool suspended() const { return suspended_; }
  DebugOverlay& debugOverlay() { return debug_; }
  void ToggleDebugOverlay() { debug_.visible = !debug_.visible; }

  // Makes ahead, through the current renderer, the rasters the sprites under
  // `root` (inactive ones too) need at their present scale, their
  // animations' frames included, so an object kept to be shown later makes
  // none on its first frames. Nothing without a renderer.
  void PreparePictures(const GameObject& root);
  // Makes ahead what the sprites under `root` (inactive ones too) will draw
  // as they stand, at their size and in their look; `bothWays`: mirrored
  // too, for objects that face either way at random.
  void PrepareDraws(const GameObject& root, bool bothWays);

  // The main camera's view, or the standard view when the scene has no camera.
  CameraView currentView() const;
  Color backgroundColor() const;
  static Color BarColor(Color background);
  // The world drawables of the last frame, in the order they were drawn.
  const std::vector<Drawable*>& lastDrawn() const { return drawn_; }

 private:
  // A drawable's place in the draw order as two numbers, compared as
  // integers: its order and its depth (far first) in `place`, its creation
  // after them.
  struct Sorted {
    uint64_t place;
    uint64_t serial;
    Drawable* drawable;
  };
  static uint64_t PlaceOf(int order, float z);
  struct OverlayPass {
    int id;
    int order;
    Pass pass;
  };
  void CollectVisible(const CameraView& view);
  static void FillBars(Renderer& renderer, const Viewport& viewport, Color bar);

  World& world_;
  template <class Prepare>
  void ForEachPicture(const GameObject& root, Prepare&& prepare) const;
  void SortByPlace();
  std::vector<Sorted> sorted_, scratch_;
  std::vector<Drawable*> drawn_;
  std::vector<OverlayPass> overlays_;
  DebugOverlay debug_;
  int nextPassId_ = 1 << 20;  // apart from the debug overlay's ids
  bool suspended_ = false;
};

}  // namespace engine
