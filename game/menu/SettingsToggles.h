// The comfort settings beside the two volumes, on the menu's settings panel
// and the pause panel's settings window alike: reduced motion and shot
// outlines, each a button with a check shown while it is on, stored and
// counted at once; and "Show hints again", which brings the first flight's
// hints back (at once in play) and can be used while they are done.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class SettingsToggles : public engine::Behaviour {
  MOONBROOM_COMPONENT(SettingsToggles)
 public:
  engine::Ref<engine::Button> ReducedMotionButton;
  engine::Ref<engine::Button> ShotOutlinesButton;
  engine::Ref<engine::Button> ShowHintsButton;

  void OnEnable() override;

  void ToggleReducedMotion();
  void ToggleShotOutlines();
  void ShowHintsAgain();

 private:
  void Refresh();
};

}  // namespace game
