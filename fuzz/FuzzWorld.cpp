/*
 * Sets up what fuzz inputs run in, in two layers. Services lives for the whole process and holds
 * the scratch folder and the preference store, which successive inputs share until it is replaced.
 * FuzzWorld lives for one input: it resets the global services, builds a world and installs that
 * world's simulated ad networks.
 */
#include "fuzz/FuzzWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ads/AdSimulation.h"
#include "engine/ads/Ads.h"
#include "engine/services/Application.h"
#include "engine/services/Assets.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiSystem.h"

namespace fuzzing {
namespace {

// Sets from inputs pile up keys: a fresh store now and then keeps memory flat.
constexpr int kInputsPerStore = 5000;

struct Services {
  std::string folder;
  std::unique_ptr<engine::PrefStore> store;
  int inputs = 0;

  // The folder name is completed in place by mkdtemp, which needs a writable string ending in six
  // X characters.
  Services() {
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/moonbroom-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    engine::Assets::SetRoots(MOONBROOM_SOURCE_ASSETS, MOONBROOM_BUILD_ASSETS);
    engine::Log::SetEcho(false);
  }
  ~Services() {
    // Prefs lets go of the store before it is destroyed, and the files go last, once nothing has
    // them open.
    engine::Prefs::Use(nullptr);
    store.reset();
    std::filesystem::remove_all(folder);
  }
  void FreshStoreIfDue() {
    // The first call finds no store and opens one; the next 4999 only count, so a store serves
    // 5000 inputs.
    if (store && ++inputs < kInputsPerStore) return;
    inputs = 0;
    engine::Prefs::Use(nullptr);
    store.reset();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    store = engine::PrefStore::Open(folder + "/progress.sqlite", [](const std::string&) {});
    engine::Prefs::Use(store.get());
  }
};

Services& TheServices() {
  static Services services;
  return services;
}

}  // namespace

void SetUpServices() { TheServices(); }

FuzzWorld::FuzzWorld() {
  TheServices().FreshStoreIfDue();
  engine::Application::ResetForTests();  // a quit asked for by the last input
  engine::Random::Seed(1);
  engine::Clock::Set({2024, 6, 1, 12, 0, 0});
  engine::Log::TakeRecent();
  world_ = std::make_unique<engine::World>();
  auto& ads = world_->AddSubsystem<engine::AdSimulation>();
  engine::Ads::Install(ads.sharedNetworkA(), ads.sharedNetworkB());
  engine::UiSystem::Of(*world_).AddModalOverlay(&ads);
}

FuzzWorld::~FuzzWorld() {
  // The world goes first, while the networks are still installed; left to the member's own
  // destruction, it would go after Uninstall.
  world_.reset();
  engine::Ads::Uninstall();
}

}  // namespace fuzzing
