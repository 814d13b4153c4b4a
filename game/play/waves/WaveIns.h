// One wave of a level: counts and tags its enemies, releases them all at once
// or one by one, and lets them fire once every one of them has reached its
// place in the formation.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class WaveIns : public engine::Behaviour {
  MOONBROOM_COMPONENT(WaveIns)
 public:
  // Recounted from the wave's enemies when the wave is created; a layout value is ignored.
  int TotalEnemies = 0;
  // How many of the wave's enemies have arrived (state, described for tests).
  int TotalEnemiesReached = 0;
  // The wave's enemies in release order; each carries EnemyNew. A layout that
  // leaves it out gets the wave's children that carry EnemyNew, in order.
  std::vector<engine::Ref<engine::GameObject>> ThisWaveEnemies;
  bool OnOneByOne = false;
  float OnInterval = 1;

  void Awake() override;

  // The enemies the wave will release: ThisWaveEnemies, or when the layout
  // gives none, the children that carry EnemyNew. Usable before the wave starts.
  std::vector<engine::Ref<engine::GameObject>> Enemies() const;

  // An enemy has arrived at its formation place.
  void Reach();
  engine::Routine OnOneByOneCo();

 private:
  void TagEnemies();
  void LetEnemiesFire();
};

}  // namespace game
