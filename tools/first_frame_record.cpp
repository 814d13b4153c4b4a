// Writes down the draws of the game's first frame (the main menu, as
// `moonbroom --headless --screenshot` draws it: one frame of 1/60 s into a
// 1440 x 960 offscreen window) as a list that tools/first_frame_plain.cpp
// draws again with nothing but SDL. Each line is one call, its fields
// separated by tabs; a text comes last on its line, with tabs, newlines and
// backslashes escaped:
//   clear R G B
//   clip X Y W H                         (clip none: the whole window)
//   fill X Y W H R G B A
//   picture ID SVG-PATH W H              (a raster, made once)
//   text ID FONT-PATH SIZE OUTLINE SHADOW WRAP  FILL-RGBA OUTLINE-RGBA SHADOW-RGBA  TEXT
//   draw ID X Y W H DEGREES FLIPX FLIPY R G B A
//   nine ID X Y W H BORDER BORDER-SCALE R G B A
// Usage: first_frame_record LIST.txt
#include <SDL2/SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ads/AdSimulation.h"
#include "engine/ads/Ads.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/services/Assets.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

int Byte(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255)); }

std::string Rgba(Color c) {
  return std::to_string(Byte(c.r)) + '\t' + std::to_string(Byte(c.g)) + '\t' + std::to_string(Byte(c.b)) + '\t' +
         std::to_string(Byte(c.a));
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

// Draws through the window's renderer and writes each call down.
class ListingRenderer final : public Renderer {
 public:
  ListingRenderer(SdlRenderer& inner, std::ostream& out) : inner_(inner), out_(out) {}

  const Viewport& viewport() const override { return inner_.viewport(); }
  SDL_Renderer* sdl() const override { return inner_.sdl(); }
  Vec2 PictureSize(std::string_view name) override { return inner_.PictureSize(name); }
  void PreparePicture(std::string_view name, Vec2 drawn, float smallest, float largest) override {
    inner_.PreparePicture(name, drawn, smallest, largest);
  }
  TextureView Picture(std::string_view name, int w, int h) override {
    TextureView view = inner_.Picture(name, w, h);
    auto path = Assets::Resolve("picture", name);
    if (view && path && !ids_.count(view.texture)) {
      int id = Name(view.texture);
      out_ << "picture\t" << id << '\t' << *path << '\t' << view.width << '\t' << view.height << '\n';
    }
    return view;
  }
  TextureView Text(std::string_view text, const TextStyle& style, int wrap) override {
    TextureView view = inner_.Text(text, style, wrap);
    auto path = Assets::Resolve("font", style.font);
    if (view && path && !ids_.count(view.texture)) {
      const float scale = viewport().scale();
      const int size = std::max(1, static_cast<int>(std::lround(style.size * scale)));
      const int outline = style.outline ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * scale))) : 0;
      const int shadow = style.shadow ? std::max(1, static_cast<int>(std::lround(size * 0.06f))) : 0;
      int id = Name(view.texture);
      out_ << "text\t" << id << '\t' << *path << '\t' << size << '\t' << outline << '\t' << shadow << '\t' << wrap
           << '\t' << Rgba(style.color) << '\t' << Rgba(style.outlineColor) << '\t' << Rgba(style.shadowColor) << '\t'
           << Escaped(text) << '\n';
    }
    return view;
  }
  void Draw(const TextureView& tex, float x, float y, float w, float h, float degrees, bool flipX, bool flipY,
            Color tint) override {
    if (auto it = ids_.find(tex.texture); it != ids_.end() && w > 0 && h > 0 && tint.a > 0)
      out_ << "draw\t" << it->second << '\t' << x << '\t' << y << '\t' << w << '\t' << h << '\t' << degrees << '\t'
           << flipX << '\t' << flipY << '\t' << Rgba(tint) << '\n';
    inner_.Draw(tex, x, y, w, h, degrees, flipX, flipY, tint);
  }
  void DrawNineSlice(const TextureView& tex, float x, float y, float w, float h, int border, float borderScale,
                     Color tint) override {
    if (auto it = ids_.find(tex.texture); it != ids_.end() && w > 0 && h > 0 && tint.a > 0)
      out_ << "nine\t" << it->second << '\t' << x << '\t' << y << '\t' << w << '\t' << h << '\t' << border << '\t'
           << borderScale << '\t' << Rgba(tint) << '\n';
    inner_.DrawNineSlice(tex, x, y, w, h, border, borderScale, tint);
  }
  void FillRect(float x, float y, float w, float h, Color c) override {
    if (w > 0 && h > 0 && c.a > 0)
      out_ << "fill\t" << x << '\t' << y << '\t' << w << '\t' << h << '\t' << Rgba(c) << '\n';
    inner_.FillRect(x, y, w, h, c);
  }
  void OutlineRect(float x, float y, float w, float h, Color c) override { inner_.OutlineRect(x, y, w, h, c); }
  void Line(Vec2 a, Vec2 b, Color c) override { inner_.Line(a, b, c); }
  void BeginFrame() override { inner_.BeginFrame(); }
  void EndFrame() override { inner_.EndFrame(); }
  void Clear(Color c) override {
    out_ << "clear\t" << Byte(c.r) << '\t' << Byte(c.g) << '\t' << Byte(c.b) << '\n';
    inner_.Clear(c);
  }
  void Clip(const PixelRect* r) override {
    if (r) out_ << "clip\t" << r->x << '\t' << r->y << '\t' << r->w << '\t' << r->h << '\n';
    else out_ << "clip\tnone\n";
    inner_.Clip(r);
  }

 private:
  int Name(SDL_Texture* texture) { return ids_.emplace(texture, static_cast<int>(ids_.size())).first->second; }

  SdlRenderer& inner_;
  std::ostream& out_;
  std::map<SDL_Texture*, int> ids_;
};

// As the game starts: its simulated ad networks draw the menu's banner.
void InstallAds(World& world) {
  AdSimulationSettings settings;
  if (Settings::Get().contains("ads")) settings = AdSimulationSettings::FromJson(Settings::Get()["ads"]);
  auto& ads = world.AddSubsystem<AdSimulation>(settings);
  Ads::Install(ads.sharedNetworkA(), ads.sharedNetworkB());
  UiSystem::Of(world).AddModalOverlay(&ads);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: first_frame_record LIST.txt\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  if (!out) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  Log::SetEcho(false);
  Random::Seed(1);  // as a headless run
  AudioSystem::Instance().AllowDevice(false);
  const std::string store =
      (std::filesystem::temp_directory_path() / ("moonbroom-first-frame-" + std::to_string(::getpid()) + ".sqlite"))
          .string();
  int status = 0;
  try {
    auto prefs = PrefStore::Open(store);
    Prefs::Use(prefs.get());
    Window::Settings settings;
    settings.width = Window::kDefaultWidth;
    settings.height = Window::kDefaultHeight;
    settings.offscreen = true;
    Window window(settings);
    ListingRenderer listing(window.drawing(), out);
    Renderer::SetCurrent(&listing);
    {
      World world;
      InstallAds(world);
      SceneManager::LoadSceneNow(world, "MainZone");
      window.SyncViewport();
      world.Frame(1.0 / 60);
      Ads::Uninstall();
    }
    Renderer::SetCurrent(nullptr);
    Prefs::Use(nullptr);
    if (!out) status = 1;
  } catch (const std::exception& e) {
    std::cerr << "first_frame_record: " << e.what() << "\n";
    status = 1;
  }
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(store + suffix);
  return status;
}
