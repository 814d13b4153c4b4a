// The shop's frames: the real MainZone scene with the upgrade panel open, on
// the Magic Wand tab (three moving fire samples) and on the hats view (eight
// item pictures and the layered preview witch). Measured: the CPU cost of a
// steady frame drawn offscreen at 1440 x 960 (SDL's software renderer, so the
// figures do not depend on a GPU), its heap allocations, and the first frame
// of the hats view with a cold picture cache, where its pictures are
// rasterised. The main panel's frame with the shop closed is the comparison.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "game/menu/MainUIManager.h"

namespace {

using namespace engine;

using benchsupport::kFrame;

enum class View { MainPanel, MagicWand, Hats };  // MainPanel: the shop closed, for comparison

// The menu as a player meets it after a few purchases, the upgrade panel open on `view`.
class ShopScene {
 public:
  ShopScene(View view, Renderer& drawing) {
    Random::Seed(1);
    game::GameManager::ResetSharedState();
    Renderer::SetCurrent(&drawing);
    world_ = std::make_unique<World>();
    engine::SceneManager::LoadSceneNow(*world_, "MainZone");
    world_->Frame(kFrame);
    game::MainUIManager* menu = world_->FindObjectOfType<game::MainUIManager>();
    if (!menu) return;
    menu->OnTapToPlayClick();
    if (view != View::MainPanel) menu->OnUpgradeClick();
    if (view == View::Hats) {
      menu->OnFeatureClick();
      menu->OnMagicHatClick();
    }
    ready_ = true;
  }
  ~ShopScene() {
    world_.reset();  // before the store: its objects may still save while they go
    Renderer::SetCurrent(nullptr);
  }
  ShopScene(const ShopScene&) = delete;
  ShopScene& operator=(const ShopScene&) = delete;

  bool ready() const { return ready_; }
  World& world() { return *world_; }

 private:
  benchsupport::ScratchStore store_{"shop-bench"};
  std::unique_ptr<World> world_;
  bool ready_ = false;
};

void SteadyFrame(benchmark::State& state, View view) {
  ShopScene shop(view, benchsupport::OffscreenWindow().drawing());
  if (!shop.ready()) {
    state.SkipWithError("MainZone has no MainUIManager");
    return;
  }
  for (int i = 0; i < 30; ++i) shop.world().Frame(kFrame);  // the panel's transition settles
  benchsupport::MeasureDrawnFrames(state, shop.world());
}

void BM_MenuFrameShopClosed(benchmark::State& state) { SteadyFrame(state, View::MainPanel); }
BENCHMARK(BM_MenuFrameShopClosed)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ShopFrameMagicWand(benchmark::State& state) { SteadyFrame(state, View::MagicWand); }
BENCHMARK(BM_ShopFrameMagicWand)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ShopFrameHats(benchmark::State& state) { SteadyFrame(state, View::Hats); }
BENCHMARK(BM_ShopFrameHats)->Unit(benchmark::kMillisecond)->MinTime(2);

// Opening the hats view with nothing rasterised yet: the cost a player waits on once.
void BM_ShopHatsFirstFrameColdPictures(benchmark::State& state) {
  for (auto _ : state) {
    SdlRenderer fresh(benchsupport::OffscreenWindow().sdlRenderer());
    ShopScene shop(View::Hats, fresh);
    shop.world().Frame(kFrame);
    SDL_RenderPresent(fresh.sdl());
  }
}
BENCHMARK(BM_ShopHatsFirstFrameColdPictures)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
