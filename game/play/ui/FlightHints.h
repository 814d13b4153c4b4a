// The first flight's lessons, on the text of its own object: hold to fire,
// drag to steer, let go to slow time, one after another, each leaving once
// the player has done it (and has had a moment to read it). When all three
// are done the stored "HintsShown" says so and they never come again; until
// then every level starts them afresh. They show only while the play panel
// does, and never take a finger: the text is no pointer target.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class FlightHints : public engine::Behaviour {
  MOONBROOM_COMPONENT(FlightHints)
 public:
  std::string FireHint = "Hold to fire";
  std::string SteerHint = "Drag to steer";
  std::string SlowHint = "Let go to slow time";
  float SteerDistance = 1;  // world units the witch must be moved
  float MinSeconds = 1.5f;  // real seconds a hint stays at least
  float GapSeconds = 0.4f;  // real seconds of nothing between two hints

  // The play scene's hints; set when they come up.
  static inline engine::Ref<FlightHints> instance;

  void Awake() override;
  void Start() override;
  // "Show hints again" in play: the hints start over now.
  static void Again();
  void Update() override;
  // The hint now shown: 1 to 3, or 0 once they are over.
  int step() const { return step_; }

 private:
  bool Done() const;
  void Next();
  void Show(bool shown);
  engine::Text* text() const;

  int step_ = 0;
  bool done_ = false;
  float shownFor_ = 0;
  float gap_ = 0;
  engine::Vec3 steerFrom_{};
};

}  // namespace game
