/*
 * Turns button presses into stored settings: each handler writes first, then Refresh redraws the
 * buttons from what is stored, so no copy kept here can go stale.
 */
#include "game/menu/SettingsToggles.h"

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "game/core/PlayerSettings.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredKeys.h"
#include "game/play/ui/FlightHints.h"

namespace game {
namespace {

// An unset button, or one without a "Check" child, is passed over, so a panel may leave either
// out.
void ShowCheck(const engine::Ref<engine::Button>& button, bool on) {
  if (!button) return;
  if (engine::Transform* check = button->transform().Find("Check")) check->gameObject().SetActive(on);
}

void Click() { SoundManager::Instance()->PlaySfx("ClickSfx"); }

}  // namespace

// Another panel may have changed the same settings while this one was hidden, so they are read
// anew at each showing.
void SettingsToggles::OnEnable() { Refresh(); }

void SettingsToggles::Refresh() {
  ShowCheck(ReducedMotionButton, PlayerSettings::ReducedMotion());
  ShowCheck(ShotOutlinesButton, PlayerSettings::ShotOutlines());
  // Nothing to show again while the hints are still to come.
  if (ShowHintsButton) ShowHintsButton->SetInteractable(engine::Prefs::GetString(keys::kHintsShown) == keys::kYes);
}

void SettingsToggles::ToggleReducedMotion() {
  PlayerSettings::SetReducedMotion(!PlayerSettings::ReducedMotion());
  Refresh();
  Click();
}

void SettingsToggles::ToggleShotOutlines() {
  PlayerSettings::SetShotOutlines(!PlayerSettings::ShotOutlines());
  Refresh();
  Click();
}

void SettingsToggles::ShowHintsAgain() {
  // Has to come before Refresh, which then no longer finds kYes and leaves this button unusable
  // until a later Refresh does.
  engine::Prefs::SetString(keys::kHintsShown, keys::kNo);
  FlightHints::Again();
  Refresh();
  Click();
}

MOONBROOM_DESCRIBE(SettingsToggles, engine::Behaviour) {
  MOONBROOM_FIELD(ReducedMotionButton);
  MOONBROOM_FIELD(ShotOutlinesButton);
  MOONBROOM_FIELD(ShowHintsButton);
  type.method("ToggleReducedMotion", &SettingsToggles::ToggleReducedMotion);
  type.method("ToggleShotOutlines", &SettingsToggles::ToggleShotOutlines);
  type.method("ShowHintsAgain", &SettingsToggles::ShowHintsAgain);
}

}  // namespace game
