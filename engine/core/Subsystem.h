// A part of the engine that takes its turn in the frame: input routing,
// physics, tweens and drawing plug in here so the core knows none of them.
#pragma once

namespace engine {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void RouteInput() {}
  // Once per fixed step, after the components' FixedUpdate: step and dispatch contacts.
  virtual void PhysicsStep(float /*fixedDelta*/) {}
  // Right after the components' Update, before the due delayed calls.
  virtual void AfterUpdate(float /*gameDelta*/, float /*realDelta*/) {}
  virtual void AdvanceTweens(float /*gameDelta*/, float /*realDelta*/) {}
  virtual void Render() {}
  // The active scene is about to be replaced.
  virtual void SceneUnloading() {}
  // True while this subsystem holds the whole world still, as a full-screen ad
  // suspends a phone app: no updates, no game or real time for the world; only
  // input routing, WhileHolding and drawing go on.
  virtual bool HoldsWorld() const { return false; }
  virtual void WhileHolding(float /*realDelta*/) {}
};

}  // namespace engine
