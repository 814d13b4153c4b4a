// Runs every tween of a World in the frame's tween phase: game-time tweens by
// the game delta, real-time ones by the real delta. Tweens live in a pool
// that is reused, so advancing running tweens allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAction.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;

class TweenSystem final : public Subsystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The live system with this serial, or nullptr once its World is gone.
  static TweenSystem* FromSerial(uint32_t serial);
  uint32_t serial() const { return serial_; }

  // A new tween of target running action A; the caller sets the action up.
  template <class A>
  A& Create(GameObject& target, float duration, TweenHandle& handle) {
    Tween& t = NewTween(target, duration);
    if (!t.action || t.action->kind() != A::kKind) {
      StoreAction(std::move(t.action));
      t.action = TakeAction(A::kKind);
      if (!t.action) t.action = std::make_unique<A>();
    }
    handle = HandleOf(t);
    return static_cast<A&>(*t.action);
  }

  void AdvanceTweens(float gameDelta, float realDelta) override;

  Tween* Find(uint32_t slot, uint32_t generation);
  // Complete first jumps to the end and makes the completion call.
  void Kill(Tween& t, bool complete);
  // Each returns the number of tweens of that target it acted on.
  int PauseAll(const GameObject& target);
  int PlayAll(const GameObject& target);
  int KillAll(const GameObject& target, bool complete);
  int CountActive(const GameObject& target) const;
  int activeCount() const;

  // Copied into each tween at its creation.
  bool defaultRealTime = false;

 private:
  Tween& NewTween(GameObject& target, float duration);
  TweenHandle HandleOf(const Tween& t) const;
  std::unique_ptr<TweenAction> TakeAction(TweenActionKind kind);
  void StoreAction(std::unique_ptr<TweenAction> action);
  void Step(Tween& t, float delta);
  bool StartIfDue(Tween& t, GameObject& target, float& delta);
  void RunCallbacks(Tween& t, const TweenStep& step);
  void Complete(Tween& t);
  void Retire(Tween& t);
  void Recycle(uint32_t slot);
  void Compact();
  bool Alive(const Tween& t) const { return t.inUse && !t.killed; }

  uint32_t serial_;
  std::vector<std::unique_ptr<Tween>> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> running_;  // in creation order
  std::array<std::vector<std::unique_ptr<TweenAction>>, static_cast<size_t>(TweenActionKind::Count)> spare_;
  bool needsCompact_ = false;
};

}  // namespace engine
