/*
 * Builds a loose copy of the witch's visible sprites, then lets it hop, drop, spin and fade until
 * it removes itself. Of does the building in one call; after that Update drives the copy from
 * unscaled time alone, so it keeps moving at time scale 0. The copy holds its own values, and
 * nothing here reads the witch again once Of returns.
 */
#include "game/play/player/WitchTumble.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

constexpr float kSpinDegreesPerSecond = -620;  // head over heels, backwards
constexpr float kGravity = -14;

}  // namespace

engine::GameObject* WitchTumble::Of(const engine::GameObject& witch) {
  engine::World& world = engine::CurrentWorld();
  engine::GameObject& copy = world.CreateObject("WitchTumble");
  copy.transform().SetPosition(witch.transform().position());
  copy.transform().SetLocalScale(witch.transform().localScale());
  // The false leaves out inactive parts, so Of must run before the witch is switched off.
  for (auto* part : witch.GetComponentsInChildren<engine::SpriteRenderer>(false)) {
    engine::GameObject& piece = world.CreateObject(part->gameObject().name, &copy);
    piece.transform().SetLocalPosition(part->transform().localPosition());
    piece.transform().SetLocalScale(part->transform().localScale());
    auto* picture = piece.AddComponent<engine::SpriteRenderer>();
    picture->sprite = part->sprite;
    picture->size = part->size;
    picture->pivot = part->pivot;
    picture->color = part->color;
    picture->order = part->order;
  }
  copy.AddComponent<WitchTumble>();
  return &copy;
}

void WitchTumble::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  age_ += dt;
  // From 2 units a second upwards, gravity turns the fall downwards after 2 / 14, about 0.14 s.
  fallSpeed_ += kGravity * dt;
  transform().Translate({0, fallSpeed_ * dt, 0});
  transform().SetRotation(transform().rotation() + kSpinDegreesPerSecond * dt);
  // Half faded at 0.4 s; the clamp covers a last frame that overshoots kSeconds.
  const float alpha = std::clamp(1 - age_ / kSeconds, 0.0f, 1.0f);
  for (auto* picture : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) picture->color.a = alpha;
  if (age_ >= kSeconds) engine::Destroy(gameObject());
}

MOONBROOM_DESCRIBE(WitchTumble, engine::Behaviour) {}

}  // namespace game
