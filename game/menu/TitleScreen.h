// The title screen of the main menu scene: the logo, the current stage and
// level, and one big Play button that flies straight into that level.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class TitleScreen : public engine::Behaviour {
  MOONBROOM_COMPONENT(TitleScreen)
 public:
  engine::Ref<engine::GameObject> LoadingText;
  engine::Ref<engine::Text> StageLevelText;

  void Start() override;
  void OnPlayClick();
};

}  // namespace game
