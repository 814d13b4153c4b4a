// The bot behind --autoplay: it plays a level the way a player would, with
// one finger held on the play area. It keeps the finger down so the witch
// fires, drags it so her touch steering takes her to the height of the
// nearest enemy, out of the way of enemy shots, divers and the boss, and
// over pick-ups that come near. It only looks at where things are; every
// move it makes is a finger event queued on the input system, the same path
// a real touch or the driver's `finger` takes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class AutoPlayer : public engine::Behaviour {
  MOONBROOM_COMPONENT(AutoPlayer)
 public:
  // Apart from the mouse (0), real touches (from 1) and the driver's press (99).
  int FingerId = 7;
  // Design pixels where the finger would like to go down; the nearest free
  // spot of the play area is used when the interface covers it.
  engine::Vec2 PressPoint{960, 760};
  // The witch's usual x: far enough left to see the waves coming.
  float HomeX = -6.5f;
  // Extra room, in units, kept between the witch's body and anything that kills her.
  float Clearance = 0.45f;
  // How far ahead (seconds of game time) the paths of hazards are followed.
  float LookAhead = 1.2f;
  // Pick-ups closer than this (units) are worth a detour.
  float PickUpReach = 4.5f;

  // A body in the world, as the bot sees it: a box around its colliders,
  // and how fast it has been moving lately.
  struct Body {
    engine::Ref<engine::GameObject> object;
    engine::Vec2 centre{};
    engine::Vec2 half{};
    engine::Vec2 velocity{};
  };

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Where the bot wants the witch now (world units), from what it sees.
  engine::Vec2 ChooseGoal(const Body& witch) const;
  bool fingerDown() const { return fingerDown_; }
  const std::vector<Body>& hazards() const { return hazards_; }

 private:
  engine::GameObject* FindWitch() const;
  bool PlayGoesOn() const;
  void Press(const engine::GameObject& witch);
  void Lift();
  void Steer(const engine::Vec2& goal);
  engine::Vec2 FreePressPoint() const;

  void Look(float dt);
  void Track(std::vector<Body>& seen, engine::GameObject& object, float dt) const;
  Body Measure(engine::GameObject& object) const;

  const Body* NearestEnemy(const Body& witch) const;
  const Body* NearestPickUp(const Body& witch) const;
  float AimAt(const Body& witch) const;
  float Danger(const Body& witch, engine::Vec2 goal) const;
  float Gap(const Body& witch, engine::Vec2 at, const Body& hazard, float t) const;
  engine::Vec2 WitchAfter(const Body& witch, engine::Vec2 goal, float t) const;
  float CatchUpRate() const;

  bool fingerDown_ = false;
  engine::Vec2 pressedAt_{};      // design pixels where the finger went down
  engine::Vec2 witchAtPress_{};   // world units: where steering took the witch from
  engine::Vec2 fingerAt_{};       // design pixels, last place sent
  float catchUpRate_ = 10;
  std::vector<Body> hazards_;
  std::vector<Body> enemies_;
  std::vector<Body> pickUps_;
  Body witch_;
};

}  // namespace game
