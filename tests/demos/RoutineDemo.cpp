/*
 * Runs two endless coroutines side by side, one waiting in game time and one in real time, each
 * with its own counter. Start launches them by the names registered in the description at the end,
 * so the strings must match there; Stop ends both at once.
 */
#include "tests/demos/RoutineDemo.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"

namespace engine {

int RoutineDemo::Instances = 0;

void RoutineDemo::Start() {
  if (!AutoStart) return;
  StartCoroutine("Blink");
  StartCoroutine("CountRealSeconds");
}

Routine RoutineDemo::Blink() {
  while (true) {
    co_await WaitForSeconds{Interval};
    // Looked up afresh after each wait: with no target the toggle and move are skipped, but Blinks
    // still rises.
    if (GameObject* target = Target.get()) {
      target->SetActive(!target->activeSelf());
      target->transform().SetLocalPosition(target->transform().localPosition() + Nudge);
    }
    ++Blinks;
  }
}

Routine RoutineDemo::CountRealSeconds() {
  while (true) {
    co_await WaitForSecondsRealtime{1};
    ++RealTicks;
  }
}

void RoutineDemo::Stop() { StopAllCoroutines(); }

void RoutineDemo::SetSpeed(float scale) { Time::SetTimeScale(scale); }

MOONBROOM_DESCRIBE(RoutineDemo, Behaviour) {
  MOONBROOM_FIELD(Target);
  MOONBROOM_FIELD(Partner);
  MOONBROOM_FIELD(Interval);
  MOONBROOM_FIELD(AutoStart);
  MOONBROOM_FIELD(Nudge);
  MOONBROOM_FIELD(Blinks);
  MOONBROOM_FIELD(RealTicks);
  type.routine("Blink", &RoutineDemo::Blink);
  type.routine("CountRealSeconds", &RoutineDemo::CountRealSeconds);
  type.method("Stop", &RoutineDemo::Stop);
  type.method("SetSpeed", &RoutineDemo::SetSpeed);
  type.staticField("Instances", &RoutineDemo::Instances);
}

}  // namespace engine
