// The heaviest frame of the play scene: the real PlayZone scene at level 4 of
// stage 1, a finger held on the play area so the witch fires her widest
// pattern (7), stepped until a full wave is in formation and shooting back.
// Measured: the CPU cost of one whole frame drawn offscreen at 1440 x 960
// (SDL's software renderer, so the figures do not depend on a GPU), the
// raw-SDL floor of drawing the same textures at the same sizes, their ratio,
// and the heap allocations per frame with their main sources. Then the same
// figures for the densest moment of stage 5: its big boss's thickest fire
// wave beside a full formation (f), once more with the shot outlines setting
// on, whose rims draw every shot eight more times, and for stage 1 with
// 5,000 more enemy shots in the sky (g).
// MOONBROOM_ALLOC_STACKS=1 prints the call stack of every allocation made in
// a measured frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerSettings.h"
#include "game/core/SoundManager.h"
#include "game/play/enemies/EnemyFirePooling.h"
#include "game/play/enemies/EnemyNew.h"
#include "game/play/enemies/FireEnemy.h"
#include "game/play/player/Clones.h"
#include "game/play/player/Fire.h"
#include "game/play/player/FirePooling.h"
#include "game/play/player/HitsPooling.h"
#include "game/play/player/PlayerController.h"
#include "game/play/waves/BigEnemy.h"
#include "game/play/waves/BigEnemyFireWaveOne.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;
// Seconds of play before measuring: the first wave is in formation by about
// 5 s; with this seed its first shot leaves between 12.5 and 13 s, and by
// 18 s about five are in flight at any time.
constexpr double kLeadIn = 18;
// The lead-in is long, so each benchmark runs once, over a fixed stretch of
// play (10 s) in which the wave holds its formation.
constexpr int kMeasuredFrames = 600;
constexpr int kFirePattern = 7;
constexpr int kFingerId = 0;
constexpr int kDurable = 1 << 30;
constexpr Vec2 kFingerAt{960, 640};  // design pixels: the middle of the play area, clear of the interface

// One texture draw as SdlRenderer issues it to SDL.
struct RawDraw {
  SDL_Texture* texture;
  SDL_Rect src;  // w == 0: the whole texture
  SDL_FRect dst;
  double degrees;
  SDL_RendererFlip flip;
  Uint8 r, g, b, a;
  SDL_BlendMode blend;  // the texture's at the time of the draw
};

struct RawFill {
  SDL_FRect rect;
  Uint8 r, g, b, a;
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

// Asks the window's renderer for its viewport, pictures and texts, so a
// benchmark's renderer looks things up exactly as the window does.
class LookingUpRenderer : public Renderer {
 public:
  explicit LookingUpRenderer(SdlRenderer& inner) : inner_(inner) {}

  const Viewport& viewport() const override { return inner_.viewport(); }
  SDL_Renderer* sdl() const override { return inner_.sdl(); }
  TextureView Picture(std::string_view name, int w, int h) override { return inner_.Picture(name, w, h); }
  void PreparePicture(std::string_view name, Vec2 drawn, float smallest, float largest) override {
    inner_.PreparePicture(name, drawn, smallest, largest);
  }
  Vec2 PictureSize(std::string_view name) override { return inner_.PictureSize(name); }
  TextureView Text(std::string_view text, const TextStyle& style, int wrap) override {
    return inner_.Text(text, style, wrap);
  }
  void EndFrame() override { inner_.EndFrame(); }

 protected:
  SdlRenderer& inner_;
};

// Passes everything to the window's renderer and writes down the texture
// draws and fills, so the raw floor can repeat exactly the same work. The
// floor draws each picture as a plain program would: from a raster of its
// own, made for the same request by a cache that marks nothing opaque and
// bakes no look, so what the engine saves that way is not the floor's too.
// Those rasters are made on the floor's side (`UsePlainRasters`), so the
// engine's frames are charged nothing for them.
class RecordingRenderer final : public LookingUpRenderer {
 public:
  // Room for `drawRoom` draws, so recording a frame allocates nothing.
  explicit RecordingRenderer(SdlRenderer& inner, size_t drawRoom = 4096)
      : LookingUpRenderer(inner), plain_(inner.sdl(), PlainRasters()) {
    draws.reserve(drawRoom);
    fills.reserve(64);
    requests_.reserve(drawRoom);
    plainOf_.reserve(4096);
  }

  TextureView Picture(std::string_view name, int w, int h) override {
    TextureView view = inner_.Picture(name, w, h);
    if (view && !KnowsPlain(view.texture, name, w, h)) Ask({view.texture, name, w, h});
    return view;
  }
  void PreparePicture(std::string_view name, Vec2 drawn, float smallest, float largest) override {
    inner_.PreparePicture(name, drawn, smallest, largest);
    Ask({nullptr, name, 0, 0, drawn, smallest, largest});
  }

  // Before the floor draws: makes the plain rasters the recorded frames
  // asked for and points the recorded draws at them.
  void UsePlainRasters() {
    for (const Request& r : requests_) {
      const std::string_view name(r.name.data(), r.length);
      if (!r.texture) {
        plain_.Prepare(name, r.drawn, r.smallest, r.largest);
        continue;
      }
      plainOf_[r.texture] = {plain_.Get(name, r.w, r.h).texture, r.w, r.h, r.length, r.name};
    }
    requests_.clear();
    for (RawDraw& d : draws)
      if (auto it = plainOf_.find(d.texture); it != plainOf_.end() && it->second.texture)
        d.texture = it->second.texture;
  }

  std::vector<RawDraw> draws;
  std::vector<RawFill> fills;
  int nineSlices = 0;
  Color clear{};

  void Draw(const TextureView& tex, float x, float y, float w, float h, float degrees, bool flipX, bool flipY,
            Color tint) override {
    if (tex && w > 0 && h > 0 && tint.a > 0) {
      int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
      SDL_FRect dst = degrees == 0 ? benchsupport::Snapped(x, y, w, h) : SDL_FRect{x, y, w, h};
      // Blended, unless added on top (a hit flash).
      SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
      SDL_GetTextureBlendMode(tex.texture, &blend);
      if (blend != SDL_BLENDMODE_ADD) blend = SDL_BLENDMODE_BLEND;
      draws.push_back({tex.texture,
                       {},
                       dst,
                       degrees,
                       static_cast<SDL_RendererFlip>(flip),
                       Byte(tint.r),
                       Byte(tint.g),
                       Byte(tint.b),
                       Byte(tint.a),
                       blend});
    }
    const long long sdlBefore = StartAttributing();
    inner_.Draw(tex, x, y, w, h, degrees, flipX, flipY, tint);
    if (attributing) sdlBy[DrawKind(tex, x, y, w, h, degrees != 0 || flipX || flipY, tint)] += Attributed(sdlBefore);
  }
  void DrawNineSlice(const TextureView& tex, float x, float y, float w, float h, int border, float borderScale,
                     Color tint) override {
    if (tex && w > 0 && h > 0 && tint.a > 0) {
      ++nineSlices;
      RecordNinePieces(tex, x, y, w, h, border, borderScale, tint);
    }
    const long long sdlBefore = StartAttributing();
    inner_.DrawNineSlice(tex, x, y, w, h, border, borderScale, tint);
    if (attributing) sdlBy[kNineSlice] += Attributed(sdlBefore);
  }
  void FillRect(float x, float y, float w, float h, Color c) override {
    if (w > 0 && h > 0 && c.a > 0) fills.push_back({{x, y, w, h}, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
    inner_.FillRect(x, y, w, h, c);
  }
  void OutlineRect(float x, float y, float w, float h, Color c) override { inner_.OutlineRect(x, y, w, h, c); }
  void Line(Vec2 a, Vec2 b, Color c) override { inner_.Line(a, b, c); }
  void BeginFrame() override {
    inner_.BeginFrame();
    plain_.BeginFrame();
  }
  void Clear(Color c) override {
    clear = c;
    inner_.Clear(c);
  }
  void Clip(const PixelRect* rect) override { inner_.Clip(rect); }

  // While attributing, each draw is carried out on its own (SDL flushes its
  // queue before and after it), and SDL's allocations are charged to the
  // kind of draw that made them.
  enum Kind { kScaledAcrossTheEdge, kTurned, kScaled, kTinted, kNineSlice, kPlain, kKinds };
  static constexpr const char* kKindNames[kKinds] = {
      "scaled draws partly outside the window (SDL scales them into a surface of their own)",
      "turned or mirrored draws not baked (SDL turns them into surfaces of their own)",
      "scaled draws (SDL plans the texture's copy again, for scaling)",
      "tinted draws switching SDL's colour or alpha modulation on or off for their texture",
      "nine-slice pieces",
      "plain copies (SDL plans the texture's copy again after it was drawn another way)"};
  bool attributing = false;
  std::array<long long, kKinds> sdlBy{};

 private:
  long long StartAttributing() {
    if (!attributing) return 0;
    SDL_RenderFlush(inner_.sdl());
    return benchalloc::SdlCount();
  }
  long long Attributed(long long before) {
    SDL_RenderFlush(inner_.sdl());
    return benchalloc::SdlCount() - before;
  }
  Kind DrawKind(const TextureView& tex, float x, float y, float w, float h, bool turned, Color tint) const {
    const bool scaled =
        std::abs(w - static_cast<float>(tex.width)) > 1 || std::abs(h - static_cast<float>(tex.height)) > 1;
    const Viewport& vp = inner_.viewport();
    const bool across =
        x < 0 || y < 0 || x + w > static_cast<float>(vp.windowWidth()) || y + h > static_cast<float>(vp.windowHeight());
    if (turned) return kTurned;
    if (scaled) return across ? kScaledAcrossTheEdge : kScaled;
    if (Byte(tint.r) != 255 || Byte(tint.g) != 255 || Byte(tint.b) != 255 || Byte(tint.a) != 255) return kTinted;
    return kPlain;
  }

  static constexpr size_t kLongestName = 96;
  // A plain raster to make; without a texture, a range to prepare.
  struct Request {
    Request() = default;
    Request(SDL_Texture* t, std::string_view n, int width, int height, Vec2 d = {}, float s = 0, float l = 0)
        : texture(t), w(width), h(height), length(std::min(n.size(), kLongestName)), drawn(d), smallest(s), largest(l) {
      std::copy_n(n.data(), length, name.data());
    }
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    size_t length = 0;
    std::array<char, kLongestName> name{};
    Vec2 drawn{};
    float smallest = 0, largest = 0;
  };
  // The plain raster drawn for an engine texture, and the request it answered.
  struct Plain {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    size_t length = 0;
    std::array<char, kLongestName> name{};
  };

  static PictureCache::Limits PlainRasters() {
    PictureCache::Limits limits;
    limits.plain = true;
    return limits;
  }
  bool KnowsPlain(SDL_Texture* texture, std::string_view name, int w, int h) const {
    auto it = plainOf_.find(texture);
    if (it == plainOf_.end()) return false;
    const Plain& p = it->second;
    return p.w == w && p.h == h && std::string_view(p.name.data(), p.length) == name;
  }
  void Ask(const Request& request) {
    if (requests_.size() < requests_.capacity()) requests_.push_back(request);
  }

  // The same nine pieces SdlRenderer cuts.
  void RecordNinePieces(const TextureView& tex, float x, float y, float w, float h, int border, float borderScale,
                        Color tint) {
    int b = std::clamp(border, 0, std::min(tex.width, tex.height) / 2);
    Uint8 r = Byte(tint.r), g = Byte(tint.g), bl = Byte(tint.b), a = Byte(tint.a);
    if (b == 0) {
      draws.push_back(
          {tex.texture, {}, benchsupport::Snapped(x, y, w, h), 0, SDL_FLIP_NONE, r, g, bl, a, SDL_BLENDMODE_BLEND});
      return;
    }
    float db = std::min({static_cast<float>(b) * borderScale, w / 2, h / 2});
    const int sx[4] = {0, b, tex.width - b, tex.width};
    const int sy[4] = {0, b, tex.height - b, tex.height};
    const float dx[4] = {std::round(x), std::round(x + db), std::round(x + w - db), std::round(x + w)};
    const float dy[4] = {std::round(y), std::round(y + db), std::round(y + h - db), std::round(y + h)};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
        SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
        if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0)
          draws.push_back({tex.texture, src, dst, 0, SDL_FLIP_NONE, r, g, bl, a, SDL_BLENDMODE_BLEND});
      }
  }

  PictureCache plain_;
  std::vector<Request> requests_;
  std::unordered_map<SDL_Texture*, Plain> plainOf_;
};

// Looks pictures and texts up as the window's renderer does, and draws nothing.
class LookupRenderer final : public LookingUpRenderer {
 public:
  using LookingUpRenderer::LookingUpRenderer;
  void Draw(const TextureView&, float, float, float, float, float, bool, bool, Color) override {}
  void DrawNineSlice(const TextureView&, float, float, float, float, int, float, Color) override {}
  void FillRect(float, float, float, float, Color) override {}
  void OutlineRect(float, float, float, float, Color) override {}
  void Line(Vec2, Vec2, Color) override {}
};

// The floor: the recorded frame with nothing but SDL calls.
void DrawRaw(SDL_Renderer* sdl, RecordingRenderer& rec) {
  rec.UsePlainRasters();
  SDL_SetRenderDrawColor(sdl, Byte(rec.clear.r), Byte(rec.clear.g), Byte(rec.clear.b), 255);
  SDL_RenderClear(sdl);
  for (const RawFill& f : rec.fills) {
    SDL_SetRenderDrawColor(sdl, f.r, f.g, f.b, f.a);
    SDL_RenderFillRectF(sdl, &f.rect);
  }
  for (const RawDraw& d : rec.draws) {
    // A hit flash is the picture added on top: the same blend as in play.
    if (d.blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(d.texture, d.blend);
    SDL_SetTextureColorMod(d.texture, d.r, d.g, d.b);
    SDL_SetTextureAlphaMod(d.texture, d.a);
    const SDL_Rect* src = d.src.w > 0 ? &d.src : nullptr;
    if (d.degrees == 0 && d.flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl, d.texture, src, &d.dst);
    else SDL_RenderCopyExF(sdl, d.texture, src, &d.dst, d.degrees, nullptr, d.flip);
    if (d.blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
  }
}

// What is alive in the scene right now.
struct Census {
  size_t objects = 0;
  int enemies = 0, enemyShots = 0, witchShots = 0, sparks = 0;
};

int ActiveIn(const std::vector<Ref<GameObject>>& pool) {
  int n = 0;
  for (const auto& go : pool) n += go && go->activeSelf();
  return n;
}

// The play scene as a player meets it: its own progress file, a fixed seed,
// level 4 of stage 1, a finger resting on the play area. Without the wave,
// the witch fires at an empty sky.
class PlayScene {
 public:
  explicit PlayScene(bool withWave = true, int stage = 1, int level = 4) {
    Random::Seed(1);
    game::GameManager::ResetSharedState();
    game::GameManager::CurrentStage = stage;
    game::GameManager::CurrentStageLevel = level;
    Renderer::SetCurrent(&benchsupport::OffscreenWindow().drawing());
    world_ = std::make_unique<World>();
    engine::SceneManager::LoadSceneNow(*world_, "PlayZone");
    // The witch must live through the measurement: her layer (8) and the
    // layer of everything that hurts her (9) stop touching. Her shots still
    // hit the enemies, so the hit effects go on as in play.
    Physics2D::IgnoreLayerCollision(game::PlayerController::kWitchLayer, game::PlayerController::kHazardLayer, true);
    // As the driver's "finger down": joins the next frame's input.
    UiSystem::Of(*world_);
    InputSystem::Of(*world_).QueueFinger(FingerPhase::Began, kFingerId, kFingerAt);
    if (game::FirePooling* fire = game::FirePooling::instance.get()) fire->CurrentTotalFiring = kFirePattern;
    if (!withWave) {
      std::string layout = "Stage" + std::to_string(stage) + "Level" + std::to_string(level);
      if (GameObject* go = world_->FindPath(layout)) go->SetActive(false);
      return;
    }
    // The wave must also stay whole: at this pattern the witch would clear it
    // within seconds, most of it on the way in, and a wave that loses an
    // enemy on the way never completes its formation, so it never fires. Its
    // enemies take every hit (the hit effects play) but do not die.
    world_->ForEachObject([](GameObject& go) {
      if (auto* enemy = go.GetComponent<game::EnemyNew>()) enemy->KillMeAfterThisFire = kDurable;
    });
  }
  ~PlayScene() {
    world_.reset();  // before the store: its objects may still save while they go
    Renderer::SetCurrent(nullptr);
    Physics2D::ResetLayerCollisions();
  }
  PlayScene(const PlayScene&) = delete;
  PlayScene& operator=(const PlayScene&) = delete;

  World& world() { return *world_; }
  // Empty when the scene is as it should be at the measured moment.
  std::string Fault(bool withWave = true) const {
    if (!game::FirePooling::instance) return "the scene has no fire pool";
    if (!world_->FindObjectOfType<game::PlayerController>()) return "the witch is gone";
    if (withWave && world_->CountActiveWithTag("Enemy") == 0) return "no wave is in play";
    return {};
  }
  void Frame() { world_->Frame(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Drawn and presented, as the window loop does: SDL only carries out a
  // frame's draws when it is presented, so an unpresented frame would be paid
  // for by the next measured one.
  void PresentedFrames(int n) {
    for (int i = 0; i < n; ++i) {
      Frame();
      SDL_RenderPresent(benchsupport::OffscreenWindow().sdlRenderer());
    }
  }
  static constexpr int kDrawnFrames = 30;
  // Up to the measured moment; only the last frames are drawn, enough to
  // fill the picture and text caches and grow the draw lists.
  void LeadIn() {
    RenderSystem& render = RenderSystem::Of(*world_);
    render.SetSuspended(true);
    Frames(static_cast<int>(kLeadIn * 60) - kDrawnFrames);
    render.SetSuspended(false);
    PresentedFrames(kDrawnFrames);
  }

  Census Count() const {
    Census c;
    c.objects = world_->objectCount();
    c.enemies = world_->CountActiveWithTag("Enemy");
    c.enemyShots = world_->CountActiveOfType(game::FireEnemy::StaticType());
    if (game::FirePooling* fire = game::FirePooling::instance.get()) c.witchShots = ActiveIn(fire->FireToPooledsList);
    if (game::HitsPooling* hits = game::HitsPooling::instance.get()) c.sparks = ActiveIn(hits->HitsPoolingList);
    return c;
  }

 private:
  benchsupport::ScratchStore store_{"play-bench"};
  std::unique_ptr<World> world_;
};

double Milliseconds(Uint64 ticks) { return benchsupport::InterleavedTimes::Milliseconds(ticks); }

// Where SDL's own allocations in the engine's frames come from: a further
// stretch of play with each draw carried out on its own, unmeasured.
struct SdlSources {
  std::array<double, RecordingRenderer::kKinds> perFrame{};
};
constexpr int kAttributedFrames = 120;

// Filled by the benchmarks for the summary at the end.
struct Figures {
  double frameMs = 0, floorMs = 0, firingOnlyMs = 0;
  double engineMs = 0, rawMs = 0, ratio = 0, engineSdlAllocs = -1, rawSdlAllocs = -1;
  SdlSources sdlSources;
  double updatesMs = 0, drawingMs = 0, partsRawMs = 0, lookupMs = 0;
  double allocsPerFrame = -1, firingOnlyAllocs = -1;
  double drawn = 0, textureDraws = 0, fills = 0, nineSlices = 0;
  Census census;
} g_figures;

void PutCensus(benchmark::State& state, const Census& c) {
  state.counters["objects"] = static_cast<double>(c.objects);
  state.counters["enemies"] = c.enemies;
  state.counters["enemy_shots"] = c.enemyShots;
  state.counters["witch_shots"] = c.witchShots;
  state.counters["sparks"] = c.sparks;
}

// (a) and (d): one whole frame of play, drawn, and its heap allocations.
void PlayFrame(benchmark::State& state, bool withWave, double& ms, double& allocs) {
  PlayScene scene(withWave);
  scene.LeadIn();
  if (std::string fault = scene.Fault(withWave); !fault.empty()) return state.SkipWithError(fault.c_str());
  SDL_Renderer* sdl = benchsupport::OffscreenWindow().sdlRenderer();
  long long frames = 0, drawn = 0, before = benchalloc::Count();
  Uint64 ticks = 0;
  benchalloc::StackTrace trace;
  for (auto _ : state) {
    Uint64 t0 = SDL_GetPerformanceCounter();
    scene.Frame();
    SDL_RenderPresent(sdl);
    ticks += SDL_GetPerformanceCounter() - t0;
    drawn += static_cast<long long>(RenderSystem::Of(scene.world()).lastDrawn().size());
    ++frames;
  }
  trace.Stop();
  allocs = static_cast<double>(benchalloc::Count() - before) / static_cast<double>(frames);
  ms = Milliseconds(ticks) / static_cast<double>(frames);
  state.counters["allocs/frame"] = allocs;
  state.counters["frame_ms"] = ms;
  state.counters["sprites_drawn"] = static_cast<double>(drawn) / static_cast<double>(frames);
  Census c = scene.Count();
  PutCensus(state, c);
  if (withWave) {
    g_figures.census = c;
    g_figures.drawn = static_cast<double>(drawn) / static_cast<double>(frames);
  }
}

void BM_PlayFrame(benchmark::State& state) { PlayFrame(state, true, g_figures.frameMs, g_figures.allocsPerFrame); }
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

// The same without the wave: the witch's pooled fire alone.
void BM_PlayFrameFiringOnly(benchmark::State& state) {
  PlayFrame(state, false, g_figures.firingOnlyMs, g_figures.firingOnlyAllocs);
}
BENCHMARK(BM_PlayFrameFiringOnly)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

// One frame of play drawn through the recorder: afterwards it holds that frame's draws.
void RecordFrame(PlayScene& scene, RecordingRenderer& rec) {
  rec.draws.clear();
  rec.fills.clear();
  rec.nineSlices = 0;
  Renderer::SetCurrent(&rec);
  scene.Frame();
  Renderer::SetCurrent(&benchsupport::OffscreenWindow().drawing());
}

SdlSources AttributeSdlAllocations(PlayScene& scene, RecordingRenderer& rec) {
  rec.sdlBy = {};
  rec.attributing = true;
  for (int i = 0; i < kAttributedFrames; ++i) {
    RecordFrame(scene, rec);
    SDL_RenderPresent(benchsupport::OffscreenWindow().sdlRenderer());
    rec.UsePlainRasters();
  }
  rec.attributing = false;
  SdlSources sources;
  for (size_t k = 0; k < sources.perFrame.size(); ++k)
    sources.perFrame[k] = static_cast<double>(rec.sdlBy[k]) / kAttributedFrames;
  return sources;
}

// A first frame and its floor, unmeasured: the floor's plain rasters are made
// in it, so its first measured frame does not pay for them.
void WarmFloor(PlayScene& scene, RecordingRenderer& rec) {
  SDL_Renderer* sdl = benchsupport::OffscreenWindow().sdlRenderer();
  RecordFrame(scene, rec);
  SDL_RenderPresent(sdl);
  DrawRaw(sdl, rec);
  SDL_RenderPresent(sdl);
}

void PutDrawCounts(benchmark::State& state, const RecordingRenderer& rec) {
  state.counters["texture_draws"] = static_cast<double>(rec.draws.size());
  state.counters["fills"] = static_cast<double>(rec.fills.size());
  g_figures.textureDraws = static_cast<double>(rec.draws.size());
  g_figures.fills = static_cast<double>(rec.fills.size());
  g_figures.nineSlices = rec.nineSlices;
}

// (b): the textures of one frame of play, the same count at the same sizes,
// straight through SDL.
void BM_RawSdlFloor(benchmark::State& state) {
  PlayScene scene;
  scene.LeadIn();
  if (std::string fault = scene.Fault(); !fault.empty()) return state.SkipWithError(fault.c_str());
  RecordingRenderer rec(benchsupport::OffscreenWindow().drawing());
  RecordFrame(scene, rec);
  SDL_Renderer* sdl = benchsupport::OffscreenWindow().sdlRenderer();
  long long frames = 0;
  Uint64 ticks = 0;
  for (auto _ : state) {
    Uint64 t0 = SDL_GetPerformanceCounter();
    DrawRaw(sdl, rec);
    SDL_RenderPresent(sdl);
    ticks += SDL_GetPerformanceCounter() - t0;
    ++frames;
  }
  g_figures.floorMs = Milliseconds(ticks) / static_cast<double>(frames);
  state.counters["frame_ms"] = g_figures.floorMs;
  PutDrawCounts(state, rec);
}
BENCHMARK(BM_RawSdlFloor)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

// (c): each frame of play, then exactly its draws again through SDL alone,
// so a busy machine slows both alike and the floor follows the scene.
void BM_PlayVsRawInterleaved(benchmark::State& state) {
  PlayScene scene;
  scene.LeadIn();
  if (std::string fault = scene.Fault(); !fault.empty()) return state.SkipWithError(fault.c_str());
  RecordingRenderer rec(benchsupport::OffscreenWindow().drawing());
  SDL_Renderer* sdl = benchsupport::OffscreenWindow().sdlRenderer();
  WarmFloor(scene, rec);
  benchsupport::InterleavedTimes times;
  for (auto _ : state)
    times.Add(
        sdl, [&] { RecordFrame(scene, rec); }, [&] { DrawRaw(sdl, rec); });
  g_figures.engineMs = times.engineMs();
  g_figures.rawMs = times.rawMs();
  g_figures.ratio = times.ratio();
  g_figures.engineSdlAllocs = times.engineSdlAllocsPerFrame();
  g_figures.rawSdlAllocs = times.rawSdlAllocsPerFrame();
  g_figures.sdlSources = AttributeSdlAllocations(scene, rec);
  state.counters["engine_ms"] = g_figures.engineMs;
  state.counters["raw_ms"] = g_figures.rawMs;
  state.counters["ratio"] = g_figures.ratio;
  PutDrawCounts(state, rec);
}
BENCHMARK(BM_PlayVsRawInterleaved)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

// (e): where the engine's share of (c) goes: each frame's updates alone
// (drawing suspended), then its drawing alone, then the same draws raw.
void BM_PlayFrameParts(benchmark::State& state) {
  PlayScene scene;
  scene.LeadIn();
  if (std::string fault = scene.Fault(); !fault.empty()) return state.SkipWithError(fault.c_str());
  RecordingRenderer rec(benchsupport::OffscreenWindow().drawing());
  SDL_Renderer* sdl = benchsupport::OffscreenWindow().sdlRenderer();
  RenderSystem& render = RenderSystem::Of(scene.world());
  LookupRenderer lookups(benchsupport::OffscreenWindow().drawing());
  Uint64 updateTicks = 0, drawTicks = 0, rawTicks = 0, lookupTicks = 0;
  long long frames = 0;
  for (auto _ : state) {
    Uint64 t0 = SDL_GetPerformanceCounter();
    render.SetSuspended(true);
    scene.Frame();
    render.SetSuspended(false);
    Uint64 t1 = SDL_GetPerformanceCounter();
    rec.draws.clear();
    rec.fills.clear();
    rec.nineSlices = 0;
    render.DrawFrame(rec);
    SDL_RenderPresent(sdl);
    Uint64 t2 = SDL_GetPerformanceCounter();
    DrawRaw(sdl, rec);
    SDL_RenderPresent(sdl);
    Uint64 t3 = SDL_GetPerformanceCounter();
    render.DrawFrame(lookups);
    lookupTicks += SDL_GetPerformanceCounter() - t3;
    updateTicks += t1 - t0;
    drawTicks += t2 - t1;
    rawTicks += t3 - t2;
    ++frames;
  }
  const double n = static_cast<double>(frames);
  g_figures.updatesMs = Milliseconds(updateTicks) / n;
  g_figures.drawingMs = Milliseconds(drawTicks) / n;
  g_figures.partsRawMs = Milliseconds(rawTicks) / n;
  g_figures.lookupMs = Milliseconds(lookupTicks) / n;
  state.counters["lookup_ms"] = g_figures.lookupMs;
  state.counters["updates_ms"] = g_figures.updatesMs;
  state.counters["drawing_ms"] = g_figures.drawingMs;
  state.counters["raw_ms"] = g_figures.partsRawMs;
}
BENCHMARK(BM_PlayFrameParts)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

// ------------------------------------------------------------ the densest moment of stage 5

// Level 10 of stage 5 with its first wave (a full formation) in place, and
// its big boss brought in beside it, firing one of its waves over and over.
// The boss is made durable like the wave's enemies, so the fight goes on.
class BossFight {
 public:
  static constexpr const char* kBoss = "Stage5BigEnemy";
  static constexpr double kFormationSeconds = 10;  // the first wave is in formation
  // The boss flies in for 4 s and lets its first wave go after 5 s; two more
  // waves have gone by 11 s, so the sky is as full as it gets.
  static constexpr double kFightSeconds = 11;

  // `wave` empty: the boss keeps its own choice of waves.
  explicit BossFight(const std::string& wave) : scene_(true, 5, 10) {
    // Undrawn: frames drawn and never presented pile up in SDL's queue.
    RenderSystem::Of(scene_.world()).SetSuspended(true);
    scene_.Frames(static_cast<int>(kFormationSeconds * 60));
    GameObject* go = game::Clones::Of(kBoss);
    boss_ = go ? go->GetComponent<game::BigEnemy>() : nullptr;
    if (!boss_) return;
    waves_ = boss_->FireWavesName;
    boss_->KillMeAfterThisFire = kDurable;
    if (!wave.empty()) boss_->FireWavesName = {wave};
  }

  PlayScene& scene() { return scene_; }
  const std::vector<std::string>& waves() const { return waves_; }
  std::string Fault() const {
    if (!boss_) return std::string("no ") + kBoss + " with a BigEnemy";
    if (std::string fault = scene_.Fault(); !fault.empty()) return fault;
    return {};
  }
  // Up to the measured moment, drawing only the last frames (as LeadIn).
  void LeadIn() {
    scene_.Frames(static_cast<int>(kFightSeconds * 60) - PlayScene::kDrawnFrames);
    RenderSystem::Of(scene_.world()).SetSuspended(false);
    scene_.PresentedFrames(PlayScene::kDrawnFrames);
  }
  // A stretch as long as the measured one, drawn: by its end the kept
  // enemies, puffs and waves, the world's lists and the pictures' rasters
  // are as many as the fight needs, as they are a while into any long
  // fight. Returns the heap allocations it made.
  long long WarmUp() {
    long long before = benchalloc::Count();
    scene_.PresentedFrames(kMeasuredFrames);
    return benchalloc::Count() - before;
  }
  int LiveBossShots() { return scene_.world().CountActiveOfType(game::BigEnemyFireWaveOne::StaticType()); }

 private:
  PlayScene scene_;
  game::BigEnemy* boss_ = nullptr;
  std::vector<std::string> waves_;
};

struct ThickestWave {
  std::string name;
  double meanShots = 0;
  int peakShots = 0;
};

// Each of the boss's waves in a fight of its own, undrawn: the one with the
// most live boss shots on average over the measured stretch. Chosen by
// count, so it follows whatever the boss's data says today.
ThickestWave FindThickestWave() {
  std::vector<std::string> names;
  {
    BossFight probe("");
    names = probe.waves();
  }
  ThickestWave best;
  for (const std::string& name : names) {
    BossFight fight(name);
    if (!fight.Fault().empty()) continue;
    fight.scene().Frames(static_cast<int>(BossFight::kFightSeconds * 60));
    long long sum = 0;
    int peak = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
      fight.scene().Frame();
      int n = fight.LiveBossShots();
      sum += n;
      peak = std::max(peak, n);
    }
    double mean = static_cast<double>(sum) / kMeasuredFrames;
    if (mean > best.meanShots) best = {name, mean, peak};
  }
  return best;
}

struct BossFigures {
  ThickestWave wave;
  double engineMs = 0, rawMs = 0, ratio = 0, allocsPerFrame = -1, draws = 0, shots = 0;
  double engineSdlAllocs = -1, rawSdlAllocs = -1;
  SdlSources sdlSources;
  int enemies = 0;
  long long mostAllocs = 0, allocatingFrames = 0, warmUpAllocs = 0;
} g_boss;

// SDL's own allocations (its malloc, calloc and realloc) in the frames of an
// interleaved case, presenting included.
void PrintSdlAllocations(double engine, double raw, const SdlSources& sources) {
  std::printf("      SDL's own allocations a frame: engine %.2f, raw floor %.2f\n", engine, raw);
  for (int k = 0; k < RecordingRenderer::kKinds; ++k)
    if (sources.perFrame[static_cast<size_t>(k)] >= 0.005)
      std::printf("        the engine's come from %s: %.2f a frame\n", RecordingRenderer::kKindNames[k],
                  sources.perFrame[static_cast<size_t>(k)]);
}

// (f): the densest moment of stage 5, interleaved with its raw floor as (c),
// and the heap allocations of its frames; with `outlines` the shot outlines
// setting is on (each shot drawn eight more times for its rim).
void MeasureBossFight(benchmark::State& state, bool outlines, BossFigures& figures) {
  figures.wave = FindThickestWave();
  if (figures.wave.name.empty()) return state.SkipWithError("no wave of the boss puts a shot in the sky");
  BossFight fight(figures.wave.name);
  if (std::string fault = fight.Fault(); !fault.empty()) return state.SkipWithError(fault.c_str());
  game::PlayerSettings::SetShotOutlines(outlines);  // in the fight's own progress file
  fight.LeadIn();
  figures.warmUpAllocs = fight.WarmUp();
  RecordingRenderer rec(benchsupport::OffscreenWindow().drawing(), 8192);
  SDL_Renderer* sdl = benchsupport::OffscreenWindow().sdlRenderer();
  WarmFloor(fight.scene(), rec);
  benchsupport::InterleavedTimes times;
  long long allocs = 0, shots = 0, draws = 0, most = 0, allocating = 0;
  benchalloc::StackTrace trace;
  auto engineFrame = [&] {
    long long before = benchalloc::Count();
    RecordFrame(fight.scene(), rec);
    long long made = benchalloc::Count() - before;
    allocs += made;
    most = std::max(most, made);
    allocating += made > 0;
  };
  for (auto _ : state) {
    times.Add(sdl, engineFrame, [&] { DrawRaw(sdl, rec); });
    shots += fight.LiveBossShots();
    draws += static_cast<long long>(rec.draws.size());
  }
  trace.Stop();
  const double n = static_cast<double>(times.frames);
  figures.engineMs = times.engineMs();
  figures.rawMs = times.rawMs();
  figures.ratio = times.ratio();
  figures.engineSdlAllocs = times.engineSdlAllocsPerFrame();
  figures.rawSdlAllocs = times.rawSdlAllocsPerFrame();
  figures.sdlSources = AttributeSdlAllocations(fight.scene(), rec);
  figures.allocsPerFrame = static_cast<double>(allocs) / n;
  figures.shots = static_cast<double>(shots) / n;
  figures.draws = static_cast<double>(draws) / n;
  figures.enemies = fight.scene().world().CountActiveWithTag("Enemy");
  figures.mostAllocs = most;
  figures.allocatingFrames = allocating;
  state.counters["engine_ms"] = figures.engineMs;
  state.counters["raw_ms"] = figures.rawMs;
  state.counters["ratio"] = figures.ratio;
  state.counters["allocs/frame"] = figures.allocsPerFrame;
  state.counters["boss_shots"] = figures.shots;
  state.counters["texture_draws"] = figures.draws;
  state.counters["enemies"] = figures.enemies;
}

void BM_Stage5BossFight(benchmark::State& state) { MeasureBossFight(state, false, g_boss); }
BENCHMARK(BM_Stage5BossFight)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

void BM_Stage5BossFightShotOutlines(benchmark::State& state) {
  BossFigures outlined;
  MeasureBossFight(state, true, outlined);
}
BENCHMARK(BM_Stage5BossFightShotOutlines)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

void PrintBossSummary() {
  const BossFigures& f = g_boss;
  std::printf(
      "\nStage 5, level 10, its first wave in formation and %s firing its thickest wave (%s: %.1f live shots on "
      "average, %d at most), %d frames measured after as many of warm-up (%lld allocations):\n",
      BossFight::kBoss, f.wave.name.c_str(), f.wave.meanShots, f.wave.peakShots, kMeasuredFrames, f.warmUpAllocs);
  std::printf("  %d enemies, %.1f boss shots and %.0f texture draws a frame\n", f.enemies, f.shots, f.draws);
  std::printf(
      "  (f) interleaved: engine %.3f ms, raw %.3f ms, ratio %.3f; heap allocations a frame: %.2f (%lld frames "
      "allocate, at most %lld in one)\n",
      f.engineMs, f.rawMs, f.ratio, f.allocsPerFrame, f.allocatingFrames, f.mostAllocs);
  PrintSdlAllocations(f.engineSdlAllocs, f.rawSdlAllocs, f.sdlSources);
}

// ------------------------------------------------------------ a sky full of enemy shots

// (g): level 4 of stage 1 as above, with 5,000 more enemy shots in flight
// all over the screen, against the same scene without them. The scene runs
// on in blocks of frames, the extra shots in the sky for one block and
// handed back to the pool for the next, so both figures come from the same
// stretch of play on the same machine at the same moment. Shots that leave
// the screen are sent again from the right, so the sky stays as full.
constexpr int kStormShots = 5000;
constexpr int kStormBlock = 30;  // frames with the shots, then as many without

class ShotStorm {
 public:
  ShotStorm() { shots_.reserve(kStormShots); }

  // Fills the sky: shots scattered over the whole screen.
  void Fill() {
    while (static_cast<int>(shots_.size()) < kStormShots) Send({Uniform(-13, 13), Uniform(-6, 6), 0});
  }
  // Replaces the shots that left the screen with new ones coming in from the right.
  void TopUp() {
    std::erase_if(shots_, [](const Ref<GameObject>& shot) { return !shot || !shot->activeSelf(); });
    while (static_cast<int>(shots_.size()) < kStormShots) Send({Uniform(10, 13), Uniform(-6, 6), 0});
  }
  // Every extra shot back to the pool.
  void Clear() {
    for (const Ref<GameObject>& shot : shots_)
      if (shot && shot->activeSelf())
        if (auto* fire = shot->GetComponent<game::FireEnemy>()) fire->Leave();
    shots_.clear();
  }
  int inFlight() const { return static_cast<int>(shots_.size()); }

 private:
  void Send(Vec3 at) {
    GameObject* shot = game::EnemyFirePooling::Shoot("SimpleFireEnemy", at);
    if (!shot) return;
    shots_.emplace_back(shot);
  }
  // Its own stream, so the game's seeded sequence runs as without the storm.
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

  std::vector<Ref<GameObject>> shots_;
  std::minstd_rand random_{23};
};

struct StormFigures {
  double engineMs = 0, noneMs = 0, ratio = 0, allocsPerFrame = -1, shots = 0;
} g_storm;

void BM_FiveThousandEnemyShots(benchmark::State& state) {
  PlayScene scene;
  scene.LeadIn();
  if (std::string fault = scene.Fault(); !fault.empty()) return state.SkipWithError(fault.c_str());
  ShotStorm storm;
  SDL_Renderer* sdl = benchsupport::OffscreenWindow().sdlRenderer();
  auto timed = [&](bool withShots) {
    if (withShots) storm.TopUp();
    Uint64 t0 = SDL_GetPerformanceCounter();
    scene.Frame();
    SDL_RenderPresent(sdl);
    return SDL_GetPerformanceCounter() - t0;
  };
  // One round of each untimed, so the pool, the lists and the caches have grown.
  storm.Fill();
  scene.PresentedFrames(kStormBlock);
  storm.Clear();
  scene.PresentedFrames(kStormBlock);
  Uint64 withTicks = 0, noneTicks = 0;
  long long withFrames = 0, noneFrames = 0, allocs = 0, shots = 0;
  benchalloc::StackTrace trace;
  for (auto _ : state) {
    storm.Fill();
    for (int i = 0; i < kStormBlock; ++i) {
      long long before = benchalloc::Count();
      withTicks += timed(true);
      allocs += benchalloc::Count() - before;
      shots += storm.inFlight();
      ++withFrames;
    }
    storm.Clear();
    for (int i = 0; i < kStormBlock; ++i) {
      noneTicks += timed(false);
      ++noneFrames;
    }
  }
  trace.Stop();
  g_storm.engineMs = Milliseconds(withTicks) / static_cast<double>(withFrames);
  g_storm.noneMs = Milliseconds(noneTicks) / static_cast<double>(noneFrames);
  g_storm.ratio = static_cast<double>(withTicks) / static_cast<double>(noneTicks) * static_cast<double>(noneFrames) /
                  static_cast<double>(withFrames);
  g_storm.allocsPerFrame = static_cast<double>(allocs) / static_cast<double>(withFrames);
  g_storm.shots = static_cast<double>(shots) / static_cast<double>(withFrames);
  state.counters["engine_ms"] = g_storm.engineMs;
  state.counters["none_ms"] = g_storm.noneMs;
  state.counters["ratio"] = g_storm.ratio;
  state.counters["allocs/frame"] = g_storm.allocsPerFrame;
}
BENCHMARK(BM_FiveThousandEnemyShots)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames / kStormBlock);

void PrintStormSummary() {
  const StormFigures& f = g_storm;
  std::printf("\nLevel 4 of stage 1 as above, %d frames with %.0f extra enemy shots in flight, as many without:\n",
              kMeasuredFrames, f.shots);
  std::printf("  (g) %d enemy shots: engine %.3f ms, none %.3f ms, ratio %.2f; heap allocations a frame: %.2f\n",
              kStormShots, f.engineMs, f.noneMs, f.ratio, f.allocsPerFrame);
}

// ------------------------------------------------------------ where the allocations come from

long long g_delivered = 0;

// Counts the trigger enters delivered to its object (each side of an enter
// is delivered on its own).
class EnterCounter : public engine::Behaviour {
  MOONBROOM_COMPONENT(EnterCounter)
 public:
  void OnTriggerEnter2D(engine::Collider2D&) override { ++g_delivered; }
};

}  // namespace

MOONBROOM_DESCRIBE(EnterCounter, engine::Behaviour) {}

namespace {

void CountEntersOn(GameObject& go) {
  if (go.GetComponent<Collider2D>() && !go.GetComponent<EnterCounter>()) go.AddComponent<EnterCounter>();
}

// Follows the pools and the enemy shots from frame to frame.
class EventCounter {
 public:
  static constexpr float kShotStep = 0.5f;  // more than a witch shot flies in a frame

  long long volleys = 0, shotsFired = 0, shotsHit = 0, shotsLeft = 0, sparksOn = 0, sparksOff = 0, enemyShotsMade = 0;

  void Look(World& world) {
    if (game::FirePooling* fire = game::FirePooling::instance.get()) {
      long long fired = shotsFired;
      // A shot put back and sent out again within one frame jumps back to
      // the witch; one a step from the edge a frame before had left the screen.
      Follow(fire->FireToPooledsList, shots_, 1.0f, [&](Vec2 before, Vec2 now, Change change) {
        if (change != Change::Off) ++shotsFired;
        if (change == Change::On) return;
        bool left = change == Change::Reused ? before.x > game::Fire::kLeaveX - kShotStep : now.x > game::Fire::kLeaveX;
        ++(left ? shotsLeft : shotsHit);
      });
      volleys += shotsFired > fired;  // one volley at most in a frame of 1/60 s
    }
    // A spark does not move: a moved one was put back and shown again.
    if (game::HitsPooling* hits = game::HitsPooling::instance.get())
      Follow(hits->HitsPoolingList, sparks_, 0.001f, [&](Vec2, Vec2, Change change) {
        if (change != Change::Off) ++sparksOn;
        if (change != Change::On) ++sparksOff;
      });
    std::vector<Handle> now;
    for (Component* c : world.FindObjectsOfType(game::FireEnemy::StaticType())) {
      now.push_back(c->handle());
      if (std::find(enemyShots_.begin(), enemyShots_.end(), c->handle()) != enemyShots_.end()) continue;
      ++enemyShotsMade;
      CountEntersOn(c->gameObject());
    }
    enemyShots_ = std::move(now);
  }
  void Reset() { volleys = shotsFired = shotsHit = shotsLeft = sparksOn = sparksOff = enemyShotsMade = 0; }

 private:
  enum class Change { On, Off, Reused };
  struct Seen {
    bool on = false;
    Vec2 at{};
  };

  // `jump`: how far back towards the start (left, for shots) or away (any
  // way, for sparks) a pooled object must have gone to count as reused.
  template <class F>
  static void Follow(const std::vector<Ref<GameObject>>& pool, std::vector<Seen>& was, float jump, F changed) {
    was.resize(pool.size());
    for (size_t i = 0; i < pool.size(); ++i) {
      GameObject* go = pool[i].get();
      if (!go) continue;
      Seen now{go->activeSelf(), go->transform().position().xy()};
      bool reused =
          now.on && was[i].on && (jump >= 1 ? was[i].at.x - now.at.x > jump : (now.at - was[i].at).length() > jump);
      if (now.on != was[i].on) changed(was[i].at, now.at, now.on ? Change::On : Change::Off);
      else if (reused) changed(was[i].at, now.at, Change::Reused);
      was[i] = now;
    }
  }

  std::vector<Seen> shots_, sparks_;
  std::vector<Handle> enemyShots_;
};

template <class F>
long long AllocationsOf(F&& call) {
  long long before = benchalloc::Count();
  call();
  return benchalloc::Count() - before;
}

GameObject* FirstInPool(const std::vector<Ref<GameObject>>& pool, bool active) {
  for (const auto& go : pool)
    if (go && go->activeSelf() == active) return go.get();
  return nullptr;
}

// What one trigger enter costs the physics, both sides delivered: two
// colliders alone in a world, meeting once they have met and parted before.
long long AllocationsOfOneEnter() {
  World world;
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B");
  a.AddComponent<BoxCollider2D>();
  b.AddComponent<BoxCollider2D>();
  auto place = [&](float x) {
    b.transform().SetLocalPosition({x, 0, 0});
    return AllocationsOf([&] { world.Frame(kFrame); });
  };
  long long meet = 0, apart = 0;
  for (int i = 0; i < 3; ++i) {  // the last round: every list already grown
    apart = place(5);
    place(5);
    meet = place(0);
  }
  return meet - apart;
}

// The same stretch of play as BM_PlayFrame, frame by frame, counting what
// happens in each; then what each of those things costs on its own, done
// once by hand on the scene as it stands at the end.
void PrintAllocationSources() {
  long long enter = AllocationsOfOneEnter();
  PlayScene scene;
  scene.LeadIn();
  if (std::string fault = scene.Fault(); !fault.empty()) {
    std::printf("allocation sources: %s\n", fault.c_str());
    return;
  }
  World& world = scene.world();
  world.ForEachObject(CountEntersOn);
  EventCounter events;
  events.Look(world);
  events.Reset();
  g_delivered = 0;
  long long total = 0, most = 0;
  int clean = 0;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    long long before = benchalloc::Count();
    scene.Frame();
    long long n = benchalloc::Count() - before;
    total += n;
    most = std::max(most, n);
    clean += n == 0;
    events.Look(world);
  }
  // The counter comes last on its object, so it misses the enemy's side of
  // a hit: the enemy puts the shot back first and the delivery stops there.
  // Either the shot's side was delivered before (counted) or not at all, so
  // each hit adds one side to the count.
  long long delivered = g_delivered;

  game::FirePooling* fire = game::FirePooling::instance.get();
  game::HitsPooling* hits = game::HitsPooling::instance.get();
  game::PlayerController* witch = world.FindObjectOfType<game::PlayerController>();
  game::EnemyNew* enemy = world.FindObjectOfType<game::EnemyNew>();
  game::SoundManager* sound = game::SoundManager::Instance();
  if (!fire || !hits || !witch || !enemy || !sound) {
    std::printf("allocation sources: the scene lacks its fire pool, hit pool, witch, enemies or sound\n");
    return;
  }
  long long pointList = AllocationsOf([&] { benchmark::DoNotOptimize(witch->BulletPoints(kFirePattern)); });
  long long volleySound = AllocationsOf([&] { sound->PlaySfx(fire->firename); });
  long long shotOn = AllocationsOf([&] { fire->ins(witch->transform().position(), 0); });
  GameObject* shot = FirstInPool(fire->FireToPooledsList, true);
  long long shotBack = shot ? AllocationsOf([&] { fire->DestroyFireToPooled(*shot); }) : -1;
  long long sparkOn = shot ? AllocationsOf([&] { hits->EnemyHitPToPooled(shot->transform()); }) : -1;
  GameObject* spark = FirstInPool(hits->HitsPoolingList, true);
  long long sparkOff = spark ? AllocationsOf([&] { hits->DestroyEnemyHitPToPooled(*spark); }) : -1;
  Vec3 at = enemy->transform().position();
  long long enemyShot = AllocationsOf([&] { game::EnemyFirePooling::Shoot(enemy->MyFireName, at); });
  long long drawing =
      AllocationsOf([&] { RenderSystem::Of(world).DrawFrame(benchsupport::OffscreenWindow().drawing()); });

  const double frames = kMeasuredFrames;
  auto rate = [&](long long n) { return static_cast<double>(n) / frames; };
  struct Row {
    const char* what;
    double each, perFrame;
  } rows[] = {
      {"trigger enter, one side delivered", static_cast<double>(enter) / 2, rate(delivered + events.shotsHit)},
      {"witch shot switched on from the pool", static_cast<double>(shotOn), rate(events.shotsFired)},
      {"witch shot back to the pool (hit or gone)", static_cast<double>(shotBack),
       rate(events.shotsHit + events.shotsLeft)},
      {"hit spark switched on, with its timer", static_cast<double>(sparkOn), rate(events.sparksOn)},
      {"hit spark switched off", static_cast<double>(sparkOff), rate(events.sparksOff)},
      {"volley: the list of launch points", static_cast<double>(pointList), rate(events.volleys)},
      {"volley: its sound", static_cast<double>(volleySound), rate(events.volleys)},
      {"enemy shot sent from the pool", static_cast<double>(enemyShot), rate(events.enemyShotsMade)},
      {"drawing the frame", static_cast<double>(drawing), 1},
  };
  std::sort(std::begin(rows), std::end(rows),
            [](const Row& x, const Row& y) { return x.each * x.perFrame > y.each * y.perFrame; });
  double measured = static_cast<double>(total) / frames, accounted = 0;
  std::printf(
      "\nHeap allocations during play: %.2f a frame over %d frames (most in one frame: %lld; frames "
      "with none: %d)\n",
      measured, kMeasuredFrames, most, clean);
  std::printf("  %-44s %8s %10s %12s\n", "source", "each", "per frame", "allocs/frame");
  for (const Row& r : rows) {
    accounted += r.each * r.perFrame;
    std::printf("  %-44s %8.1f %10.3f %12.2f\n", r.what, r.each, r.perFrame, r.each * r.perFrame);
  }
  std::printf("  %-44s %8s %10s %12.2f\n", "not accounted for", "", "", measured - accounted);
  std::printf(
      "  (%lld volleys, %lld shots fired, %lld hit an enemy, %lld left the screen; sparks on %lld, off "
      "%lld; %lld enemy shots sent; %lld trigger sides delivered)\n",
      events.volleys, events.shotsFired, events.shotsHit, events.shotsLeft, events.sparksOn, events.sparksOff,
      events.enemyShotsMade, delivered);
}

void PrintSummary() {
  const Figures& f = g_figures;
  const Census& c = f.census;
  std::printf(
      "\nPlay scene, level 4 of stage 1, fire pattern %d, %.0f s in, %d frames measured, 1440 x 960 "
      "offscreen:\n",
      kFirePattern, kLeadIn, kMeasuredFrames);
  std::printf("  alive at the end: %zu objects; %d enemies, %d enemy shots, %d witch shots, %d hit sparks\n", c.objects,
              c.enemies, c.enemyShots, c.witchShots, c.sparks);
  std::printf(
      "  drawn a frame: %.1f world sprites and emitters; %.0f texture draws in all (with the pieces of "
      "%.0f nine-slice panels), %.0f fills\n",
      f.drawn, f.textureDraws, f.nineSlices, f.fills);
  std::printf("  (a) whole frame: %.3f ms   firing only, no wave: %.3f ms\n", f.frameMs, f.firingOnlyMs);
  std::printf("  (b) raw SDL floor, one recorded frame: %.3f ms\n", f.floorMs);
  std::printf("  (c) interleaved: engine %.3f ms, raw %.3f ms, ratio %.3f\n", f.engineMs, f.rawMs, f.ratio);
  PrintSdlAllocations(f.engineSdlAllocs, f.rawSdlAllocs, f.sdlSources);
  if (f.partsRawMs > 0)
    std::printf("  (e) apart: updates %.3f ms, drawing %.3f ms, the same draws raw %.3f ms\n", f.updatesMs, f.drawingMs,
                f.partsRawMs);
  std::printf("  (d) heap allocations a frame: %.2f   firing only, no wave: %.2f\n", f.allocsPerFrame,
              f.firingOnlyAllocs);
}

}  // namespace

int main(int argc, char** argv) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log::SetEcho(false);  // the game's own lines would break up the table
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_figures.frameMs > 0) PrintSummary();
  if (g_boss.engineMs > 0) PrintBossSummary();
  if (g_storm.engineMs > 0) PrintStormSummary();
  PrintAllocationSources();
  return 0;
}
