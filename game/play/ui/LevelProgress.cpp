/*
 * Moves a slider towards the share of the level's waves that are cleared. Done works that share
 * out afresh from WaveHandler, and Update steps the bar to it in unscaled time without raising the
 * slider's change event.
 */
#include "game/play/ui/LevelProgress.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/play/waves/WaveHandler.h"

namespace game {

float LevelProgress::Done() {
  const WaveHandler* waves = WaveHandler::instance.get();
  if (!waves || waves->TotalWaves <= 0) return 0;
  if (waves->LevelEndDone) return 1;
  // The wave in play is switched off the moment it is cleared.
  int cleared = waves->CurrentWave;
  const int index = waves->CurrentWave - 1;
  // CurrentWave counts from 1. In wave 3 of 5, an active wave object gives 2 / 5 = 0.4, and once
  // it is switched off 3 / 5 = 0.6.
  if (index >= 0 && index < static_cast<int>(waves->StageWaves.size())) {
    const engine::GameObject* wave = waves->StageWaves[index].get();
    if (wave && wave->activeSelf()) --cleared;
  }
  return std::clamp(static_cast<float>(cleared) / static_cast<float>(waves->TotalWaves), 0.0f, 1.0f);
}

void LevelProgress::Start() {
  // Set at once, so the bar does not slide from the value it was laid out with.
  if (auto* bar = GetComponent<engine::Slider>()) bar->SetValueWithoutNotify(Done());
}

void LevelProgress::Update() {
  auto* bar = GetComponent<engine::Slider>();
  if (!bar) return;
  const float target = Done();
  // With FillSeconds at 0.4, a frame of 0.02 s moves the bar 0.05. Zero gives a step of 1, the
  // whole range in one frame.
  const float step = FillSeconds > 0 ? engine::Time::unscaledDeltaTime() / FillSeconds : 1;
  const float now = bar->value();
  bar->SetValueWithoutNotify(now < target ? std::min(now + step, target) : std::max(now - step, target));
}

MOONBROOM_DESCRIBE(LevelProgress, engine::Behaviour) { MOONBROOM_FIELD(FillSeconds); }

}  // namespace game
