// A small show of the tween engine for the DemoTweens scene: its child
// "Flyer" loops a curved path facing its way, "Pulse" breathes in and out,
// "Shaker" shakes, and the demo's own Caption is revealed letter by letter,
// then counted up with scrambled digits.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TweenDemo : public Behaviour {
  MOONBROOM_COMPONENT(TweenDemo)
 public:
  void Start() override;
  // Completion calls, by name.
  void CaptionShown();
  void CountShown();

  std::string Caption;  // what a text widget would show
  std::string CaptionText = "<b>Moon</b>broom";
  int CountTo = 12345;
  std::vector<Vec3> FlyerPath = {{4, 2, 0}, {6, -1, 0}, {2, -3, 0}, {-2, -1, 0}, {0, 2, 0}};
  float FlyerSeconds = 4;
  int CaptionsShown = 0;
  int CountsShown = 0;

 private:
  GameObject* Child(const char* name) const;
  void StartFlyer();
  void StartPulse();
  void StartShaker();
  void StartCaption();
};

}  // namespace engine
