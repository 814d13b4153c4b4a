/*
 * Holds the recorder's frame update, its coroutines and the list they report to. What ran is
 * appended in order to one list shared by all recorders, which tests read and clear. The
 * description at the end registers fields and methods under their names, which is how calls such
 * as InvokeRepeating("Tock") find them.
 */
#include "tests/engine/CoreTestTypes.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Routine.h"

namespace enginetest {

std::vector<std::string>& Events() {
  // Created on first use and kept for the whole run, so entries from one test remain until
  // ClearEvents.
  static std::vector<std::string> events;
  return events;
}
void ClearEvents() { Events().clear(); }

void Recorder::Update() {
  ++updates;
  if (logUpdates) Log("Update");
  if (!spawnOnUpdate.empty()) {
    // Taken out and cleared before the spawn, so that it happens once; a moved-from string is not
    // certain to be empty.
    std::string name = std::move(spawnOnUpdate);
    spawnOnUpdate.clear();
    engine::Instantiate(name);
  }
  if (auto* target = destroyOnUpdate.get()) {
    // Reset first, since the target may be this recorder's own object and no member may be touched
    // after an immediate destroy.
    destroyOnUpdate.reset();
    if (destroyImmediately) engine::DestroyImmediate(*target);
    else engine::Destroy(*target);
  }
}

engine::Routine Recorder::Waiter(float seconds) {
  Log("WaitBegin");
  co_await engine::WaitForSeconds{seconds};
  Log("WaitEnd");
}

engine::Routine Recorder::RealWaiter(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  Log("RealWaitEnd");
}

engine::Routine Recorder::FrameStepper() {
  // Never finishes by itself; each round ends by waiting for the next frame, which gives one step
  // per frame.
  for (;;) {
    ++steps;
    Log("Step");
    co_await engine::NextFrame{};
  }
}

engine::Routine Recorder::Inner() {
  Log("InnerBegin");
  co_await engine::NextFrame{};
  Log("InnerEnd");
}

engine::Routine Recorder::Outer() {
  Log("OuterBegin");
  // Outer resumes only once Inner has ended, so "InnerEnd" is logged before "OuterEnd".
  co_await Inner();
  Log("OuterEnd");
}

MOONBROOM_DESCRIBE(Recorder, engine::Behaviour) {
  MOONBROOM_FIELD(ticks);
  MOONBROOM_FIELD(logUpdates);
  MOONBROOM_FIELD(other);
  MOONBROOM_FIELD(peer);
  MOONBROOM_FIELD(list);
  MOONBROOM_FIELD(speed);
  MOONBROOM_FIELD(label);
  type.method("Tick", &Recorder::Tick);
  type.method("Tock", &Recorder::Tock);
  type.method("Named", &Recorder::Named);
  type.routine("Waiter", &Recorder::Waiter);
  type.routine("RealWaiter", &Recorder::RealWaiter);
  type.routine("FrameStepper", &Recorder::FrameStepper);
  type.routine("Outer", &Recorder::Outer);
}

}  // namespace enginetest
