/*
 * Resolves a handle to its pooled tween on every call and changes the settings there. The handle
 * holds three numbers and no pointer, so a stale one simply finds nothing and the call falls
 * through. Setters return the handle itself either way, which keeps chains working on an inert
 * handle.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/services/Log.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Two lookups: the serial must belong to a live system, then slot and generation must match a
// tween that is not killed. The pointer is meant for immediate use, as the slot is reused later.
Tween* TweenHandle::Get() const {
  TweenSystem* system = TweenSystem::FromSerial(system_);
  return system ? system->Find(slot_, generation_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float parameter) {
  if (Tween* t = Get()) {
    t->ease = ease;
    t->easeParameter = parameter;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (Tween* t = Get()) {
    t->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    t->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops) {
  Tween* t = Get();
  // Keeps the loop type set earlier.
  return SetLoops(loops, t ? t->loopType : LoopType::Restart);
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  Tween* t = Get();
  // StartIfDue counts delayLeft down, so both fields are set together.
  if (t && !t->started) t->delay = t->delayLeft = seconds > 0 ? seconds : 0;
  return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime) {
  if (Tween* t = Get()) t->realTime = realTime;
  return *this;
}

TweenHandle& TweenHandle::SetLookAhead(float lookAhead) {
  Tween* t = Get();
  if (!t) return *this;
  // The cast below is valid only for this kind.
  if (t->action->kind() != PathTween::kKind) {
    Log::Error("SetLookAhead: only a path tween can face its direction of travel");
    return *this;
  }
  static_cast<PathTween&>(*t->action).SetLookAhead(lookAhead);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> call) {
  if (Tween* t = Get()) t->onUpdate = std::move(call);
  return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> call) {
  if (Tween* t = Get()) t->onStepComplete = std::move(call);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> call) {
  if (Tween* t = Get()) {
    t->onComplete = std::move(call);
    // Complete prefers a method over a function, so a leftover method would win over this call.
    t->completeTarget.reset();
    t->completeMethod = nullptr;
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(Component& component, std::string_view method) {
  Tween* t = Get();
  if (!t) return *this;
  const MethodInfo* m = component.type().findMethod(method);
  // On a mismatch the previous completion call stays in place.
  if (!m || m->isRoutine() || m->arg != ArgKind::None) {
    Log::Error("Tween completion: " + component.type().name + " has no method " + std::string(method) +
               " without argument");
    return *this;
  }
  t->onComplete = nullptr;
  t->completeTarget = &component;
  t->completeMethod = m;
  return *this;
}

void TweenHandle::Kill(bool complete) {
  // Get has just found the tween through this same system, so the lookup cannot return null here.
  if (Tween* t = Get()) TweenSystem::FromSerial(system_)->Kill(*t, complete);
}

void TweenHandle::Pause() {
  if (Tween* t = Get()) t->paused = true;
}

void TweenHandle::Play() {
  if (Tween* t = Get()) t->paused = false;
}

bool TweenHandle::IsActive() const {
  Tween* t = Get();
  // A tween whose target was destroyed can still be found until its next step retires it, so the
  // target is checked too.
  return t && t->target;
}

bool TweenHandle::IsPlaying() const {
  Tween* t = Get();
  return t && t->target && !t->paused;
}

}  // namespace engine
