// The witch: dressed in the stored outfit and broom when the level starts,
// she holds the launch points of every fire pattern, collects the coin and
// fire pick-ups she touches, and runs her protected phase after a resume.
// She is steered by the TouchSteering on her object; enemies decide her death.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class Collider2D;
}

namespace game {

class PlayerController : public engine::Behaviour {
  MOONBROOM_COMPONENT(PlayerController)
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  // Physics layers of the witch and of everything that can hurt her.
  static constexpr int kWitchLayer = 8;
  static constexpr int kHazardLayer = 9;

  ObjectRef ResumeParticlesObj;
  ObjectRef FirePickUpP;
  ObjectRef _1BulletPoint;
  ObjectList _2BulletPoint;
  ObjectList _3BulletPoint;
  ObjectList _4BulletPoint;
  ObjectList _5BulletPoint;
  ObjectList _6BulletPoint;
  ObjectList _7BulletPoint;
  ObjectList WitchHats;
  ObjectList WitchClothes;
  ObjectList WitchStockings;
  ObjectList WitchShoes;
  ObjectList WitchBroom;  // 0 brown, 1 silver, 2 gold
  engine::Ref<engine::Rigidbody2D> rb;
  int speed = 5;
  // Her steering's pace at the first-run speed (5), and what each bought
  // speed step adds to it.
  float SteeringAtFirstSpeed = 5;
  float SteeringPerUpgrade = 1;
  static constexpr int kFirstRunSpeed = 5;

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // The simple enemy's touch calls it; the witch does not flinch.
  void Shake();
  engine::Routine FirePickUpPicked();
  engine::Routine ResumeCo();
  engine::Routine ShakeCo();

  // The launch points of fire pattern `pattern` (1 to 7); empty for any other number.
  // Valid until the next call: one list kept for every volley, so firing allocates nothing.
  const std::vector<engine::GameObject*>& BulletPoints(int pattern) const;

 private:
  void PassSpeedToSteering();
  void PutOnOutfit();
  void PutOnBroom();
  void SetResumeAuraZ(float z);
  void Protect(bool on);

  bool protected_ = false;  // layers 8 and 9 switched apart by ResumeCo
  mutable std::vector<engine::GameObject*> bulletPoints_;
};

}  // namespace game
