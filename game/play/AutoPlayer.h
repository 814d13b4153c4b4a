// The bot behind --autoplay: it plays a level the way a player would, with
// one finger held on the play area. It keeps the finger down so the witch
// fires, drags it so her touch steering takes her to the height of the
// nearest enemy, out of the way of enemy shots, divers and the boss, and
// over pick-ups that come near. It only looks at where things are; every
// move it makes is a finger event queued on the input system, the same path
// a real touch or the driver's `finger` takes.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class TypeInfo;
}  // namespace engine

namespace game {

class AutoPlayer : public engine::Behaviour {
  MOONBROOM_COMPONENT(AutoPlayer)
 public:
  // Apart from the mouse (0), real touches (from 1) and the driver's press (99).
  int FingerId = 7;
  // Design pixels where the finger would like to go down; the nearest free
  // spot of the play area is used when the interface covers it.
  engine::Vec2 PressPoint{960, 640};
  // The witch's usual x: far enough left to see the waves coming.
  float HomeX = -6.5f;
  // Extra room, in units, kept between the witch's body and anything that kills her.
  float Clearance = 0.45f;
  // How far ahead (seconds of game time) the paths of hazards are followed.
  float LookAhead = 2;
  // Pick-ups closer than this (units) are worth a detour.
  float PickUpReach = 4.5f;

  // A body in the world, as the bot sees it: a box around its colliders,
  // and how fast it has been moving lately.
  struct Body {
    engine::Ref<engine::GameObject> object;
    engine::Vec2 centre{};
    engine::Vec2 half{0.3f, 0.3f};
    engine::Vec2 velocity{};
  };

  void Update() override;
  void OnDisable() override;

  // Looks at the scene: the witch, what can kill her, what she can shoot and take.
  void Look();
  // Where the bot wants the witch now (world units), from the last look.
  engine::Vec2 ChooseGoal();

  bool fingerDown() const { return fingerDown_; }
  const Body& witch() const { return witch_; }
  const std::vector<Body>& hazards() const { return hazards_; }
  const std::vector<Body>& enemies() const { return enemies_; }
  const std::vector<Body>& pickUps() const { return pickUps_; }

 private:
  struct Candidate {
    engine::Vec2 at;
    float preference;  // lower is better, before danger
  };
  struct Launcher {
    engine::Vec2 offset;  // from her object's position
    float slope;          // rise of the shot per unit forward
  };
  struct Moment {
    float t;       // seconds of game time from now
    float weight;  // nearer moments count for more
    float decay;   // share of her gap to the goal still left then
  };

  engine::GameObject* FindWitch() const;
  bool PlayGoesOn() const;
  bool MayTouchScreen() const;
  void Press();
  void Lift();
  void Steer(engine::Vec2 goal);
  void SendFinger(int phase, engine::Vec2 at);
  engine::Vec2 FreePressPoint() const;
  bool Free(engine::Vec2 designPoint) const;

  void ReadSteering(engine::GameObject& witch);
  void Track(std::vector<Body>& seen, engine::GameObject& object) const;
  void TrackTagged(std::vector<Body>& seen, const char* tag) const;
  void TrackTyped(std::vector<Body>& seen, const engine::TypeInfo& type);
  // Drops the later sightings of an object seen twice (a shot that is also tagged, say).
  void DropRepeats(std::vector<Body>& seen);
  Body Measure(engine::GameObject& object) const;
  void CarryVelocities(std::vector<Body>& now, const std::vector<Body>& before, float dt);
  void ReadLaunchers(engine::GameObject& witch);

  const Body* PickTarget();
  const Body* NearestPickUp() const;
  std::vector<float> AimHeights(const Body* target) const;
  void AddAimCandidates(std::vector<Candidate>& out, const std::vector<float>& heights) const;
  void PrepareForesight();
  float FineStep() const;
  float Horizon() const;
  float Danger(engine::Vec2 goal, float enough) const;
  float Gap(engine::Vec2 mine, const Body& hazard, float t) const;
  engine::Vec2 ClampToArea(engine::Vec2 p, float margin) const;

  bool fingerDown_ = false;
  engine::Vec2 pressedAt_{};     // design pixels where the finger went down
  engine::Vec2 witchAtPress_{};  // world units: where the drag took the witch from
  engine::Vec2 fingerAt_{};      // design pixels, the last place sent
  float catchUpRate_ = 10;       // of the witch's steering, per second
  engine::Vec2 areaMin_{-9.6f, -6.4f}, areaMax_{9.6f, 6.4f};
  std::vector<Launcher> launchers_;
  float lastLookTime_ = -1;
  engine::Ref<engine::GameObject> target_;
  Body witch_;
  engine::Vec2 here_{};  // her object's position at the last look
  std::vector<Body> hazards_;
  std::vector<Body> enemies_;
  std::vector<Body> pickUps_;
  std::vector<Moment> foresight_;
  std::vector<const Body*> nearHazards_;
  // Kept from look to look, so a look allocates nothing once they have grown.
  std::vector<Body> lookHazards_, lookPickUps_;
  std::vector<engine::Component*> typedScratch_;
  std::vector<std::pair<const engine::GameObject*, size_t>> byObject_;
  mutable std::vector<engine::Collider2D*> colliderScratch_;
};

}  // namespace game
