// Plain copies from runs put on the screen exactly what SDL's own blit of
// the same pixels put there, however they are cut; a batch of them carried
// out in bands on several threads makes exactly the picture of one pass.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Workers.h"
#include "engine/render/BlitBatch.h"
#include "engine/render/PixelRuns.h"

using namespace engine;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A raster with every kind of pixel: rows that are all transparent or all
// opaque, runs of each kind, and every level of alpha somewhere.
Surface Raster(int w, int h, uint32_t seed) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888), SDL_FreeSurface);
  std::minstd_rand random(seed);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      int alpha = static_cast<int>((x * 7 + y * 13 + seed) % 256);
      if (y == 1) alpha = 0;
      if (y == 2 || (x > w / 3 && x < w / 2)) alpha = 255;
      if (x < 3) alpha = 0;
      row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                           static_cast<Uint8>(random()), static_cast<Uint8>(alpha));
    }
  }
  return s;
}

Surface Background(int w, int h, Uint32 format) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface);
  std::minstd_rand random(7);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x)
      row[x] = SDL_MapRGB(s->format, static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                          static_cast<Uint8>(random()));
  }
  return s;
}

// The pixels' red, green and blue (what shows: the window's fourth byte is not shown).
std::vector<uint32_t> Shown(const SDL_Surface* s) {
  std::vector<uint32_t> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) out.push_back(row[x] & 0xffffff);
  }
  return out;
}

TEST(PixelRuns, DrawWhatSdlsBlitOfTheSamePixelsDrewHoweverTheyAreCut) {
  constexpr int kW = 64, kH = 48;
  Surface raster = Raster(29, 17, 3);
  std::unique_ptr<PixelRuns> runs = PixelRuns::From(raster.get());
  ASSERT_TRUE(runs);
  // SDL's own: the raster converted to ARGB, blended, in runs of its own.
  Surface bySdl(SDL_ConvertSurfaceFormat(raster.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  SDL_SetSurfaceBlendMode(bySdl.get(), SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(bySdl.get(), 1);
  struct Case {
    const char* what;
    int x, y;
    SDL_Rect clip;
  } cases[] = {
      {"whole", 10, 12, {0, 0, kW, kH}},
      {"cut on the left and at the top by the clip", 10, 12, {14, 15, 40, 30}},
      {"cut on the right and at the bottom by the clip", 10, 12, {0, 0, 30, 20}},
      {"a band of rows from its middle", 10, 12, {0, 16, kW, 5}},
      {"a sliver of columns", 10, 12, {21, 0, 2, kH}},
      {"past the target's edges", -9, 38, {0, 0, kW, kH}},
      {"outside the clip", 10, 12, {45, 0, 10, kH}},
  };
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    ASSERT_TRUE(PixelRuns::Fits(format));
    for (const Case& c : cases) {
      Surface ours = Background(kW, kH, format), theirs = Background(kW, kH, format);
      SDL_Rect clip = c.clip;
      runs->Draw(static_cast<uint32_t*>(ours->pixels), ours->pitch, c.x, c.y, clip);
      SDL_SetClipRect(theirs.get(), &clip);
      SDL_Rect at{c.x, c.y, 0, 0};
      ASSERT_EQ(SDL_BlitSurface(bySdl.get(), nullptr, theirs.get(), &at), 0) << SDL_GetError();
      EXPECT_EQ(Shown(ours.get()), Shown(theirs.get())) << c.what << ", " << SDL_GetPixelFormatName(format);
    }
  }
}

// Hundreds of overlapping copies of three rasters, some cut by a clip: in
// bands on three threads, and in one pass.
TEST(BlitBatch, InBandsOnSeveralThreadsMakesThePictureOfOnePass) {
  constexpr int kW = 320, kH = 600;
  std::vector<Surface> rasters;
  std::vector<std::unique_ptr<PixelRuns>> runs;
  for (uint32_t seed : {1u, 2u, 5u}) {
    rasters.push_back(Raster(20 + 9 * static_cast<int>(seed), 11 + 5 * static_cast<int>(seed), seed));
    runs.push_back(PixelRuns::From(rasters.back().get()));
  }
  const SDL_Rect whole{0, 0, kW, kH}, inner{30, 45, 200, 400};
  auto draw = [&](BlitBatch& batch, SDL_Surface* target) {
    std::minstd_rand random(11);
    for (int i = 0; i < 600; ++i)
      batch.Add(target, *runs[random() % runs.size()], static_cast<int>(random() % (kW + 40)) - 20,
                static_cast<int>(random() % (kH + 40)) - 20, i % 5 == 0 ? inner : whole);
  };
  Workers three(3), none(0);
  Surface banded = Background(kW, kH, SDL_PIXELFORMAT_RGB888), onePass = Background(kW, kH, SDL_PIXELFORMAT_RGB888);
  BlitBatch inBands(three), inOnePass(none);
  draw(inBands, banded.get());
  inBands.Run();
  EXPECT_TRUE(inBands.empty());
  draw(inOnePass, onePass.get());
  inOnePass.Run();
  EXPECT_EQ(Shown(banded.get()), Shown(onePass.get()));
}

TEST(Workers, DoEveryPartOnceAndReturnWhenAllAreDone) {
  for (int threads : {0, 1, 4}) {
    Workers workers(threads);
    for (int parts : {1, 3, 64}) {
      std::vector<std::atomic<int>> done(static_cast<size_t>(parts));
      auto part = [&](int i) { done[static_cast<size_t>(i)].fetch_add(1); };
      for (int round = 0; round < 20; ++round) {
        if (round % 2) workers.Expect();  // awake and waiting, or asleep
        workers.ForEachPart(parts, part);
      }
      for (int i = 0; i < parts; ++i)
        EXPECT_EQ(done[static_cast<size_t>(i)].load(), 20) << threads << " threads, part " << i << " of " << parts;
    }
  }
}

}  // namespace
