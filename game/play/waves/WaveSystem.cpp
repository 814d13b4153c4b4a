#include "game/play/waves/WaveSystem.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"

namespace game {

void WaveSystem::Start() {
  engine::Tweens::Init();
  if (!PointsAreUsable()) return;
  if (enemy) MoveToNext();
  DriftThird();
  FlyWholePath();
}

// Points that were destroyed or never set would leave the movers nowhere to go.
bool WaveSystem::PointsAreUsable() const {
  if (WavePathPoints.empty()) {
    engine::Log::Error("WaveSystem on '" + gameObject().path() + "' has no WavePathPoints");
    return false;
  }
  for (size_t i = 0; i < WavePathPoints.size(); ++i) {
    if (!WavePathPoints[i]) {
      engine::Log::Error("WaveSystem on '" + gameObject().path() + "': point " + std::to_string(i) + " is missing");
      return false;
    }
  }
  return true;
}

// The two relative moves run together and add up.
void WaveSystem::DriftThird() {
  if (!enemy3) return;
  engine::Tweens::MoveBy(*enemy3, {10, 10, 0}, 3);
  engine::Tweens::MoveBy(*enemy3, {-5, 0, 0}, 1);
}

void WaveSystem::FlyWholePath() {
  // The positions are captured even when there is no `enemy2`. Each point is dereferenced
  // unchecked, which relies on `PointsAreUsable` having passed.
  abc.clear();
  for (const auto& point : WavePathPoints) abc.push_back(point->transform().position());
  if (!enemy2) return;
  engine::Tweens::MovePath(*enemy2, abc, 10, pathtype, engine::PathMode::SideScroller2D, 0).SetLookAhead(0);
}

// `enemy`'s tour from the leg to point `current` on: it flies there, waits,
// flies to the next point; without a loop it stays at the last one. Each
// point is read as its leg starts, so a point that has moved is followed.
engine::Routine WaveSystem::PointToPoint() {
  float wait = 0;
  do {
    co_await engine::WaitForTween{
        engine::Tweens::MoveTo(*enemy, WavePathPoints[current - 1]->transform().position(), Speed).SetEase(easytype)};
    if (!enemy || !NextPoint(wait)) co_return;
    co_await engine::WaitSinceTweenEnd{wait};
  } while (CanFlyToCurrent());
}

// Steps `current` on to the point of the next leg and gives the wait before it.
bool WaveSystem::NextPoint(float& wait) {
  ++current;
  wait = StayTimeWhenLoopCompleted;
  if (current > static_cast<int>(WavePathPoints.size())) {
    if (!IsInLoop) return false;  // stays at the last point
    current = 1;
  } else if (current - 1 < static_cast<int>(WavePathPointsWait.size())) {
    wait = WavePathPointsWait[current - 1];
  } else {
    engine::Log::Error("WaveSystem on '" + gameObject().path() + "': no wait for point " + std::to_string(current - 1));
    wait = 0;
  }
  return true;
}

bool WaveSystem::CanFlyToCurrent() const {
  int index = current - 1;
  if (enemy && index >= 0 && index < static_cast<int>(WavePathPoints.size()) && WavePathPoints[index]) return true;
  engine::Log::Warn("WaveSystem on '" + gameObject().path() + "': nothing to move to point " + std::to_string(index));
  return false;
}

void WaveSystem::Completed() {
  float wait = 0;
  if (NextPoint(wait)) Invoke("MoveToNext", wait);
}

void WaveSystem::MoveToNext() {
  if (!CanFlyToCurrent()) return;
  StopCoroutine("PointToPoint");
  StartCoroutine(PointToPoint(), "PointToPoint");
}

MOONBROOM_DESCRIBE(WaveSystem, engine::Behaviour) {
  MOONBROOM_FIELD(enemy);
  MOONBROOM_FIELD(enemy2);
  MOONBROOM_FIELD(enemy3);
  MOONBROOM_FIELD(Speed);
  MOONBROOM_FIELD(StayTimeWhenLoopCompleted);
  MOONBROOM_FIELD(IsInLoop);
  MOONBROOM_FIELD(WavePathPoints);
  MOONBROOM_FIELD(WavePathPointsWait);
  MOONBROOM_FIELD(abc);
  MOONBROOM_FIELD(current);
  type.enumField("easytype", &WaveSystem::easytype, engine::EaseNames());
  type.enumField("pathtype", &WaveSystem::pathtype, engine::PathTypeNames());
  type.method("Completed", &WaveSystem::Completed);
  type.method("MoveToNext", &WaveSystem::MoveToNext);
}

}  // namespace game
