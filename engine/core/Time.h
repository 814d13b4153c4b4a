// The frame's clock, read by components: game time follows the global time
// scale (1 playing, 0.5 slow motion, 0 frozen); real time does not.
#pragma once

namespace engine {

class Time {
 public:
  static float deltaTime();          // game length of this frame (the fixed step inside FixedUpdate)
  static float unscaledDeltaTime();  // real length of this frame
  static float time();               // game time at the start of this frame
  static float unscaledTime();       // real time at the start of this frame
  static float timeScale();
  static void SetTimeScale(float scale);  // takes effect from the next frame
  static float fixedDeltaTime();
  static unsigned long long frameCount();
};

}  // namespace engine
