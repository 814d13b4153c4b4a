// A tween as a wait of a timed sequence: the sequence goes on once the tween
// is over, whether it completed, was killed or died with its target.
//
//   engine::Routine PlayUIManager::CountCoins(...) {
//     co_await engine::WaitForTween{CountTo(LevelCompleteCoinsText, TotalCoins)};
//     ...
//   }
//
// The end is seen in the sequences' phase of the frame, which comes before
// the tweens' phase: a tween that completes in one frame resumes its
// sequence in the next, so a tween the sequence then starts moves in that
// same frame, as one started from the completion call would. A tween that
// is already over (or an inert handle) does not wait at all. A paused tween
// keeps the sequence waiting. Stopping the sequence leaves the tween running.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

struct WaitForTween {
  TweenHandle tween;

  bool await_ready() const noexcept { return !tween.IsActive(); }
  void await_suspend(Routine::Handle h) const {
    WaitUntil{[t = tween] { return !t.IsActive(); }}.await_suspend(h);
  }
  void await_resume() const noexcept {}
};

// A wait in game time that began when the tween just awaited ended, counted
// as a delayed call made from the tween's completion call counts it:
//
//   co_await engine::WaitForTween{leg};
//   co_await engine::WaitSinceTweenEnd{stay};
//
// The sequence sees the end one frame late (above), and that frame's game
// time already counts toward the wait; when it covers the wait the sequence
// goes on at once, as the delayed call would have run in this frame. Only
// right after a WaitForTween that waited.
struct WaitSinceTweenEnd {
  double seconds;

  double Left() const {
    const double frame = World::Current() ? World::Current()->clock().deltaTime : 0;
    return frame > 0 ? seconds - frame : seconds;  // a frozen frame counts for nothing
  }
  bool await_ready() const {
    return World::Current() && World::Current()->clock().deltaTime > 0 && Left() <= kWaitDoneEpsilon;
  }
  void await_suspend(Routine::Handle h) const { WaitForSeconds{Left()}.await_suspend(h); }
  void await_resume() const noexcept {}
};

}  // namespace engine
