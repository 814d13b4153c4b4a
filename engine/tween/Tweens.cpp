/*
 * Turns a request to animate an object into a running tween. A starter rejects missing input, then
 * Make finds the current World's TweenSystem, has it create a tween of the wanted class, and the
 * starter passes that tween its own values through Setup. The caller gets back the handle that
 * Create was given; when nothing could be started, it is a default handle and an error is logged.
 * The calls that act on a whole target go to the same system and answer 0 when no World is
 * running.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/tween/FloatTween.h"
#include "engine/tween/MoveByTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// A bad duration is the caller's bug; the tween then finishes on its first update.
float CheckedDuration(const char* kind, float duration) {
  // The finite test is what stops infinity, which would pass the comparison and give a tween that
  // never ends.
  if (std::isfinite(duration) && duration >= 0) return duration;
  Log::Error(std::string("Tweens::") + kind + ": duration must be 0 or more, got " + std::to_string(duration));
  return 0;
}

// `kind` only names the starter in log lines. The tween is already in the system when this
// returns, so callers run Setup on it at once; on null they skip Setup and return the handle
// untouched.
template <class A>
A* Make(const char* kind, GameObject& target, float duration, TweenHandle& handle) {
  TweenSystem* system = Tweens::System();
  if (!system) {
    Log::Error(std::string("Tweens::") + kind + ": no World is running");
    return nullptr;
  }
  return &system->Create<A>(target, CheckedDuration(kind, duration), handle);
}

// The shared body of the starters that drive one transform channel to an end value; the channel
// decides how `end` is read.
TweenHandle TransformTo(const char* kind, GameObject& target, TransformTween::Channel channel, Vec3 end,
                        float duration) {
  TweenHandle handle;
  if (auto* a = Make<TransformTween>(kind, target, duration, handle)) a->Setup(channel, end);
  return handle;
}

}  // namespace

// The returned pointer is dropped: creating the system is the effect wanted here.
void Tweens::Init() { System(); }

// Looks the system up afresh on each call, so a change of World is followed and no stale pointer
// is kept. Callers that only ask a question, such as CountActive, also create it.
TweenSystem* Tweens::System() {
  World* world = World::Current();
  if (!world) return nullptr;
  if (auto* s = world->GetSubsystem<TweenSystem>()) return s;
  return &world->AddSubsystem<TweenSystem>();
}

TweenHandle Tweens::MoveTo(GameObject& target, Vec3 end, float duration) {
  return TransformTo("MoveTo", target, TransformTween::Channel::Position, end, duration);
}

TweenHandle Tweens::LocalMoveTo(GameObject& target, Vec3 end, float duration) {
  return TransformTo("LocalMoveTo", target, TransformTween::Channel::LocalPosition, end, duration);
}

TweenHandle Tweens::ScaleTo(GameObject& target, Vec3 end, float duration) {
  return TransformTo("ScaleTo", target, TransformTween::Channel::LocalScale, end, duration);
}

TweenHandle Tweens::RotateTo(GameObject& target, float degrees, float duration) {
  // The angle travels in z with x and y at 0, so 90 degrees becomes {0, 0, 90}.
  return TransformTo("RotateTo", target, TransformTween::Channel::Rotation, {0, 0, degrees}, duration);
}

TweenHandle Tweens::MoveBy(GameObject& target, Vec3 offset, float duration) {
  TweenHandle handle;
  if (auto* a = Make<MoveByTween>("MoveBy", target, duration, handle)) a->Setup(offset);
  return handle;
}

TweenHandle Tweens::MovePath(GameObject& target, const std::vector<Vec3>& points, float duration, PathType type,
                             PathMode mode, int resolution) {
  // Tested before Make, so a refused path leaves no tween without points in the system.
  if (points.empty()) {
    Log::Error("Tweens::MovePath: the path of '" + target.path() + "' has no points");
    return {};
  }
  TweenHandle handle;
  if (auto* a = Make<PathTween>("MovePath", target, duration, handle)) a->Setup(points, type, mode, resolution);
  return handle;
}

TweenHandle Tweens::ShakeScale(GameObject& target, float duration, Vec3 strength, int vibrato, float randomness,
                               bool fadeOut) {
  TweenHandle handle;
  // The shake needs the duration itself as well. This applies the rule of CheckedDuration again
  // without a second log line: -2 or infinity becomes 0, 0.5 stays 0.5.
  if (auto* a = Make<ShakeTween>("ShakeScale", target, duration, handle))
    a->Setup(std::isfinite(duration) && duration > 0 ? duration : 0, strength, vibrato, randomness, fadeOut);
  return handle;
}

TweenHandle Tweens::ShakeScale(GameObject& target, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
  // The Vec3 argument selects the other overload, so this does not call itself. A strength of 0.5
  // becomes {0.5, 0.5, 0.5}.
  return ShakeScale(target, duration, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

TweenHandle Tweens::Text(GameObject& target, TextTween::Getter getter, TextTween::Setter setter, std::string endText,
                         float duration, ScrambleMode scramble) {
  // An empty std::function throws when called, so both are checked here, before the tween can use
  // them.
  if (!getter || !setter) {
    Log::Error("Tweens::Text: the text of '" + target.path() + "' needs both a getter and a setter");
    return {};
  }
  TweenHandle handle;
  if (auto* a = Make<TextTween>("Text", target, duration, handle))
    a->Setup(std::move(getter), std::move(setter), std::move(endText), scramble);
  return handle;
}

TweenHandle Tweens::Float(GameObject& target, std::function<float()> getter, std::function<void(float)> setter,
                          float end, float duration) {
  if (!getter || !setter) {
    Log::Error("Tweens::Float: the value on '" + target.path() + "' needs both a getter and a setter");
    return {};
  }
  TweenHandle handle;
  // The 0 is only a filler for the start value, which the getter supplies.
  if (auto* a = Make<FloatTween>("Float", target, duration, handle))
    a->Setup(std::move(getter), std::move(setter), 0, end);
  return handle;
}

TweenHandle Tweens::Value(GameObject& target, float from, float to, std::function<void(float)> setter, float duration) {
  if (!setter) {
    Log::Error("Tweens::Value: the value on '" + target.path() + "' needs a setter");
    return {};
  }
  TweenHandle handle;
  // Without a getter the tween starts at `from`, whatever the target holds at that time.
  if (auto* a = Make<FloatTween>("Value", target, duration, handle)) a->Setup(nullptr, std::move(setter), from, to);
  return handle;
}

void Tweens::SetDefaultRealTime(bool realTime) {
  // The default is kept in the World's system, so it does not carry over to another World, and
  // without a World the call has no effect.
  if (TweenSystem* s = System()) s->defaultRealTime = realTime;
}

bool Tweens::DefaultRealTime() {
  TweenSystem* s = System();
  return s && s->defaultRealTime;
}

int Tweens::Pause(GameObject& target) {
  TweenSystem* s = System();
  return s ? s->PauseAll(target) : 0;
}

int Tweens::Play(GameObject& target) {
  TweenSystem* s = System();
  return s ? s->PlayAll(target) : 0;
}

int Tweens::Kill(GameObject& target, bool complete) {
  TweenSystem* s = System();
  return s ? s->KillAll(target, complete) : 0;
}

int Tweens::CountActive(GameObject& target) {
  TweenSystem* s = System();
  return s ? s->CountActive(target) : 0;
}

}  // namespace engine
