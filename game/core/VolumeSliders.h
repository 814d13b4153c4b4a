// Two volume sliders of a settings view outside the menu (the pause panel's
// settings window): they show the stored volumes each time the view opens
// and pass every change to the sound manager, which sets and stores it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace game {

class VolumeSliders : public engine::Behaviour {
  MOONBROOM_COMPONENT(VolumeSliders)
 public:
  engine::Ref<engine::Slider> MusicSlider;
  engine::Ref<engine::Slider> SfxSlider;

  void OnEnable() override;
  void SetMusicVol(float val);
  void SetSfxVol(float val);
};

}  // namespace game
