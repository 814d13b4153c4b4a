// Starting tweens on the current World: each belongs to its target object
// and dies with it. The World's TweenSystem is made on first use.
//
//   Tweens::MovePath(enemy, path, 5, PathType::CatmullRom, PathMode::SideScroller2D, 5)
//       .SetLookAhead(0).SetEase(Ease::Linear).OnComplete(*this, "Reached");
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/PathFacing.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;
class TweenSystem;

class Tweens {
 public:
  // Makes sure the current World runs tweens; harmless to call again.
  static void Init();
  // The current World's system (made if missing), or nullptr without a World.
  static TweenSystem* System();

  // Moves, in world space unless Local.
  static TweenHandle MoveTo(GameObject& target, Vec3 end, float duration);
  static TweenHandle LocalMoveTo(GameObject& target, Vec3 end, float duration);
  static TweenHandle MoveBy(GameObject& target, Vec3 offset, float duration);
  // Through world points; the object's position comes first unless it is on the first point.
  static TweenHandle MovePath(GameObject& target, const std::vector<Vec3>& points, float duration,
                              PathType type = PathType::Linear, PathMode mode = PathMode::TopDown2D,
                              int resolution = 10);

  static TweenHandle ScaleTo(GameObject& target, Vec3 end, float duration);
  // To a world z angle in degrees, the shorter way round.
  static TweenHandle RotateTo(GameObject& target, float degrees, float duration);
  // Shakes the local scale in the picture's plane (x and y of strength).
  static TweenHandle ShakeScale(GameObject& target, float duration, Vec3 strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
  static TweenHandle ShakeScale(GameObject& target, float duration, float strength = 1, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);

  // A text of any component, through its accessors; tags b, i, size and color are kept whole.
  static TweenHandle Text(GameObject& target, TextTween::Getter getter, TextTween::Setter setter, std::string endText,
                          float duration, ScrambleMode scramble = ScrambleMode::None);
  // Any float, from the value read at the start.
  static TweenHandle Float(GameObject& target, std::function<float()> getter, std::function<void(float)> setter,
                           float end, float duration);
  // Any float from a fixed value: a 0..1 blend can drive a colour.
  static TweenHandle Value(GameObject& target, float from, float to, std::function<void(float)> setter, float duration);

  // Whether tweens created from now on run in real time (the time scale
  // does not touch them). Tweens already made keep their own setting.
  static void SetDefaultRealTime(bool realTime);
  static bool DefaultRealTime();

  // By target; each returns how many tweens it acted on.
  static int Pause(GameObject& target);
  static int Play(GameObject& target);
  static int Kill(GameObject& target, bool complete = false);
  static int CountActive(GameObject& target);
};

}  // namespace engine
