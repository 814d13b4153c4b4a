// A play-scene world for the witch, enemy and boss tests: simulated ads, clean
// layer collisions and game singletons, a throwaway asset folder with the
// templates every play scene asks for, and builders for the scene's common parts.
#pragma once

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/ads/AdSimulation.h"
#include "engine/ads/Ads.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/ads/AdsManager.h"
#include "game/play/enemies/EnemyFirePooling.h"
#include "game/play/player/FirePooling.h"
#include "game/play/player/HitsPooling.h"
#include "game/play/ui/PlayUIManager.h"
#include "tests/game/GameAssets.h"
#include "tests/game/GameFixture.h"

namespace gametest {

class PlaySceneFixture : public GameFixture {
 protected:
  PlaySceneFixture() {
    engine::Physics2D::ResetLayerCollisions();
    sim = &world.AddSubsystem<engine::AdSimulation>(QuickViewer());
    engine::Ads::Install(sim->sharedNetworkA(), sim->sharedNetworkB());
    ResetPlayInstances();
    assets.Write("templates/EnemyHitP.json", R"({"name": "EnemyHitP", "components": [{"type": "AutoDisableHitP"}]})");
    WritePlaceholders({"Stage1Level1"});  // the interface's own layout
  }
  ~PlaySceneFixture() override {
    ResetPlayInstances();
    engine::Ads::Uninstall();
    engine::Physics2D::ResetLayerCollisions();
  }

  // The singletons every play scene sets; a test adds the ones its scene also sets.
  static void ResetPlayInstances() {
    game::PlayUIManager::instance.reset();
    game::FirePooling::instance.reset();
    game::HitsPooling::instance.reset();
    game::AdsManager::instance.reset();
    game::EnemyFirePooling::instance.reset();
  }

  // Templates that only need to exist: an object with the template's name.
  void WritePlaceholders(std::initializer_list<const char*> names) {
    for (const char* name : names)
      assets.Write(std::string("templates/") + name + ".json", std::string(R"({"name": ")") + name + "\"}");
  }

  // The interface with its play panel; `wire` adds to it before it wakes.
  void BuildInterface(const std::function<void(engine::GameObject& root)>& wire = {}) {
    auto& root = world.CreateObject("Play");
    root.SetActive(false);
    ui = root.AddComponent<game::PlayUIManager>();
    ui->PlayPanel = &world.CreateObject("PlayPanel", &root);
    if (wire) wire(root);
    root.SetActive(true);
  }

  // A plain witch with a box, standing at `at`.
  engine::GameObject* BuildWitchStandIn(engine::Vec3 at) {
    auto* go = &world.CreateObject("Witch");
    go->SetTag("Player");
    go->layer = 8;
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider2D>();
    return go;
  }

  // The witch's fire (firing) and a pool of five hit effects.
  void BuildFiringPools() {
    fire = world.CreateObject("FirePooling").AddComponent<game::FirePooling>();
    fire->InvokeRepeating("Firing", 0.1f, 0.1f);
    auto& hitsRoot = world.CreateObject("HitsPooling");
    hitsRoot.SetActive(false);
    hits = hitsRoot.AddComponent<game::HitsPooling>();
    hits->amount = 5;
    hitsRoot.SetActive(true);
  }

  void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
  int ShownHitEffects() const {
    int shown = 0;
    for (const auto& effect : hits->HitsPoolingList)
      if (effect && effect->activeSelf()) ++shown;
    return shown;
  }

  gametest::GameAssets assets;
  engine::AdSimulation* sim = nullptr;
  game::PlayUIManager* ui = nullptr;
  game::FirePooling* fire = nullptr;
  game::HitsPooling* hits = nullptr;
};

}  // namespace gametest
