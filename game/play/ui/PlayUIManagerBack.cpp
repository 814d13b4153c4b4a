// The back control of the play scene: Escape, the gamepad's Start or B and
// the platform's back key. In play it pauses, on the pause panel it resumes;
// on the game-over and level-complete panels it leaves the way the panel
// does, but only on a second press within a second, so a stray press never
// throws a run away. Leaving the window (focus lost, minimised) pauses too,
// and play that would start again while the player is away (a resume's
// countdown ending, a level loading) waits on the pause panel: play goes on
// only from there.
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {
namespace {

constexpr float kSecondPressWithin = 1;

bool Shown(const PlayUIManager::ObjectRef& o) { return o && o->activeInHierarchy(); }

}  // namespace

void PlayUIManager::Update() {
  if (engine::Input::BackPressed()) OnBackPressed();
  if (!gameObject().world().focused()) PauseWhileAway();
}

void PlayUIManager::OnFocusChanged(bool focused) {
  if (!focused) PauseWhileAway();
}

void PlayUIManager::PauseWhileAway() {
  if (Shown(PlayPanel)) ShowPausePanel();
}

void PlayUIManager::OnBackPressed() {
  if (Shown(PauseSettingsWindow)) {
    OnPauseSettingsBack();
    return;
  }
  if (Shown(PausePanel)) {
    OnResumeClick();
    return;
  }
  if (Shown(PlayPanel)) {
    OnPauseClick();
    return;
  }
  void (PlayUIManager::*leave)() = PanelWayOut();
  if (!leave) return;
  const float now = engine::Time::unscaledTime();
  if (backArmed_ && now - backArmedAt_ <= kSecondPressWithin) {
    backArmed_ = false;
    (this->*leave)();
    return;
  }
  backArmed_ = true;
  backArmedAt_ = now;
}

// What the open panel's own way out does, once it is offered: home from the
// finished counts (never before the coins are banked), and on the resume offer
// its close control, which leads to the final panel and its count.
void (PlayUIManager::*PlayUIManager::PanelWayOut() const)() {
  if (Shown(CompletePanel)) return Shown(LevelCompleteHome) ? &PlayUIManager::OnHomeClick : nullptr;
  if (Shown(GameOverFinalPanel)) return Shown(GameOverHome) ? &PlayUIManager::OnHomeClick : nullptr;
  if (Shown(GameOverResumePanel)) return &PlayUIManager::CloseGameOverResume;
  return nullptr;
}

}  // namespace game
