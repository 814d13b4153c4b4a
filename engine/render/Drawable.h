// Something the render system draws in the world: sprites, particle emitters
// and anything else a component wants on screen. A drawable joins the draw
// list while it is enabled (Show/Hide, usually from OnEnable/OnDisable); the
// render system sorts the list by order, then far-to-near z, then age.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Renderer;
class World;
struct CameraView;

class Drawable {
 public:
  Drawable();
  virtual ~Drawable();
  Drawable(const Drawable&) = delete;
  Drawable& operator=(const Drawable&) = delete;

  // Lower orders are drawn first (further back).
  virtual int sortingOrder() const = 0;
  // The world z of the drawable: behind the camera plane it is skipped, and
  // within one order the farther one (higher z) is drawn first.
  virtual float sortingZ() const = 0;
  virtual void Draw(Renderer& renderer, const CameraView& view) = 0;

  // Creation order, the last tie-breaker of the sort.
  uint64_t serial() const { return serial_; }
  World* world() const { return world_; }
  bool shown() const { return slot_ >= 0; }

  // Every shown drawable of every world; the render system filters its own.
  static const std::vector<Drawable*>& All();

 protected:
  void Show(World& world);
  void Hide();

 private:
  uint64_t serial_;
  World* world_ = nullptr;
  int slot_ = -1;
};

}  // namespace engine
