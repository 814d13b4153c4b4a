// Small components for the engine's tests: they record what the engine calls.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace enginetest {

// Every Recorder appends "<object>.<hook>" here.
std::vector<std::string>& Events();
void ClearEvents();

class Recorder : public engine::Behaviour {
  MOONBROOM_COMPONENT(Recorder)
 public:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override;
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

  void Tick() {
    ++ticks;
    Log("Tick");
  }
  void Tock() { ++tocks; }
  void Named(int n) { lastArg = n; }
  engine::Routine Waiter(float seconds);
  engine::Routine RealWaiter(float seconds);
  engine::Routine FrameStepper();
  engine::Routine Outer();
  engine::Routine Inner();

  int ticks = 0, tocks = 0, fixedUpdates = 0, updates = 0, lastArg = 0, steps = 0;
  bool logUpdates = false;
  // What Update does once, for the mid-frame tests.
  std::string spawnOnUpdate;  // template to instantiate
  engine::Ref<engine::GameObject> destroyOnUpdate;
  bool destroyImmediately = false;
  engine::Ref<engine::GameObject> other;  // a reference field for the loader tests
  engine::Ref<Recorder> peer;
  std::vector<engine::Ref<engine::GameObject>> list;
  float speed = 1;
  std::string label;

 private:
  void Log(const char* hook) { Events().push_back(gameObject().name + "." + hook); }
};

}  // namespace enginetest
