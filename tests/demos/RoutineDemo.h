// A small showcase of timed sequences: `Blink` switches a target object on
// and off every `Interval` seconds of game time (so slow motion slows it and
// a pause stops it), while `CountRealSeconds` ticks once a real second
// whatever the time scale. Its scene is DemoRoutines.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class RoutineDemo : public Behaviour {
  MOONBROOM_COMPONENT(RoutineDemo)
 public:
  void Awake() override { ++Instances; }
  void Start() override;
  void OnDestroy() override { --Instances; }

  Routine Blink();
  Routine CountRealSeconds();
  void Stop();
  // The global time scale: 1 normal, 0.5 slow motion, 0 paused.
  void SetSpeed(float scale);

  Ref<GameObject> Target;    // the object that blinks
  Ref<RoutineDemo> Partner;  // another demo shown beside this one
  float Interval = 0.5f;     // game seconds between blinks
  bool AutoStart = true;     // start both sequences when the scene starts
  Vec3 Nudge{};              // how far the target moves at each blink
  int Blinks = 0;
  int RealTicks = 0;

  static int Instances;  // demos alive right now
};

}  // namespace engine
