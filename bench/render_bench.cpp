// What drawing costs: a frame of a scene with 300 sprites, 60 texts and 200
// colliders against raw SDL drawing of the same textures at the same places
// (the ratio is printed at the end; the goal is at most 1.25), the heap
// allocations of a steady-state frame (goal: none), and the time from an
// empty world to the first drawn frame with a cold and a warm picture cache.
// Drawn offscreen with SDL's software renderer, so the figures do not depend
// on a GPU.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenQuad.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

using benchsupport::kFrame;
// The grids in BuildScene are cut to these counts: 20 columns by 15 rows make 300 sprites, and 6
// columns by 10 rows make 60 texts. A larger count adds rows beyond the present layout, so the
// arithmetic there has to change with it.
constexpr int kSprites = 300, kTexts = 60, kColliders = 200;

// Sprite i takes entry i % 30, so each picture is used ten times. Since 30 is a multiple of 3, a
// picture also gets the same scale every time: entry 4 is always drawn at 0.75.
const char* const kPictures[] = {
    "play/enemy_bat",   "play/enemy_bat_b",  "play/enemy_ghost", "play/enemy_ghost_b", "play/enemy_imp",
    "play/enemy_imp_b", "play/enemy_owl",    "play/enemy_owl_b", "play/enemy_spider",  "play/enemy_wisp",
    "play/enemy_shot",  "play/fire_simple",  "play/fire_laser",  "play/fire_thunder",  "play/pickup_coin",
    "play/pickup_fire", "play/hit_spark",    "play/spark",       "play/skull",         "play/coin_icon",
    "witch/body",       "witch/broom_brown", "witch/hat1",       "witch/clothes1",     "witch/shoe1",
    "witch/stocking1",  "sky/cloud1",        "sky/cloud2",       "sky/bird_a",         "sky/bird_b",
};
constexpr int kPictureCount = sizeof kPictures / sizeof kPictures[0];

// The scene: a sky, 300 sprites spread over the view in three sizes and a
// few turns, 200 colliders (half on sprites), 60 texts on a canvas.
void BuildScene(World& world) {
  GameObject& cam = world.CreateObject("Camera");
  cam.transform().SetLocalPosition({0, 0, -10});
  cam.AddComponent<Camera>();
  auto& sky = *world.CreateObject("Sky").AddComponent<SpriteRenderer>();
  sky.sprite = "sky/stage1_tile1";
  sky.order = -100;
  sky.transform().SetLocalPosition({0, 0, 5});
  for (int i = 0; i < kSprites; ++i) {
    GameObject& go = world.CreateObject("Sprite");
    // The integer division i / 20 picks the row before the cast. Sprite 0 lands at (-9, -5.5),
    // sprite 299 (column 19, row 14) at (9, 5.5).
    float x = -9 + 18.0f * static_cast<float>(i % 20) / 19, y = -5.5f + 11.0f * static_cast<float>(i / 20) / 14;
    go.transform().SetLocalPosition({x, y, static_cast<float>(i % 3)});
    go.transform().SetLocalScale(Vec3{1, 1, 1} * (0.5f + 0.25f * static_cast<float>(i % 3)));
    // Sprite 0 passes this test but gets angle 0, so 42 sprites are really turned. Sprite 91 gets
    // angle 1.
    if (i % 7 == 0) go.transform().SetLocalRotation(static_cast<float>(i % 90));
    auto* sr = go.AddComponent<SpriteRenderer>();
    sr->sprite = kPictures[i % kPictureCount];
    sr->order = i % 5;
    if (i < kColliders / 2) go.AddComponent<BoxCollider2D>();
  }
  // The second hundred colliders stand on objects without a picture, in one row 0.18 apart from x
  // = -9 to 8.82.
  for (int i = kColliders / 2; i < kColliders; ++i) {
    GameObject& go = world.CreateObject("Collider");
    go.transform().SetLocalPosition({-9 + 0.18f * static_cast<float>(i - kColliders / 2), 0, 0});
    go.AddComponent<CircleCollider2D>();
  }
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>()->Stretch();
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < kTexts; ++i) {
    GameObject& go = world.CreateObject("Label", &canvas);
    auto* rt = go.AddComponent<RectTransform>();
    // Anchor and pivot share the corner {0, 1}, from which y offsets run negative. Label 7 (column
    // 1, row 1) sits at (330, -140); RawDrawsOf places the same text at (330, 140) in design
    // coordinates.
    rt->SetAnchor({0, 1});
    rt->pivot = {0, 1};
    rt->sizeDelta = {300, 60};
    rt->anchoredPosition = {20.0f + 310.0f * static_cast<float>(i % 6), -20.0f - 120.0f * static_cast<float>(i / 6)};
    auto* text = go.AddComponent<Text>();
    text->fontSize = 36;
    text->outline = i % 2 == 0;
    // Every label has a different string, from 1000 to 3183, so no two can share a text picture.
    // RawDrawsOf repeats this formula, the font size, the outline rule and the positions; change
    // them in both places or the comparison no longer draws the same thing.
    text->SetText("Score " + std::to_string(1000 + i * 37));
  }
}

// The same textures at the same places, straight through SDL.
struct RawDraw {
  // Borrowed from the SdlRenderer that supplied it and not destroyed here, so a list of draws must
  // not outlive that renderer's textures.
  SDL_Texture* texture;
  SDL_FRect dst;
  double degrees;
  SDL_RendererFlip flip;
};

// Works out each placement once, ahead of timing, so that the raw loop pays for SDL calls alone.
// Draws follow the order in which the world visits its objects, not the sprites' order or depth,
// and texts come last. Both callers pass a world that a Fixture has already run for ten frames.
std::vector<RawDraw> RawDrawsOf(World& world, SdlRenderer& r) {
  std::vector<RawDraw> draws;
  CameraView view = RenderSystem::Of(world).currentView();
  world.ForEachObject([&](GameObject& go) {
    auto* sr = go.GetComponent<SpriteRenderer>();
    if (!sr) return;
    Vec2 units = r.PictureSize(sr->sprite) / SpriteRenderer::kPixelsPerUnit;
    ScreenQuad q = ScreenQuad::Of(go.transform().localToWorld(), units, sr->pivot, view, r.viewport());
    // The picture is requested at its size on screen, rounded to whole numbers: a width of 63.6
    // asks for 64.
    TextureView tex = r.Picture(sr->sprite, static_cast<int>(std::lround(q.w)), static_cast<int>(std::lround(q.h)));
    // Sprites without a texture or outside the view are left out, so the list holds at most 361
    // draws: the sky, 300 sprites and 60 texts.
    if (!tex || !q.Touches(r.viewport().rect())) return;
    // Only unturned quads are snapped; a turned one keeps its fractional position and size.
    SDL_FRect dst = q.degrees == 0 ? benchsupport::Snapped(q.x, q.y, q.w, q.h) : SDL_FRect{q.x, q.y, q.w, q.h};
    draws.push_back({tex.texture, dst, q.degrees, q.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
  });
  TextStyle style;
  style.size = 36;
  for (int i = 0; i < kTexts; ++i) {
    style.outline = i % 2 == 0;
    TextureView t = r.Text("Score " + std::to_string(1000 + i * 37), style);
    Vec2 at = r.viewport().DesignToWindow(
        {20.0f + 310.0f * static_cast<float>(i % 6), 20.0f + 120.0f * static_cast<float>(i / 6)});
    draws.push_back({t.texture,
                     benchsupport::Snapped(at.x, at.y, static_cast<float>(t.width), static_cast<float>(t.height)), 0,
                     SDL_FLIP_NONE});
  }
  return draws;
}

// Clearing uses the current draw colour, hence the colour is set first. Presenting is left to the
// caller.
void DrawRaw(SDL_Renderer* sdl, const std::vector<RawDraw>& draws) {
  SDL_SetRenderDrawColor(sdl, 20, 14, 40, 255);
  SDL_RenderClear(sdl);
  for (const RawDraw& d : draws) {
    // The plain copy serves draws with neither turn nor flip. In the other call the null centre
    // makes SDL turn the picture about the middle of dst.
    if (d.degrees == 0 && d.flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl, d.texture, nullptr, &d.dst);
    else SDL_RenderCopyExF(sdl, d.texture, nullptr, &d.dst, d.degrees, nullptr, d.flip);
  }
}

struct Fixture {
  Fixture() {
    Renderer::SetCurrent(&benchsupport::OffscreenWindow().drawing());
    BuildScene(world);
    for (int i = 0; i < 10; ++i) world.Frame(kFrame);  // warm: starts, rasters, vector growth
  }
  // The body runs before members are destroyed, so the world is torn down with no current
  // renderer.
  ~Fixture() { Renderer::SetCurrent(nullptr); }
  World world;
};

// Stays 0 when a filter leaves out the interleaved benchmark, and main then prints no ratio. A
// repeated run overwrites it, so the last one counts.
double g_ratio = 0;

void BM_EngineFrame(benchmark::State& state) {
  Fixture f;
  benchsupport::MeasureDrawnFrames(state, f.world);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_RawSdlFrame(benchmark::State& state) {
  Fixture f;
  SDL_Renderer* sdl = benchsupport::OffscreenWindow().sdlRenderer();
  std::vector<RawDraw> draws = RawDrawsOf(f.world, benchsupport::OffscreenWindow().drawing());
  long long frames = 0;
  // The clock starts after the fixture and the draw list are ready. 500 frames in 2 seconds would
  // give a frame_ms of 4.
  Uint64 start = SDL_GetPerformanceCounter();
  for (auto _ : state) {
    DrawRaw(sdl, draws);
    SDL_RenderPresent(sdl);
    ++frames;
  }
  double seconds =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
  state.counters["draws"] = static_cast<double>(draws.size());
  state.counters["frame_ms"] = seconds * 1000 / static_cast<double>(frames);
}
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// Both in one loop, frame about, so a busy machine slows both alike.
void BM_EngineVsRawInterleaved(benchmark::State& state) {
  Fixture f;
  SDL_Renderer* sdl = benchsupport::OffscreenWindow().sdlRenderer();
  std::vector<RawDraw> draws = RawDrawsOf(f.world, benchsupport::OffscreenWindow().drawing());
  benchsupport::InterleavedTimes times;
  for (auto _ : state)
    times.Add(
        sdl, [&] { f.world.Frame(kFrame); }, [&] { DrawRaw(sdl, draws); });
  state.counters["engine_ms"] = times.engineMs();
  state.counters["raw_ms"] = times.rawMs();
  state.counters["ratio"] = times.ratio();
  g_ratio = state.counters["ratio"];
}
BENCHMARK(BM_EngineVsRawInterleaved)->Unit(benchmark::kMillisecond)->MinTime(3);

// From an empty world to the first presented frame of the scene.
void FirstFrame(SdlRenderer& drawing) {
  Renderer::SetCurrent(&drawing);
  {
    // The inner block destroys the world while its renderer is still current. Building and
    // teardown both fall within the measured time.
    World world;
    BuildScene(world);
    world.Frame(kFrame);
    SDL_RenderPresent(drawing.sdl());
  }
  Renderer::SetCurrent(nullptr);
}

void BM_FirstFrameColdPictures(benchmark::State& state) {
  for (auto _ : state) {
    SdlRenderer fresh(benchsupport::OffscreenWindow().sdlRenderer());  // empty picture and text caches
    FirstFrame(fresh);
  }
}
BENCHMARK(BM_FirstFrameColdPictures)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_FirstFrameWarmPictures(benchmark::State& state) {
  SdlRenderer warm(benchsupport::OffscreenWindow().sdlRenderer());
  // One untimed pass fills the caches, so the timed passes differ from the cold benchmark in
  // reusing this renderer.
  FirstFrame(warm);
  for (auto _ : state) FirstFrame(warm);
}
BENCHMARK(BM_FirstFrameWarmPictures)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The goal is only printed: a higher ratio still exits with 0.
  if (g_ratio > 0) std::printf("engine frame / raw SDL frame = %.3f (goal: at most 1.25)\n", g_ratio);
  return 0;
}
