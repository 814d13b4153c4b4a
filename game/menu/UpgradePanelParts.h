// The upgrade panel's own parts (item buttons, preview parts, offer buttons,
// the speed gauge), named inside the panel's template. The panel is built on
// its own and nested in the menu scene, so the menu takes from here each
// part its scene setup did not name itself (MainUIManager::TakeUpgradePanelParts).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

// Every part once: X(type, name). The menu declares the same fields from it.
#define MOONBROOM_UPGRADE_PANEL_PARTS(X)                         \
  X(std::vector<engine::Ref<engine::Button>>, WitchHatBtns)      \
  X(std::vector<engine::Ref<engine::Button>>, WitchClothesBtns)  \
  X(std::vector<engine::Ref<engine::Button>>, WitchStockingBtns) \
  X(std::vector<engine::Ref<engine::Button>>, WitchShoeBtns)     \
  X(std::vector<engine::Ref<engine::GameObject>>, WitchHats)     \
  X(std::vector<engine::Ref<engine::GameObject>>, WitchClothes)  \
  X(std::vector<engine::Ref<engine::GameObject>>, WitchStocking) \
  X(std::vector<engine::Ref<engine::GameObject>>, WitchShoes)    \
  X(engine::Ref<engine::Button>, BrownBroomBtn)                  \
  X(engine::Ref<engine::Button>, SilverBroomBtn)                 \
  X(engine::Ref<engine::Button>, GoldBroomBtn)                   \
  X(engine::Ref<engine::Button>, WitchSimpleFireBtn)             \
  X(engine::Ref<engine::Button>, WitchLaserFireBtn)              \
  X(engine::Ref<engine::Button>, WitchThunderFireBtn)            \
  X(engine::Ref<engine::GameObject>, BrownBroom)                 \
  X(engine::Ref<engine::GameObject>, BrownBroomWitchPart)        \
  X(engine::Ref<engine::GameObject>, SilverBroom)                \
  X(engine::Ref<engine::GameObject>, SilverBroomWitchPart)       \
  X(engine::Ref<engine::GameObject>, GoldBroom)                  \
  X(engine::Ref<engine::GameObject>, GoldBroomWitchPart)         \
  X(engine::Ref<engine::Button>, ComboUpgradeBtn)                \
  X(engine::Ref<engine::Button>, WitchSpeedUpgradeBtn)           \
  X(engine::Ref<engine::Slider>, WitchSpeedSlider)

#define MOONBROOM_DECLARE_UPGRADE_PART(Type, Name) Type Name;

namespace game {

class UpgradePanelParts : public engine::Behaviour {
  MOONBROOM_COMPONENT(UpgradePanelParts)
 public:
  MOONBROOM_UPGRADE_PANEL_PARTS(MOONBROOM_DECLARE_UPGRADE_PART)
  std::string UnlockedSprite;  // the picture of an owned broom or fire offer
};

}  // namespace game
