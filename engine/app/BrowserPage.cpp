#include "engine/app/BrowserPage.h"

#ifdef __EMSCRIPTEN__

#include <SDL2/SDL_mixer.h>
#include <emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>

#include <exception>
#include <optional>
#include <string>

#include "engine/ads/AdSimulation.h"
#include "engine/app/DriverAddress.h"
#include "engine/app/FieldPath.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoreNotice.h"
#include "engine/ui/UiFrame.h"

namespace engine {
namespace {

struct Page {
  World* world = nullptr;
  BrowserPage::Loop loop;
  bool away = false;
};

Page& ThePage() {
  static Page page;
  return page;
}

// The CPU time of the frames since the last status query, for measuring.
struct FrameCost {
  double total = 0, longest = 0;
  unsigned frames = 0;
};
FrameCost cost;

void RunFrame(void*) {
  double start = emscripten_get_now();
  ThePage().loop.frame();
  double spent = emscripten_get_now() - start;
  cost.total += spent;
  cost.longest = spent > cost.longest ? spent : cost.longest;
  ++cost.frames;
}

// Answers handed to the page stay valid until the next query.
const char* Answer(std::string text) {
  static std::string answer;
  answer = std::move(text);
  return answer.c_str();
}

int SoundsHeard() {
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) return 0;
  int heard = Mix_Playing(-1) - Mix_Paused(-1);
  if (Mix_PlayingMusic() && !Mix_PausedMusic()) ++heard;
  return heard;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

}  // namespace

void BrowserPage::Run(World& world, Loop loop) {
  Page& page = ThePage();
  page.world = &world;
  page.loop = std::move(loop);
  // The page may have gone away (or started upright) before the game was there.
  if (page.away && page.loop.setAway) page.loop.setAway(true);
  // 0 frames a second: the browser's own display rate. Simulating an
  // infinite loop keeps main from returning into a finished program.
  emscripten_set_main_loop_arg(RunFrame, nullptr, 0, 1);
  std::terminate();  // not reached
}

}  // namespace engine

using engine::ThePage;

extern "C" {

EMSCRIPTEN_KEEPALIVE void moonbroom_set_away(int away) {
  engine::Page& page = ThePage();
  page.away = away != 0;
  if (page.loop.setAway) page.loop.setAway(page.away);
}

// {"scene", "frame", "time" (game seconds), "timeScale", "away", "heap" (the
// memory the page holds, bytes), "heapUsed" (of it, in use by the game),
// "frameMs", "longestFrameMs" (CPU time of the frames since the last query),
// "soundsHeard" (mixer channels playing and not paused, music included),
// "notice" (what the store's notice says, "" while progress is saved)}
EMSCRIPTEN_KEEPALIVE const char* moonbroom_status() {
  engine::Page& page = ThePage();
  if (!page.world) return engine::Answer("{\"scene\":\"\"}");
  engine::World& world = *page.world;
  auto* notice = world.GetSubsystem<engine::StoreNotice>();
  std::string json =
      "{\"scene\":" + engine::Quoted(world.activeSceneName()) + ",\"frame\":" + std::to_string(world.clock().frame) +
      ",\"time\":" + engine::FormatFloat(static_cast<float>(world.clock().time)) +
      ",\"timeScale\":" + engine::FormatFloat(world.clock().timeScale) + ",\"away\":" + (page.away ? "true" : "false") +
      ",\"heap\":" + std::to_string(emscripten_get_heap_size()) +
      ",\"heapUsed\":" + std::to_string(mallinfo().uordblks) +
      ",\"frameMs\":" + std::to_string(engine::cost.frames ? engine::cost.total / engine::cost.frames : 0) +
      ",\"longestFrameMs\":" + std::to_string(engine::cost.longest) +
      ",\"soundsHeard\":" + std::to_string(engine::SoundsHeard()) +
      ",\"notice\":" + engine::Quoted(notice ? notice->Text() : std::string()) + "}";
  engine::cost = {};
  return engine::Answer(json);
}

// A stored value as text; "" for a key never stored.
EMSCRIPTEN_KEEPALIVE const char* moonbroom_pref(const char* key) {
  engine::PrefStore* store = engine::Prefs::Current();
  if (!store || !store->HasKey(key)) return engine::Answer("");
  std::string_view type = store->TypeOf(key);
  if (type == "int") return engine::Answer(std::to_string(store->GetInt(key)));
  if (type == "float") return engine::Answer(engine::FormatFloat(store->GetFloat(key)));
  return engine::Answer(store->GetString(key));
}

// A field as the desktop driver's `get PATH TYPE FIELD` reads it, or
// "error <why>".
EMSCRIPTEN_KEEPALIVE const char* moonbroom_get(const char* path, const char* type, const char* field) {
  engine::Page& page = ThePage();
  if (!page.world) return engine::Answer("error no game yet");
  try {
    engine::GameObject& object = engine::DriverAddress::Object(*page.world, path);
    engine::Component& component = engine::DriverAddress::ComponentOf(object, engine::DriverAddress::Type(type));
    return engine::Answer(engine::FieldPath::Get(component, field));
  } catch (const std::exception& e) {
    return engine::Answer(std::string("error ") + e.what());
  }
}

// A class-wide field as the driver's `static TYPE FIELD` reads it; with a
// value, sets it first (`static TYPE FIELD = VALUE`). "error <why>" on failure.
EMSCRIPTEN_KEEPALIVE const char* moonbroom_static(const char* type, const char* field, const char* value) {
  try {
    const engine::TypeInfo& info = engine::DriverAddress::Type(type);
    if (value) engine::FieldPath::SetStatic(info, field, value);
    return engine::Answer(engine::FieldPath::GetStatic(info, field));
  } catch (const std::exception& e) {
    return engine::Answer(std::string("error ") + e.what());
  }
}

// The simulated ad over the game, as {"showing": "none" | "interstitial" |
// "video", "close": "x y", "skip": "x y"}: where a player taps to close the
// card or skip the video, as fractions of the canvas like moonbroom_locate.
EMSCRIPTEN_KEEPALIVE const char* moonbroom_ad() {
  engine::Page& page = ThePage();
  engine::Renderer* renderer = engine::Renderer::Current();
  auto* ads = page.world ? page.world->GetSubsystem<engine::AdSimulation>() : nullptr;
  if (!ads || !renderer) return engine::Answer("{\"showing\":\"none\"}");
  using Showing = engine::AdSimulation::Showing;
  Showing showing = ads->showing();
  const char* kind = showing == Showing::Nothing                                ? "none"
                     : showing == Showing::VideoA || showing == Showing::VideoB ? "video"
                                                                                : "interstitial";
  const engine::Viewport& viewport = renderer->viewport();
  auto centre = [&](engine::AdSimulation::Rect r) {
    engine::Vec2 at = viewport.DesignToWindow({r.x + r.w / 2, r.y + r.h / 2});
    return engine::FormatFloat(at.x / static_cast<float>(viewport.windowWidth())) + " " +
           engine::FormatFloat(at.y / static_cast<float>(viewport.windowHeight()));
  };
  return engine::Answer(std::string("{\"showing\":\"") + kind + "\",\"close\":\"" + centre(ads->CloseRect()) +
                        "\",\"skip\":\"" + centre(ads->SkipRect()) + "\"}");
}

// Where a player would tap a UI element: its centre as "x y", fractions of
// the canvas from its top left; "error <why>" when it is not on screen.
EMSCRIPTEN_KEEPALIVE const char* moonbroom_locate(const char* path) {
  engine::Page& page = ThePage();
  engine::Renderer* renderer = engine::Renderer::Current();
  if (!page.world || !renderer) return engine::Answer("error no game yet");
  try {
    engine::GameObject& object = engine::DriverAddress::Object(*page.world, path);
    if (!object.activeInHierarchy()) return engine::Answer("error not shown");
    std::optional<engine::UiFrame> frame = engine::UiFrame::Of(object);
    if (!frame) return engine::Answer("error not a UI element");
    const engine::Viewport& viewport = renderer->viewport();
    engine::Vec2 at = viewport.DesignToWindow(frame->designRect().center());
    return engine::Answer(engine::FormatFloat(at.x / static_cast<float>(viewport.windowWidth())) + " " +
                          engine::FormatFloat(at.y / static_cast<float>(viewport.windowHeight())));
  } catch (const std::exception& e) {
    return engine::Answer(std::string("error ") + e.what());
  }
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
