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

}  // namespace engine
