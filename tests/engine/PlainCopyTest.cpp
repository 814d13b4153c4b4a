// SDL's software renderer draws most pictures as plain copies: opaque rasters
// unblended, rasters at their own size, steady looks baked into rasters of
// their own. Each must put on the screen what SDL's own blending, scaling,
// mirroring, turning and tinting put there.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Loader.h"
#include "engine/core/World.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Assets.h"

using namespace engine;

namespace {

constexpr int kSide = 96;
constexpr Color kBackground{0.3f, 0.4f, 0.5f, 1};

struct Frame {
  std::vector<Uint32> pixels;
  static int Channel(Uint32 p, int shift) { return static_cast<int>((p >> shift) & 0xff); }
  // The largest difference of any channel of any pixel.
  int Difference(const Frame& other) const {
    int most = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
      for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(Channel(pixels[i], shift) - Channel(other.pixels[i], shift)));
    return most;
  }
  // The pixels the drawing changed: how many, and their centre.
  struct Coverage {
    int count = 0;
    double x = 0, y = 0;
    int left = kSide, right = -1, top = kSide, bottom = -1;
  };
  // `redOnly`: only the red pixels (the flag's triangle).
  Coverage Covered(Uint32 background, bool redOnly = false) const {
    Coverage c;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const Uint32 p = pixels[static_cast<size_t>(y * kSide + x)];
        int change = 0;
        for (int shift : {0, 8, 16})
          change = std::max(change, std::abs(Channel(p, shift) - Channel(background, shift)));
        if (change < 40 || (redOnly && Channel(p, 16) < std::max(Channel(p, 8), Channel(p, 0)) + 60)) continue;
        ++c.count, c.x += x, c.y += y;
        c.left = std::min(c.left, x), c.right = std::max(c.right, x);
        c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
      }
    if (c.count) c.x /= c.count, c.y /= c.count;
    return c;
  }
};

class PlainCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::SetRoots(std::string(MOONBROOM_TEST_FIXTURES) + "/render_assets");
    Loader::ClearCache();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    drawing_ = std::make_unique<SdlRenderer>(renderer_);
  }
  void TearDown() override {
    drawing_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    Assets::SetRoots(previous_);
    Loader::ClearCache();
  }
  Frame Draw(const std::function<void()>& draw) {
    drawing_->Clear(kBackground);
    draw();
    SDL_RenderFlush(renderer_);
    Frame f;
    for (int y = 0; y < kSide; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
      f.pixels.insert(f.pixels.end(), row, row + kSide);
    }
    return f;
  }
  Uint32 Background() const {
    return SDL_MapRGB(surface_->format, static_cast<Uint8>(std::lround(kBackground.r * 255)),
                      static_cast<Uint8>(std::lround(kBackground.g * 255)),
                      static_cast<Uint8>(std::lround(kBackground.b * 255)));
  }

  std::string previous_ = Assets::SourceRoot();
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawing_;
};

TEST_F(PlainCopyTest, AnOpaqueRasterIsCopiedAndDrawsWhatBlendingDrew) {
  TextureView red = drawing_->Picture("red", 32, 32);
  ASSERT_TRUE(red);
  EXPECT_TRUE(red.opaque);
  EXPECT_FALSE(drawing_->Picture("flag", 40, 20).opaque) << "a picture with transparent pixels is blended";
  for (float alpha : {1.0f, 0.5f}) {
    const Color tint{1, 0.8f, 1, alpha};
    Frame copied = Draw([&] { drawing_->Draw(red, 10, 12, 32, 32, 0, false, false, tint); });
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(red.texture, &mode);
    EXPECT_EQ(mode, alpha < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE) << "faded, it blends";
    // The same raster drawn as any other picture: blended.
    TextureView blended = red;
    blended.opaque = false;
    SDL_SetTextureBlendMode(red.texture, SDL_BLENDMODE_BLEND);
    Frame reference = Draw([&] { drawing_->Draw(blended, 10, 12, 32, 32, 0, false, false, tint); });
    EXPECT_LE(copied.Difference(reference), 1) << "alpha " << alpha;
  }
}

TEST_F(PlainCopyTest, ARasterWithinAPixelOfItsSizeIsDrawnAtItsOwnSizeWhereItWasToBe) {
  struct Case {
    float x, y, w, h;
  } cases[] = {{10.4f, 10.4f, 20.4f, 20.4f}, {10.6f, 20.2f, 19.6f, 20.8f}, {30.5f, 5.5f, 20.0f, 20.0f}};
  TextureView red = drawing_->Picture("red", 20, 20);
  for (const Case& c : cases) {
    const Frame::Coverage drawn = Draw([&] {
                                    drawing_->Draw(red, c.x, c.y, c.w, c.h, 0, false, false, Color{1, 1, 1, 1});
                                  }).Covered(Background());
    EXPECT_EQ(drawn.right - drawn.left + 1, 20) << c.x << "," << c.y;
    EXPECT_EQ(drawn.bottom - drawn.top + 1, 20) << c.x << "," << c.y;
    EXPECT_NEAR(drawn.x + 0.5, c.x + c.w / 2, 0.5) << "centred where it was to be";
    EXPECT_NEAR(drawn.y + 0.5, c.y + c.h / 2, 0.5) << "centred where it was to be";
  }
}

// Drawn often enough, a look is baked into a raster of its own; before, SDL
// draws it. Both must look the same.
TEST_F(PlainCopyTest, ABakedLookDrawsWhatSdlDrew) {
  struct Case {
    const char* what;
    float w, h, degrees;
    bool flipX, flipY, added;
    Color tint;
  } cases[] = {
      {"mirrored", 40, 20, 0, true, false, false, {1, 1, 1, 1}},
      {"upside down", 40, 20, 0, false, true, false, {1, 1, 1, 1}},
      {"tinted and faded", 40, 20, 0, false, false, false, {0.8f, 0.4f, 1, 0.6f}},
      {"mirrored, tinted", 40, 20, 0, true, false, false, {1, 1, 1, 0.8f}},
      {"turned", 40, 20, 30, false, false, false, {1, 1, 1, 1}},
      {"turned and mirrored", 40, 20, -64, true, false, false, {1, 1, 1, 1}},
      {"scaled (its stretched twin)", 60, 30, 0, false, false, false, {1, 1, 1, 1}},
      {"added on top (a flash)", 40, 20, 0, false, false, true, {1, 1, 1, 0.7f}},
  };
  for (const Case& c : cases) {
    drawing_ = std::make_unique<SdlRenderer>(renderer_);  // nothing baked yet
    TextureView flag = drawing_->Picture("flag", 40, 20);
    ASSERT_TRUE(flag);
    auto draw = [&] {
      if (c.added) SDL_SetTextureBlendMode(flag.texture, SDL_BLENDMODE_ADD);
      drawing_->Draw(flag, 48 - c.w / 2, 48 - c.h / 2, c.w, c.h, c.degrees, c.flipX, c.flipY, c.tint);
      if (c.added) SDL_SetTextureBlendMode(flag.texture, SDL_BLENDMODE_BLEND);
    };
    const unsigned long long plain = drawing_->pictures().rasterCount();
    Frame bySdl = Draw(draw);
    for (int i = 2; i < PictureCache::kBakeAfter; ++i) Draw(draw);
    EXPECT_EQ(drawing_->pictures().rasterCount(), plain) << c.what << ": not baked before it was seen often";
    Frame baked = Draw(draw);
    EXPECT_EQ(drawing_->pictures().rasterCount(), plain + 1) << c.what << ": baked";
    if (c.degrees == 0) {
      EXPECT_LE(baked.Difference(bySdl), 3) << c.what;
      continue;
    }
    // Turned pictures are placed and sampled a little differently: the same
    // pixels turned the same way, within a pixel.
    for (bool redOnly : {false, true}) {
      const Frame::Coverage a = bySdl.Covered(Background(), redOnly), b = baked.Covered(Background(), redOnly);
      EXPECT_NEAR(a.count, b.count, a.count * 0.06) << c.what;
      EXPECT_NEAR(a.x, b.x, 1.0) << c.what;
      EXPECT_NEAR(a.y, b.y, 1.0) << c.what;
    }
  }
}

TEST_F(PlainCopyTest, AFadeBakesNothingAndNeitherDoParticleTints) {
  TextureView flag = drawing_->Picture("flag", 40, 20);
  const unsigned long long before = drawing_->pictures().rasterCount();
  for (int level = 0; level < 32; ++level)
    Draw([&] { drawing_->Draw(flag, 20, 20, 40, 20, 0, false, false, Color{1, 1, 1, level / 31.0f}); });
  EXPECT_EQ(drawing_->pictures().rasterCount(), before) << "each level of the fade was seen once";

  // A picture drawn at many sizes (on steps) keeps its tints on SDL's side.
  drawing_->PreparePicture("red", {20, 20}, 0.5f, 1);
  TextureView spark = drawing_->Picture("red", 15, 15);
  const unsigned long long prepared = drawing_->pictures().rasterCount();
  for (int i = 0; i < 2 * PictureCache::kBakeAfter; ++i)
    Draw([&] { drawing_->Draw(spark, 20, 20, 15, 15, 0, false, false, Color{1, 0.5f, 0.2f, 0.5f}); });
  EXPECT_EQ(drawing_->pictures().rasterCount(), prepared);
}

// A cloud may face either way and is drawn faded: both of its looks are made
// when it is made, so neither of its first crossings makes a raster.
TEST_F(PlainCopyTest, ASpriteMadeReadyBothWaysDrawsEitherWayWithoutANewRaster) {
  World world;
  GameObject& cloud = world.CreateObject("Cloud");
  cloud.SetActive(false);
  auto* sprite = cloud.AddComponent<SpriteRenderer>();
  sprite->sprite = "flag";
  sprite->color = {1, 1, 1, 0.8f};
  Renderer::SetCurrent(drawing_.get());
  RenderSystem::Of(world).PrepareDraws(cloud, true);
  const unsigned long long prepared = drawing_->pictures().rasterCount();
  EXPECT_EQ(prepared, 3u) << "its raster, and its faded look each way";
  cloud.SetActive(true);
  for (float facing : {1.0f, -1.0f}) {
    cloud.transform().SetLocalScale({facing, 1, 1});
    for (int i = 0; i < PictureCache::kBakeAfter; ++i) Draw([&] { RenderSystem::Of(world).DrawFrame(*drawing_); });
    EXPECT_EQ(drawing_->pictures().rasterCount(), prepared) << "facing " << facing;
  }
  Renderer::SetCurrent(nullptr);
}

// SDL scales a draw that crosses the window's edge into a surface of its own
// each time (and blends its half-transparent pixels twice): the draw is cut
// at the edge instead, and shows what SDL shows of it away from the edge.
TEST_F(PlainCopyTest, AScaledDrawAcrossTheEdgeIsCutThereAndShowsWhatSdlShowed) {
  TextureView flag = drawing_->Picture("flag", 40, 20);
  Frame cut = Draw([&] { drawing_->Draw(flag, -24, 40, 80, 40, 0, false, false, Color{1, 1, 1, 1}); });
  // SDL's own: the same draw made whole, 40 pixels further right.
  Frame whole = Draw([&] {
    SDL_FRect dst{16, 40, 80, 40};
    SDL_RenderCopyF(renderer_, flag.texture, nullptr, &dst);
  });
  const Frame::Coverage drawn = cut.Covered(Background());
  EXPECT_EQ(drawn.left, 0);
  EXPECT_EQ(drawn.bottom, 79);
  int differing = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x + 40 < kSide; ++x)
      differing +=
          cut.pixels[static_cast<size_t>(y * kSide + x)] != whole.pixels[static_cast<size_t>(y * kSide + x + 40)];
  EXPECT_EQ(differing, 0);
}

// On a window, SDL's software renderer draws into the window's surface: a
// plain copy of a picture with transparent pixels is blitted there at once
// from its runs, in its place among the queued draws and inside the clip,
// and shows what SDL's blended copy of the same raster showed.
TEST(RunsBlitTest, APlainCopyFromRunsShowsWhatSdlsBlendShowedInOrderAndClipped) {
  const std::string previous = Assets::SourceRoot();
  Assets::SetRoots(std::string(MOONBROOM_TEST_FIXTURES) + "/render_assets");
  // Offscreen and unaccelerated, as the game's headless window: no display server's or
  // graphics driver's libraries are loaded (nor leak).
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("runs", 0, 0, kSide, kSide, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  {
    SdlRenderer drawing(sdl);
    drawing.BeginFrame();
    TextureView flag = drawing.Picture("flag", 40, 20);
    ASSERT_TRUE(flag.runs) << "a blended raster of the software renderer is kept in runs";
    const PixelRect left{0, 0, 40, kSide};
    struct Case {
      const char* what;
      bool before, after, clipped, added;
    } cases[] = {{"alone", false, false, false, false},
                 {"between queued draws", true, true, false, false},
                 {"clipped", true, false, true, false},
                 {"added on top (a flash, before its twin is made)", true, false, false, true}};
    auto read = [&] {
      drawing.EndFrame();
      std::vector<Uint32> pixels(kSide * kSide);
      SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kSide * 4);
      return Frame{pixels};
    };
    for (const Case& c : cases) {
      auto scene = [&](const std::function<void()>& picture) {
        drawing.Clear(kBackground);
        if (c.before) drawing.FillRect(25, 25, 20, 20, Color{0.1f, 0.9f, 0.2f, 1});
        if (c.clipped) drawing.Clip(&left);
        if (c.added) SDL_SetTextureBlendMode(flag.texture, SDL_BLENDMODE_ADD);
        picture();
        SDL_SetTextureBlendMode(flag.texture, SDL_BLENDMODE_BLEND);
        if (c.clipped) drawing.Clip(nullptr);
        if (c.after) drawing.FillRect(50, 35, 12, 12, Color{1, 1, 0, 0.5f});
        return read();
      };
      const Frame blitted = scene([&] { drawing.Draw(flag, 20, 30, 40, 20, 0, false, false, Color{1, 1, 1, 1}); });
      const Frame bySdl = scene([&] {
        SDL_FRect dst{20, 30, 40, 20};
        SDL_RenderCopyF(sdl, flag.texture, nullptr, &dst);
      });
      EXPECT_LE(blitted.Difference(bySdl), 1) << c.what;
    }
    // Blitted into the window's surface itself, by the frame's end, with no help from SDL's queue.
    drawing.Clear(kBackground);
    SDL_RenderFlush(sdl);
    drawing.Draw(flag, 20, 30, 40, 20, 0, false, false, Color{1, 1, 1, 1});
    drawing.EndFrame();
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    const Uint32 red = static_cast<const Uint32*>(surface->pixels)[40 * (surface->pitch / 4) + 24];
    EXPECT_GT(Frame::Channel(red, 16), 200) << "the flag's red triangle is in the window's surface";
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Assets::SetRoots(previous);
}

}  // namespace
