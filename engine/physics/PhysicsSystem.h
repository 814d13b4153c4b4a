// The World's 2D physics: trigger contacts between colliders, and bodies'
// velocities. Each fixed step it moves bodies by their velocity, puts every
// enabled collider where its object is, finds the overlaps and then calls
// OnTriggerEnter2D(other) on every component of both objects, once per start
// of an overlap and never from inside Box2D.
//
// Colliders on a layer that does not touch itself (shots of one side, which
// never meet each other) are a crowd: they stay out of Box2D, whose
// broadphase would pair them up only to throw the pairs away. Each step they
// are sorted into a grid of their own layer, and every collider that may
// touch that layer looks itself up there; a pair found is tested for overlap
// exactly as Box2D tests a sensor pair, so the contacts are the same.
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/CrowdGrid.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class LayerContactFilter;
class Rigidbody2D;
class World;

class PhysicsSystem final : public Subsystem {
 public:
  // One registered collider: its sensor body and what its fixture was built from.
  struct ColliderBody {
    Collider2D* collider = nullptr;
    uint32_t serial = 0;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    BodyShape shape;
    int layer = 0;
    // Kept out of Box2D (its layer does not touch itself): its own shape and place.
    bool crowd = false;
    // Has a sound shape this step (a collider beyond the world touches nothing).
    bool placed = false;
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Transform place;
    b2AABB box;  // where it is this step, a hair wider than its shape

    const b2Shape& b2shape() const;
  };

  PhysicsSystem();
  ~PhysicsSystem() override;

  // The world's physics, added on first use.
  static PhysicsSystem& Of(World& world);
  static const ColliderBody* ColliderOf(const b2Fixture& fixture);

  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);

  void PhysicsStep(float fixedDelta) override;

  // For the debug overlay.
  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  void ForEachColliderShape(const std::function<void(const std::vector<Vec2>& worldPolygon)>& visit) const;

 private:
  struct Enter {
    Ref<Collider2D> a, b;
    uint32_t serialA, serialB;
  };

  void MoveBodies(float dt);
  void Sync(ColliderBody& entry, bool refilter);
  void Rebuild(ColliderBody& entry, const BodyShape& shape);
  void PlaceCrowd(ColliderBody& entry, const BodyPose& pose, const BodyShape& shape);
  void JoinBox2D(ColliderBody& entry);
  void LeaveBox2D(ColliderBody& entry);
  // Puts a collider just placed in its layer's crowd, and notes what it is.
  void NoteForCrowds(const ColliderBody& entry, size_t slot);
  void FindCrowdPairs();
  void FindEnters();
  void DispatchEnters();
  bool Deliver(const Enter& e, Collider2D& self, Collider2D& other);
  bool Live(const Enter& e) const;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<LayerContactFilter> filter_;
  std::vector<std::unique_ptr<ColliderBody>> colliders_;
  std::vector<Ref<Rigidbody2D>> bodies_;
  std::vector<std::unique_ptr<ColliderBody>> spare_;  // removed entries, reused by Add
  uint32_t nextSerial_ = 1;
  uint64_t matrixVersion_ = 0;
  // Pairs of collider serials (low, high) touching after the last step, sorted.
  std::vector<uint64_t> touching_;
  std::vector<std::pair<uint64_t, std::pair<ColliderBody*, ColliderBody*>>> found_;
  std::vector<uint64_t> nowTouching_;
  std::vector<Enter> enters_;
  std::vector<Handle> receivers_;
  // The crowd of each layer this step, and the grid it is looked up in.
  std::array<CrowdGrid, 32> crowds_;
  uint32_t crowded_ = 0;  // the layers with a crowd this step
  // Each collider this step, by its slot: not placed, placed in Box2D, or
  // the crowd layer it is in (kInCrowd + layer); read without touching it.
  static constexpr uint8_t kNotPlaced = 0, kInBox2D = 1, kInCrowd = 2;
  std::vector<uint8_t> placedAs_;
};

}  // namespace engine
