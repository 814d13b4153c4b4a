#include "game/play/waves/WaveIns.h"

#include "engine/core/Describe.h"
#include "engine/services/Log.h"
#include "game/play/enemies/EnemyNew.h"

namespace game {

void WaveIns::Awake() {
  if (ThisWaveEnemies.empty()) ThisWaveEnemies = Enemies();
  TotalEnemies = static_cast<int>(ThisWaveEnemies.size());
  TagEnemies();
  if (OnOneByOne) StartCoroutine("OnOneByOneCo");
}

std::vector<engine::Ref<engine::GameObject>> WaveIns::Enemies() const {
  if (!ThisWaveEnemies.empty()) return ThisWaveEnemies;
  std::vector<engine::Ref<engine::GameObject>> children;
  for (engine::Transform* child : transform().children())
    if (child->gameObject().GetComponent<EnemyNew>()) children.emplace_back(&child->gameObject());
  return children;
}

// The wave handler clears a wave when no active object tagged "Enemy" is left,
// so every enemy of the wave must carry that tag whatever its template says.
void WaveIns::TagEnemies() {
  for (const auto& enemy : ThisWaveEnemies) {
    if (!enemy) {
      engine::Log::Warn("WaveIns on '" + gameObject().path() + "' lists an enemy that does not exist");
      continue;
    }
    enemy->SetTag("Enemy");
  }
}

engine::Routine WaveIns::OnOneByOneCo() {
  for (size_t i = 0; i < ThisWaveEnemies.size(); ++i) {
    if (engine::GameObject* enemy = ThisWaveEnemies[i].get()) enemy->SetActive(true);
    co_await engine::WaitForSeconds(OnInterval);
  }
}

void WaveIns::Reach() {
  ++TotalEnemiesReached;
  // Equality on this very arrival only: a count that runs past the total changes nothing.
  if (TotalEnemiesReached == TotalEnemies) LetEnemiesFire();
}

void WaveIns::LetEnemiesFire() {
  for (const auto& enemy : ThisWaveEnemies) {
    if (!enemy) continue;  // killed on the way in
    if (auto* e = enemy->GetComponent<EnemyNew>()) e->IsWaveReached = true;
  }
}

MOONBROOM_DESCRIBE(WaveIns, engine::Behaviour) {
  MOONBROOM_FIELD(TotalEnemies);
  MOONBROOM_FIELD(TotalEnemiesReached);
  MOONBROOM_FIELD(ThisWaveEnemies);
  MOONBROOM_FIELD(OnOneByOne);
  MOONBROOM_FIELD(OnInterval);
  type.method("Reach", &WaveIns::Reach);
  type.routine("OnOneByOneCo", &WaveIns::OnOneByOneCo);
}

}  // namespace game
