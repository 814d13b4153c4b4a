#include "engine/app/App.h"

#include <SDL.h>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/CommandLine.h"
#ifndef __EMSCRIPTEN__
#include "engine/app/HeadlessRunner.h"
#endif
#include "engine/ads/AdSimulation.h"
#include "engine/ads/Ads.h"
#include "engine/app/PresentationHooks.h"
#include "engine/app/WindowLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Loader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/AppIdentity.h"
#include "engine/services/Application.h"
#include "engine/services/Assets.h"
#include "engine/services/Clock.h"
#include "engine/services/DataError.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/services/StopSignals.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoreNotice.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Headless runs repeat from a known seed; a played game gets a fresh one.
constexpr uint64_t kHeadlessSeed = 1;

std::unique_ptr<PrefStore> OpenProgress(const AppOptions& options) {
  std::string path = options.prefsPath.empty() ? AppIdentity::UserFolder() + "progress.sqlite" : options.prefsPath;
  return PrefStore::Open(path, [](const std::string& line) { Log::Warn(line); });
}

void SetUpServices(const AppOptions& options) {
  if (!options.assetRoot.empty()) Assets::SetRoots(options.assetRoot);
  Random::Seed(options.seed ? *options.seed : options.headless ? kHeadlessSeed : std::random_device{}());
  if (options.clock) Clock::Set(*options.clock);
  Application::SetAutoplay(options.autoplay);
  AudioSystem::Instance().AllowDevice(!options.headless);
}

// The desktop build's advertising networks are simulated; settings.json says how they behave.
void InstallSimulatedAds(World& world) {
  const auto& settings = Settings::Get();
  AdSimulationSettings adSettings;
  try {
    if (settings.contains("ads")) adSettings = AdSimulationSettings::FromJson(settings["ads"]);
  } catch (const std::runtime_error& e) {
    throw SettingsError(e.what());
  }
  auto& ads = world.AddSubsystem<AdSimulation>(adSettings);
  Ads::Install(ads.sharedNetworkA(), ads.sharedNetworkB());
  // Its banner, card and video draw over every canvas and take the touches first.
  UiSystem::Of(world).AddModalOverlay(&ads);
}

// What a running game holds, in the order it is taken down: the ads first,
// then the World, whose objects may still save while they are destroyed, and
// the store last.
struct Session {
  explicit Session(const AppOptions& o) : options(o), store(OpenProgress(o)), useStore(store.get()) {}
  AppOptions options;
  std::unique_ptr<PrefStore> store;
  struct UseStore {
    explicit UseStore(PrefStore* s) { Prefs::Use(s); }
    ~UseStore() { Prefs::Use(nullptr); }
  } useStore;
  World world;
  struct UninstallAds {
    ~UninstallAds() { Ads::Uninstall(); }
  } uninstallAds;
};

int RunGame(const AppOptions& options) {
  StopSignals::Install();
  SetUpServices(options);
  auto session = std::make_unique<Session>(options);
  World& world = session->world;
  PresentationHooks::Install(world, session->options);  // the driver's press, finger, key and shot
  InstallSimulatedAds(world);
  StoreNotice::Install(world, *session->store);  // over every scene while progress cannot be saved
  engine::SceneManager::LoadSceneNow(world, options.scene);
#ifdef __EMSCRIPTEN__
  if (options.headless || options.drive) throw std::runtime_error("a web page has no headless runs and no driver");
  // The page runs on after main: the session stays for as long as the page.
  Session* page = session.release();
  return RunWindowed(page->world, page->options);
#else
  // A headless screenshot renders offscreen through the window loop.
  if (options.headless && options.screenshot.empty()) return HeadlessRunner(world).Run(options);
  return RunWindowed(world, session->options);
#endif
}

}  // namespace

int RunApp(int argc, char** argv) {
  AppOptions options;
  CommandLine::ReadEnvironment(options);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (auto status = CommandLine::Parse(args, options, std::cout, std::cerr)) return *status;
  try {
    int status = RunGame(options);
    if (int signal = StopSignals::Received())
      std::cerr << AppIdentity::Get().programName << ": stopped by " << StopSignals::Name(signal)
                << "; the progress store is closed" << std::endl;
    return status;
  } catch (const DataError& e) {
    std::cerr << AppIdentity::Get().programName << ": " << e.what() << std::endl;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << AppIdentity::Get().programName << ": " << e.what() << std::endl;
    return 1;
  }
}

}  // namespace engine
