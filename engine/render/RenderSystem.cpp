#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

RenderSystem::RenderSystem(World& world) : world_(world) {
  sorted_.reserve(4096);
  scratch_.reserve(4096);
  drawn_.reserve(4096);
}

RenderSystem& RenderSystem::Of(World& world) {
  if (auto* existing = world.GetSubsystem<RenderSystem>()) return *existing;
  return world.AddSubsystem<RenderSystem>(world);
}

int RenderSystem::AddOverlayPass(Pass pass, int order) {
  int id = nextPassId_++;
  // Stable by order: passes of one order keep the order they were added in.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int o, const OverlayPass& existing) { return o < existing.order; });
  // With orders 0, 0, 5 in the list, a new 0 goes in at index 2, behind its equals and before the
  // 5.
  overlays_.insert(at, OverlayPass{id, order, std::move(pass)});
  return id;
}

// Ids of both kinds come through here: the debug overlay is asked first, and an id neither list
// holds removes nothing. Not to be called from inside an overlay pass, because DrawFrame is then
// iterating overlays_.
void RenderSystem::RemovePass(int id) {
  if (debug_.Remove(id)) return;
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const OverlayPass& p) { return p.id == id; }),
                  overlays_.end());
}

// `prepare(sprite, renderer, view, picture)` for every picture a sprite under
// `root` (inactive ones too) shows: its own and its animation's frames.
template <class Prepare>
void RenderSystem::ForEachPicture(const GameObject& root, Prepare&& prepare) const {
  Renderer* renderer = Renderer::Current();
  if (!renderer) return;
  const CameraView view = currentView();
  for (SpriteRenderer* sprite : root.GetComponentsInChildren<SpriteRenderer>(true)) {
    prepare(*sprite, *renderer, view, sprite->sprite);
    if (auto* flight = sprite->GetComponent<SpriteAnimation>())
      for (const std::string& frame : flight->frames) prepare(*sprite, *renderer, view, frame);
  }
}

void RenderSystem::PreparePictures(const GameObject& root) {
  ForEachPicture(root, [](SpriteRenderer& s, Renderer& r, const CameraView& v, std::string_view picture) {
    s.PreparePicture(r, v, picture);
  });
}

void RenderSystem::PrepareDraws(const GameObject& root, bool bothWays) {
  ForEachPicture(root, [bothWays](SpriteRenderer& s, Renderer& r, const CameraView& v, std::string_view picture) {
    s.PrepareDraw(r, v, picture, bothWays);
  });
}

CameraView RenderSystem::currentView() const {
  if (Camera* camera = Camera::mainOf(world_)) return camera->view();
  return CameraView{};
}

Color RenderSystem::backgroundColor() const {
  if (Camera* camera = Camera::mainOf(world_)) return camera->backgroundColor;
  return Camera::kDefaultBackground;
}

// Dims the colour but keeps it opaque: a background of (1, 0.8, 0.6) gives bars of (0.45, 0.36,
// 0.27).
Color RenderSystem::BarColor(Color background) {
  constexpr float kDim = 0.45f;
  return {background.r * kDim, background.g * kDim, background.b * kDim, 1};
}

void RenderSystem::Render() {
  // Measured before the early return, so the overlay's timing goes on while drawing is suspended.
  debug_.Measure(world_.clock().unscaledDeltaTime);
  Renderer* renderer = Renderer::Current();
  if (!renderer || suspended_) return;
  DrawFrame(*renderer);
}

// The side bars take the full window height and the other two only the viewport's width, so no
// corner is filled twice. A 1620x1080 viewport at x 150 in a 1920x1080 window gets bars at 0 and
// 1770, each 150 wide; the top and bottom have no height and are skipped.
void RenderSystem::FillBars(Renderer& renderer, const Viewport& vp, Color bar) {
  const PixelRect& r = vp.rect();
  auto fill = [&](int x, int y, int w, int h) {
    if (w > 0 && h > 0)
      renderer.FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
                        bar);
  };
  fill(0, 0, r.x, vp.windowHeight());                                   // left
  fill(r.x + r.w, 0, vp.windowWidth() - r.x - r.w, vp.windowHeight());  // right
  fill(r.x, 0, r.w, r.y);                                               // top
  fill(r.x, r.y + r.h, r.w, vp.windowHeight() - r.y - r.h);             // bottom
}

// The order in the high half, its sign bit flipped so that it sorts as a
// number; then the depth, its bits arranged so that a farther (greater) z
// gives a smaller number.
uint64_t RenderSystem::PlaceOf(int order, float z) {
  const uint32_t byOrder = static_cast<uint32_t>(order) ^ 0x80000000u;
  if (z == 0) z = 0;  // -0 and 0 are one depth
  uint32_t bits = 0;
  std::memcpy(&bits, &z, sizeof bits);
  const uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits ^ 0x80000000u;
  return (uint64_t{byOrder} << 32) | ~ascending;
}

void RenderSystem::CollectVisible(const CameraView& view) {
  sorted_.clear();
  for (Drawable* d : Drawable::All()) {
    if (d->world() != &world_) continue;
    float z = d->sortingZ();
    if (!view.Sees(z)) continue;
    sorted_.push_back({PlaceOf(d->sortingOrder(), z), d->serial(), d});
  }
  SortByPlace();
}

// A sky of thousands of shots has thousands of drawables to sort a frame,
// whose creation numbers come in no order (kept shots are taken as they come
// back): a comparison sort mispredicts half its branches there. Sorted a
// byte at a time instead, from the creation number's lowest byte to the
// place's highest, each pass keeping the order of the one before; a byte
// that is the same in every drawable needs no pass.
void RenderSystem::SortByPlace() {
  if (sorted_.size() < 64) {
    std::sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
      return a.place != b.place ? a.place < b.place : a.serial < b.serial;
    });
    return;
  }
  uint64_t serialsDiffer = 0, placesDiffer = 0;
  for (const Sorted& s : sorted_) {
    serialsDiffer |= s.serial ^ sorted_.front().serial;
    placesDiffer |= s.place ^ sorted_.front().place;
  }
  scratch_.resize(sorted_.size());
  auto pass = [&](auto byteOf) {
    std::array<size_t, 257> start{};
    for (const Sorted& s : sorted_) ++start[byteOf(s) + 1];
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (const Sorted& s : sorted_) scratch_[start[byteOf(s)]++] = s;
    sorted_.swap(scratch_);
  };
  for (int shift = 0; shift < 64; shift += 8)
    if ((serialsDiffer >> shift) & 0xff) pass([shift](const Sorted& s) { return (s.serial >> shift) & 0xff; });
  for (int shift = 0; shift < 64; shift += 8)
    if ((placesDiffer >> shift) & 0xff) pass([shift](const Sorted& s) { return (s.place >> shift) & 0xff; });
}

void RenderSystem::DrawFrame(Renderer& renderer) {
  renderer.BeginFrame();
  const Viewport& vp = renderer.viewport();
  Color background = backgroundColor();
  renderer.Clip(nullptr);
  // One full-window fill (the background), then only the bars: a second
  // full-window fill would cost as much as drawing the sky again.
  renderer.Clear({background.r, background.g, background.b, 1});
  FillBars(renderer, vp, BarColor(background));
  renderer.Clip(&vp.rect());

  CameraView view = currentView();
  CollectVisible(view);
  drawn_.clear();
  for (const Sorted& s : sorted_) {
    s.drawable->Draw(renderer, view);
    drawn_.push_back(s.drawable);
  }
  for (const OverlayPass& p : overlays_) p.pass(renderer);
  debug_.Draw(renderer, view, world_);
  renderer.Clip(nullptr);
  renderer.EndFrame();
}

}  // namespace engine
