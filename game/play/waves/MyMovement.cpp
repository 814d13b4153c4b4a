/*
 * Moves an enemy by tweens and timers that start one another by method name. Start flies the entry
 * path, and its end calls Reached, which reports to the parent wave. From there the enemy either
 * hovers or goes round Attack, BackToOriginal, TowardsOriginal and ReachedAtOriginal, which sets
 * the timer for the next Attack. Nothing here runs per frame: a step that starts neither a tween
 * with a callback nor a timer ends the cycle.
 */
#include "game/play/waves/MyMovement.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/play/player/PlayerController.h"
#include "game/play/waves/WaveIns.h"

namespace game {

namespace {

// The small up-and-down bob of an enemy at rest.
constexpr float kHoverRise = 0.2f;
constexpr float kHoverSeconds = 1;
constexpr float kDiveSeconds = 5;
constexpr float kReturnSeconds = 4;
constexpr float kDiveSpread = 0.25f;

float AttackDelay() { return engine::Random::Range(4, 10); }

}  // namespace

void MyMovement::Start() {
  FlyEntryPath();
  FindPlayer();
}

void MyMovement::FlyEntryPath() {
  if (MyMovementPath.empty()) {
    // Without a path the enemy takes its place where it stands, so its wave still completes.
    engine::Log::Error("MyMovement on '" + gameObject().path() + "' has an empty MyMovementPath");
    Invoke("Reached", 0);
    return;
  }
  auto move = engine::Tweens::MovePath(gameObject(), MyMovementPath, PathCompleteDuration, pathtype, pathmode, 5);
  // The callback is found by its name, so "Reached" must match the name given in the describe
  // block below.
  move.SetEase(easetypePath).SetRealTime(false).OnComplete(*this, "Reached");
  if (IsPathLookAt) move.SetLookAhead(0);
}

// Only an active witch is found; an enemy that starts while she is dead never dives.
void MyMovement::FindPlayer() {
  if (auto* witch = engine::FindObjectOfType<PlayerController>()) player = &witch->gameObject();
}

engine::Vec3 MyMovement::FormationPlace() const {
  if (MyMovementPath.empty()) return transform().position();
  // The depth of the last path point is dropped: a path ending at (3, 2, 5) gives the place (3, 2,
  // 0).
  const engine::Vec3& last = MyMovementPath.back();
  return {last.x, last.y, 0};
}

// Up by a little and back, `loops` half-swings of a second each (-1: for good).
void MyMovement::Hover(int loops) {
  // The swing starts from wherever the enemy is now. An even number of loops brings it back there:
  // from y 2 it goes to 2.2, then to 2 again.
  engine::Vec3 p = transform().position();
  engine::Tweens::MoveTo(gameObject(), {p.x, p.y + kHoverRise, 0}, kHoverSeconds)
      .SetEase(Easetypemove)
      .SetLoops(loops, engine::LoopType::Yoyo)
      .SetRealTime(false);
}

void MyMovement::Reached() {
  // Clears any flip or turn left from the entry path, so the enemy rests upright.
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->flipX = false;
  transform().SetEulerAngles({0, 0, 0});
  // The wave is told here and not in ReachedAtOriginal, so an enemy that dives and returns is not
  // counted again.
  if (auto* wave = gameObject().GetComponentInParent<WaveIns>()) wave->Reach();
  else engine::Log::Error("MyMovement on '" + gameObject().path() + "' is not inside a wave");
  // A diving enemy skips the hover below, which has no end and would still be running when the
  // dive starts.
  if (IsFarwordAttack) {
    Invoke("Attack", AttackDelay());
    return;
  }
  Hover(-1);
}

void MyMovement::Attack() {
  // Returning here sets no new timer, so this enemy's cycle is over.
  if (!player) return;  // no witch was found when this enemy started: it stays put
  // The target is read once, as the dive begins; the enemy does not follow the witch during the
  // five seconds. With her at y 1, it aims between 0.75 and 1.25.
  engine::Vec3 target = player->transform().position();
  float drift = engine::Random::Range(-kDiveSpread, kDiveSpread);
  engine::Tweens::MoveTo(gameObject(), {target.x, target.y + drift, 0}, kDiveSeconds)
      .SetEase(engine::Ease::InBack)
      .SetRealTime(false)
      .OnComplete(*this, "BackToOriginal");
}

void MyMovement::BackToOriginal() {
  engine::Log::Info("Attacked");
  Hover(2);
  // Two half-swings of one second fill the shortest wait of 2 seconds, so the hover has run its
  // length before the flight back starts. Keep the lower bound at least that long if the hover
  // changes.
  Invoke("TowardsOriginal", engine::Random::Range(2, 4));
}

void MyMovement::TowardsOriginal() {
  engine::Log::Info("Towards Original");
  engine::Tweens::MoveTo(gameObject(), FormationPlace(), kReturnSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetRealTime(false)
      .OnComplete(*this, "ReachedAtOriginal");
}

void MyMovement::ReachedAtOriginal() {
  engine::Log::Info("Reached");
  Hover(2);
  // The wait of 4 seconds or more likewise outlasts the two-second hover above.
  Invoke("Attack", AttackDelay());
}

MOONBROOM_DESCRIBE(MyMovement, engine::Behaviour) {
  MOONBROOM_FIELD(PathCompleteDuration);
  MOONBROOM_FIELD(IsPathLookAt);
  MOONBROOM_FIELD(IsFarwordAttack);
  MOONBROOM_FIELD(MyMovementPath);
  type.enumField("easetypePath", &MyMovement::easetypePath, engine::EaseNames());
  type.enumField("Easetypemove", &MyMovement::Easetypemove, engine::EaseNames());
  type.enumField("pathmode", &MyMovement::pathmode,
                 {{"Ignore", engine::PathMode::Ignore},
                  {"Full3D", engine::PathMode::Full3D},
                  {"TopDown2D", engine::PathMode::TopDown2D},
                  {"SideScroller2D", engine::PathMode::SideScroller2D}});
  type.enumField("pathtype", &MyMovement::pathtype,
                 {{"Linear", engine::PathType::Linear}, {"CatmullRom", engine::PathType::CatmullRom}});
  MOONBROOM_FIELD(player);
  // These names are the strings used by Invoke and OnComplete above; rename both together.
  type.method("Reached", &MyMovement::Reached);
  type.method("Attack", &MyMovement::Attack);
  type.method("BackToOriginal", &MyMovement::BackToOriginal);
  type.method("TowardsOriginal", &MyMovement::TowardsOriginal);
  type.method("ReachedAtOriginal", &MyMovement::ReachedAtOriginal);
}

}  // namespace game
