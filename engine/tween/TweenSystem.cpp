/*
 * Owns the pool of tweens and drives them each frame: delay, start, advance, apply, then
 * callbacks. Ending a tween has two stages. Retire marks it killed and raises its generation,
 * which makes handles stale at once, while Compact later takes the slot out of running_ and frees
 * it for reuse. Because callbacks can create or kill tweens in the middle of a loop, running_ only
 * grows during the loops here and shrinks only in Compact, at the edges of AdvanceTweens.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the list exists whenever the first system is
// constructed.
std::vector<TweenSystem*>& Live() {
  static std::vector<TweenSystem*> systems;
  return systems;
}

// Starts at 1 because a default handle carries system 0 and should find nothing.
uint32_t g_nextSerial = 1;

// A tween's callback failing is its creator's bug: log it and carry on.
template <class F>
bool Guarded(const char* what, F&& call) {
  // Without the catch, one throwing tween would end the frame's loop for the others. The result
  // lets callers retire a tween whose start or update threw.
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("Tween ") + what + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string("Tween ") + what + " failed");
  }
  return false;
}

}  // namespace

TweenSystem::TweenSystem() : serial_(g_nextSerial++) {
  Live().push_back(this);
  slots_.reserve(256);
  free_.reserve(256);
  running_.reserve(256);
}

TweenSystem::~TweenSystem() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TweenSystem* TweenSystem::FromSerial(uint32_t serial) {
  for (TweenSystem* s : Live())
    if (s->serial_ == serial) return s;
  return nullptr;
}

// ---------------------------------------------------------------- the pool

Tween& TweenSystem::NewTween(GameObject& target, float duration) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<Tween>());
    slots_.back()->slot = slot;
  }
  // Slots hold pointers, so this reference stays valid when slots_ grows during a callback.
  Tween& t = *slots_[slot];
  // Reset leaves slot, generation and action alone: old handles stay stale and Create can reuse
  // the action if its kind fits.
  t.Reset(target, duration, defaultRealTime);
  running_.push_back(slot);
  return t;
}

TweenHandle TweenSystem::HandleOf(const Tween& t) const { return {serial_, t.slot, t.generation}; }

std::unique_ptr<TweenAction> TweenSystem::TakeAction(TweenActionKind kind) {
  auto& spare = spare_[static_cast<size_t>(kind)];
  // Null makes Create allocate a new action.
  if (spare.empty()) return nullptr;
  std::unique_ptr<TweenAction> action = std::move(spare.back());
  spare.pop_back();
  return action;
}

void TweenSystem::StoreAction(std::unique_ptr<TweenAction> action) {
  if (action) spare_[static_cast<size_t>(action->kind())].push_back(std::move(action));
}

Tween* TweenSystem::Find(uint32_t slot, uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  Tween& t = *slots_[slot];
  // The generation tells the slot's present tween from earlier ones that used it.
  return Alive(t) && t.generation == generation ? &t : nullptr;
}

void TweenSystem::Retire(Tween& t) {
  // The handle goes inert at once; the slot is reused after the next compaction.
  t.killed = true;
  // RunCallbacks also compares this number to notice a kill made inside a callback.
  ++t.generation;
  needsCompact_ = true;
}

void TweenSystem::Recycle(uint32_t slot) {
  Tween& t = *slots_[slot];
  t.inUse = false;
  // Lets go of whatever the callbacks captured instead of holding it until the slot is reused.
  t.onUpdate = t.onStepComplete = t.onComplete = nullptr;
  t.target.reset();
  t.completeTarget.reset();
  // The action stays in its slot for the next tween of its kind.
  if (t.action) t.action->Recycle();
  free_.push_back(slot);
}

void TweenSystem::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  auto dead = [&](uint32_t slot) {
    if (!slots_[slot]->killed) return false;
    Recycle(slot);
    return true;
  };
  // remove_if tests each slot exactly once, so the recycling inside the predicate happens once per
  // dead tween; the order of the others is kept.
  running_.erase(std::remove_if(running_.begin(), running_.end(), dead), running_.end());
}

// ---------------------------------------------------------------- the frame

void TweenSystem::AdvanceTweens(float gameDelta, float realDelta) {
  Compact();
  // Tweens created from callbacks below are appended and wait for the next frame.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    // Indexed afresh each time, since a callback may append to running_ and reallocate it.
    Tween& t = *slots_[running_[i]];
    if (!Alive(t) || t.paused) continue;
    float delta = t.realTime ? realDelta : gameDelta;
    // With a zero delta, as when game time stands still, a tween neither starts nor makes its
    // update call.
    if (delta > 0) Step(t, delta);
  }
  Compact();
}

void TweenSystem::Step(Tween& t, float delta) {
  GameObject* target = t.target.get();
  if (!target) {
    Retire(t);  // its object was destroyed: no completion call
    return;
  }
  // May shorten delta to the part left after the delay.
  if (!StartIfDue(t, *target, delta)) return;
  TweenStep step = t.Advance(delta);
  if (!Guarded("update", [&] { t.action->Apply(*target, step.fraction); })) {
    Retire(t);
    return;
  }
  RunCallbacks(t, step);
}

bool TweenSystem::StartIfDue(Tween& t, GameObject& target, float& delta) {
  if (t.started) return true;
  if (t.delayLeft > 0) {
    t.delayLeft -= delta;
    if (t.delayLeft >= 0) return false;
    // With 0.05 s of delay left and a delta of 0.08, the tween starts now and advances by 0.03. A
    // delay that ends exactly on the frame starts the tween at the next one.
    delta = -t.delayLeft;  // the part of the frame after the delay
    t.delayLeft = 0;
  }
  t.started = true;
  bool ok = false;
  // Startup may throw or return false; either way the tween is retired before any Apply.
  if (!Guarded("start", [&] { ok = t.action->Startup(target); }) || !ok) {
    Retire(t);
    return false;
  }
  return true;
}

void TweenSystem::RunCallbacks(Tween& t, const TweenStep& step) {
  // A callback may kill this tween or destroy its target; stop as soon as it does.
  const uint32_t generation = t.generation;
  auto alive = [&] { return t.generation == generation && t.target; };
  if (t.onUpdate) Guarded("update call", t.onUpdate);
  // One call per ended cycle, so a long frame that crosses three cycles makes three calls.
  for (int i = 0; i < step.cyclesEnded && alive(); ++i)
    if (t.onStepComplete) Guarded("step-complete call", t.onStepComplete);
  if (!alive()) {
    // Same generation means the tween was not killed but lost its target; it ends without a
    // completion call.
    if (t.generation == generation) Retire(t);
    return;
  }
  if (step.finished) Complete(t);
}

void TweenSystem::Complete(Tween& t) {
  // Finished before the call, so the handle already reads inactive inside it
  // and a new tween made there gets a fresh slot.
  std::function<void()> call = std::move(t.onComplete);
  // Taken before Retire, so the call below works from locals and not from the pooled tween.
  Ref<Component> component = t.completeTarget;
  const MethodInfo* method = t.completeMethod;
  Retire(t);
  if (method) {
    // The component may have been destroyed since it was registered; then no call is made.
    if (Component* c = component.get()) Guarded("completion call", [&] { method->call(*c, Arg{}); });
  } else if (call) {
    Guarded("completion call", call);
  }
}

// ---------------------------------------------------------------- control

void TweenSystem::Kill(Tween& t, bool complete) {
  if (!Alive(t)) return;
  GameObject* target = t.target.get();
  if (!complete || !target) {
    Retire(t);
    return;
  }
  // Killed before its first update, the tween still needs its start captured for Apply; any
  // remaining delay is skipped.
  if (!t.started) {
    t.started = true;
    bool ok = false;
    if (!Guarded("start", [&] { ok = t.action->Startup(*target); }) || !ok) {
      Retire(t);
      return;
    }
  }
  // Jumps to the end value; the update and step-complete calls are not made on this path.
  if (!Guarded("update", [&] { t.action->Apply(*target, t.FinalFraction()); })) {
    Retire(t);
    return;
  }
  Complete(t);
}

int TweenSystem::PauseAll(const GameObject& target) {
  int n = 0;
  for (uint32_t slot : running_) {
    Tween& t = *slots_[slot];
    // Compares handles, so tweens already paused are counted too.
    if (Alive(t) && t.target.handle() == target.handle()) {
      t.paused = true;
      ++n;
    }
  }
  return n;
}

int TweenSystem::PlayAll(const GameObject& target) {
  int n = 0;
  for (uint32_t slot : running_) {
    Tween& t = *slots_[slot];
    if (Alive(t) && t.target.handle() == target.handle()) {
      t.paused = false;
      ++n;
    }
  }
  return n;
}

int TweenSystem::KillAll(const GameObject& target, bool complete) {
  // Completion calls may start new tweens on the target; those are not killed.
  int n = 0;
  // Kill only marks tweens and leaves running_ uncompacted, so these indices stay valid throughout
  // the loop.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = *slots_[running_[i]];
    if (Alive(t) && t.target.handle() == target.handle()) {
      Kill(t, complete);
      ++n;
    }
  }
  return n;
}

int TweenSystem::CountActive(const GameObject& target) const {
  int n = 0;
  for (uint32_t slot : running_) {
    const Tween& t = *slots_[slot];
    // Paused and delayed tweens count as well.
    if (Alive(t) && t.target.handle() == target.handle()) ++n;
  }
  return n;
}

int TweenSystem::activeCount() const {
  int n = 0;
  // Leaves out tweens whose target is gone but which no step has retired yet.
  for (uint32_t slot : running_)
    if (Alive(*slots_[slot]) && slots_[slot]->target) ++n;
  return n;
}

}  // namespace engine
