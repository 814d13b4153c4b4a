#include "engine/physics/PhysicsSystem.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <bit>
#include <exception>
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerContactFilter.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// The smallest side or radius a fixture gets (one design pixel): a collider
// scaled to nothing (a pop-in tween starting at 0) stays a valid shape.
constexpr float kMinExtent = 0.01f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

Vec2 Widened(Vec2 edge, Vec2 fallback) {
  const float length = edge.length();
  if (length >= kMinExtent) return edge;
  return (length > 1e-9f ? edge / length : fallback) * kMinExtent;
}

// The box as a parallelogram with sides of at least kMinExtent, so Box2D
// never sees a collapsed polygon.
b2PolygonShape PolygonOf(const BodyShape& s) {
  const Vec2 center = (s.corners[0] + s.corners[2]) * 0.5f;
  Vec2 e1 = Widened(s.corners[1] - s.corners[0], {1, 0});
  Vec2 e2 = Widened(s.corners[3] - s.corners[0], {0, 1});
  if (std::fabs(Cross(e1, e2)) < kMinExtent * kMinExtent * 0.5f) {
    const Vec2 dir = e1.normalized();
    e2 = Vec2{-dir.y, dir.x} * std::max(e2.length(), kMinExtent);
  }
  const b2Vec2 points[4] = {
      {center.x - (e1.x + e2.x) * 0.5f, center.y - (e1.y + e2.y) * 0.5f},
      {center.x + (e1.x - e2.x) * 0.5f, center.y + (e1.y - e2.y) * 0.5f},
      {center.x + (e1.x + e2.x) * 0.5f, center.y + (e1.y + e2.y) * 0.5f},
      {center.x - (e1.x - e2.x) * 0.5f, center.y - (e1.y - e2.y) * 0.5f},
  };
  b2PolygonShape polygon;
  polygon.Set(points, 4);
  // Box2D pads polygons by a skin; overlaps here are exact.
  polygon.m_radius = 0;
  return polygon;
}

// Far beyond any stage; Box2D's own bounds are much wider, but its sums must stay finite.
constexpr float kWorldLimit = 1e7f;

bool Within(float v) { return std::isfinite(v) && std::fabs(v) <= kWorldLimit; }
bool Within(Vec2 v) { return Within(v.x) && Within(v.y); }

bool WithinWorld(const BodyPose& pose, const BodyShape& shape) {
  if (!Within(pose.position) || !Within(pose.angle)) return false;
  if (shape.circle) return Within(shape.center) && Within(shape.radius);
  for (Vec2 corner : shape.corners)
    if (!Within(corner)) return false;
  return true;
}

int LayerOf(const Collider2D& c) {
  const int layer = c.gameObject().layer;
  if (layer >= 0 && layer < Physics2D::kLayerCount) return layer;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warn("'" + c.gameObject().path() + "' is on layer " + std::to_string(layer) + ": layers are 0 to 31, using 0");
  }
  return 0;
}

uint64_t PairKey(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(low) << 32) | high; }

// A layer whose colliders never touch each other: its colliders are a crowd.
bool CrowdLayer(int layer) { return Physics2D::GetIgnoreLayerCollision(layer, layer); }

// Box2D finds the pairs whose boxes, widened by a margin, overlap and then
// tests their shapes; the crowd's boxes are widened too, so a pair whose
// shapes touch within Box2D's tolerance is never missed.
constexpr float kBoxMargin = 0.005f;

// The same rules as LayerContactFilter: different objects, different bodies, layers that touch.
bool MayTouch(const PhysicsSystem::ColliderBody& a, const PhysicsSystem::ColliderBody& b) {
  if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
  if (Physics2D::GetIgnoreLayerCollision(a.layer, b.layer)) return false;
  const Rigidbody2D* bodyA = a.collider->attachedRigidbody();
  return !bodyA || bodyA != b.collider->attachedRigidbody();
}

}  // namespace

const b2Shape& PhysicsSystem::ColliderBody::b2shape() const {
  if (shape.circle) return circle;
  return polygon;
}

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<b2World>(b2Vec2{0, 0})),
      filter_(std::make_unique<LayerContactFilter>()),
      matrixVersion_(Physics2D::matrixVersion()) {
  world_->SetContactFilter(filter_.get());
  world_->SetAllowSleeping(false);
  colliders_.reserve(256);
  spare_.reserve(256);
  bodies_.reserve(256);
  // Room for a busy screen's contacts, so the first crowded frame does not grow them.
  touching_.reserve(512);
  nowTouching_.reserve(512);
  found_.reserve(512);
  enters_.reserve(256);
}

PhysicsSystem::~PhysicsSystem() {
  for (auto& entry : colliders_) entry->collider->physicsSlot_ = -1;
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
  if (auto* existing = world.GetSubsystem<PhysicsSystem>()) return *existing;
  return world.AddSubsystem<PhysicsSystem>();
}

const PhysicsSystem::ColliderBody* PhysicsSystem::ColliderOf(const b2Fixture& fixture) {
  return reinterpret_cast<const ColliderBody*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::Add(Collider2D& collider) {
  if (collider.physicsSlot_ >= 0) return;
  std::unique_ptr<ColliderBody> entry;
  if (spare_.empty()) {
    entry = std::make_unique<ColliderBody>();
  } else {
    entry = std::move(spare_.back());
    spare_.pop_back();
    // Field by field: Box2D's shapes leave their point arrays unset until they are made.
    entry->body = nullptr;
    entry->fixture = nullptr;
    entry->shape = {};
    entry->layer = 0;
    entry->crowd = false;
    entry->placed = false;
  }
  entry->collider = &collider;
  entry->serial = nextSerial_++;
  collider.physicsSlot_ = static_cast<int>(colliders_.size());
  collider.physicsSerial_ = entry->serial;
  colliders_.push_back(std::move(entry));
  // Placed now, so the next step sees where the collider is even if it moves first.
  Sync(*colliders_.back(), false);
}

void PhysicsSystem::Remove(Collider2D& collider) {
  const int slot = collider.physicsSlot_;
  if (slot < 0 || static_cast<size_t>(slot) >= colliders_.size() ||
      colliders_[static_cast<size_t>(slot)]->collider != &collider)
    return;
  // Destroying the body ends its contacts; no callback is due for an end.
  LeaveBox2D(*colliders_[static_cast<size_t>(slot)]);
  collider.physicsSlot_ = -1;
  // Kept for the next Add: pooled shots are switched on and off all the time.
  spare_.push_back(std::move(colliders_[static_cast<size_t>(slot)]));
  if (static_cast<size_t>(slot) != colliders_.size() - 1) {
    colliders_[static_cast<size_t>(slot)] = std::move(colliders_.back());
    colliders_[static_cast<size_t>(slot)]->collider->physicsSlot_ = slot;
  }
  colliders_.pop_back();
}

void PhysicsSystem::Add(Rigidbody2D& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.emplace_back(&body);
}

void PhysicsSystem::Remove(Rigidbody2D& body) {
  std::erase_if(bodies_, [&](const Ref<Rigidbody2D>& r) { return r.get() == &body || !r; });
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::PhysicsStep(float dt) {
  MoveBodies(dt);
  const bool refilter = Physics2D::matrixVersion() != matrixVersion_;
  matrixVersion_ = Physics2D::matrixVersion();
  for (CrowdGrid& grid : crowds_) grid.Clear();
  crowded_ = 0;
  placedAs_.resize(colliders_.size());
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Sync(*colliders_[i], refilter);
    NoteForCrowds(*colliders_[i], i);
  }
  // Bodies never carry Box2D velocities, so a zero-length step only finds
  // new pairs and updates the overlaps.
  world_->Step(0.0f, 1, 1);
  found_.clear();
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    ColliderBody* a = const_cast<ColliderBody*>(ColliderOf(*c->GetFixtureA()));
    ColliderBody* b = const_cast<ColliderBody*>(ColliderOf(*c->GetFixtureB()));
    if (!a || !b) continue;
    if (a->serial > b->serial) std::swap(a, b);
    found_.push_back({PairKey(a->serial, b->serial), {a, b}});
  }
  FindCrowdPairs();
  FindEnters();
  DispatchEnters();
}

void PhysicsSystem::MoveBodies(float dt) {
  // No game code runs here, so the list cannot change under the loop.
  for (const Ref<Rigidbody2D>& ref : bodies_)
    if (Rigidbody2D* body = ref.get()) body->Integrate(dt);
}

void PhysicsSystem::Sync(ColliderBody& entry, bool refilter) {
  const BodyPose pose = BodyPose::From(entry.collider->transform().localToWorld());
  const BodyShape shape = entry.collider->ShapeFor(pose);
  if (!WithinWorld(pose, shape)) {
    // Box2D would stop the program on such a shape: the collider leaves the
    // physics world until its numbers are sound again.
    if (entry.placed) {
      Log::Error("Collider on '" + entry.collider->gameObject().path() +
                 "' has a position or size beyond the world; it touches nothing until it is back");
    }
    if (entry.fixture) {
      entry.body->DestroyFixture(entry.fixture);
      entry.fixture = nullptr;
    }
    entry.placed = false;
    return;
  }
  const int layer = LayerOf(*entry.collider);
  const bool crowd = CrowdLayer(layer);
  if (crowd && entry.body) LeaveBox2D(entry);
  if (!crowd && !entry.body) JoinBox2D(entry);
  entry.crowd = crowd;
  if (crowd) {
    entry.layer = layer;
    PlaceCrowd(entry, pose, shape);
    return;
  }
  if (!entry.fixture || !shape.SameAs(entry.shape)) {
    entry.layer = layer;
    Rebuild(entry, shape);
  } else if (refilter || layer != entry.layer) {
    entry.layer = layer;
    entry.fixture->Refilter();
  }
  // Also makes the next step look for new pairs.
  entry.body->SetTransform({pose.position.x, pose.position.y}, pose.angle);
  entry.place.Set({pose.position.x, pose.position.y}, pose.angle);
  entry.b2shape().ComputeAABB(&entry.box, entry.place, 0);
  entry.placed = true;
}

// As Box2D would hold it: the same shape at the same place.
void PhysicsSystem::PlaceCrowd(ColliderBody& entry, const BodyPose& pose, const BodyShape& shape) {
  if (!entry.placed || !shape.SameAs(entry.shape)) {
    if (shape.circle) {
      entry.circle.m_p = {shape.center.x, shape.center.y};
      entry.circle.m_radius = std::max(shape.radius, kMinExtent);
    } else {
      entry.polygon = PolygonOf(shape);
    }
    entry.shape = shape;
  }
  entry.place.Set({pose.position.x, pose.position.y}, pose.angle);
  entry.b2shape().ComputeAABB(&entry.box, entry.place, 0);
  entry.placed = true;
}

void PhysicsSystem::JoinBox2D(ColliderBody& entry) {
  b2BodyDef def;
  // Dynamic, because Box2D keeps static and kinematic pairs silent; sensors
  // never push, so the type changes nothing else.
  def.type = b2_dynamicBody;
  def.gravityScale = 0;
  def.fixedRotation = true;
  def.allowSleep = false;
  entry.body = world_->CreateBody(&def);
  entry.fixture = nullptr;
}

void PhysicsSystem::LeaveBox2D(ColliderBody& entry) {
  if (entry.body) world_->DestroyBody(entry.body);
  entry.body = nullptr;
  entry.fixture = nullptr;
}

void PhysicsSystem::Rebuild(ColliderBody& entry, const BodyShape& shape) {
  // Replacing a fixture drops its contacts; the overlaps found in the next
  // step are compared with the last step's, so a still-touching pair does
  // not report a second enter.
  if (entry.fixture) entry.body->DestroyFixture(entry.fixture);
  b2FixtureDef def;
  def.isSensor = true;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&entry);
  b2CircleShape circle;
  b2PolygonShape polygon;
  if (shape.circle) {
    entry.circle.m_p = {shape.center.x, shape.center.y};
    entry.circle.m_radius = std::max(shape.radius, kMinExtent);
    def.shape = &entry.circle;
  } else {
    entry.polygon = PolygonOf(shape);
    def.shape = &entry.polygon;
  }
  entry.fixture = entry.body->CreateFixture(&def);
  entry.shape = shape;
}

// The pairs with a crowd collider in them: each collider looks itself up in
// the grids of the crowd layers it may touch. Two crowd layers that touch
// are paired once, from the smaller crowd into the larger one's grid.
void PhysicsSystem::NoteForCrowds(const ColliderBody& entry, size_t slot) {
  if (!entry.placed || !entry.crowd) {
    placedAs_[slot] = entry.placed ? kInBox2D : kNotPlaced;
    return;
  }
  placedAs_[slot] = static_cast<uint8_t>(kInCrowd + entry.layer);
  b2AABB box = entry.box;
  box.lowerBound -= {kBoxMargin, kBoxMargin};
  box.upperBound += {kBoxMargin, kBoxMargin};
  crowds_[static_cast<size_t>(entry.layer)].Add(box, static_cast<int>(slot));
  crowded_ |= 1u << entry.layer;
}

// A crowd (thousands of shots) is met only through the colliders that look
// into it: a crowd collider that looks into no other crowd is passed by
// without being read.
void PhysicsSystem::FindCrowdPairs() {
  const uint32_t crowded = crowded_;
  if (!crowded) return;
  for (uint32_t layers = crowded; layers; layers &= layers - 1)
    crowds_[static_cast<size_t>(std::countr_zero(layers))].Build();
  auto asksInto = [&](int from, int into) {
    const int a = crowds_[static_cast<size_t>(from)].size(), b = crowds_[static_cast<size_t>(into)].size();
    return a < b || (a == b && from < into);
  };
  uint32_t asking = 0;  // the crowd layers that look into another crowd
  for (uint32_t from = crowded; from; from &= from - 1)
    for (uint32_t into = crowded; into; into &= into - 1) {
      const int a = std::countr_zero(from), b = std::countr_zero(into);
      if (!Physics2D::GetIgnoreLayerCollision(a, b) && asksInto(a, b)) asking |= 1u << a;
    }
  for (size_t slot = 0; slot < colliders_.size(); ++slot) {
    const uint8_t placed = placedAs_[slot];
    if (placed == kNotPlaced || (placed >= kInCrowd && !(asking & (1u << (placed - kInCrowd))))) continue;
    ColliderBody& entry = *colliders_[slot];
    for (uint32_t layers = crowded; layers; layers &= layers - 1) {
      const int layer = std::countr_zero(layers);
      if (Physics2D::GetIgnoreLayerCollision(entry.layer, layer)) continue;
      if (entry.crowd && !asksInto(entry.layer, layer)) continue;
      crowds_[static_cast<size_t>(layer)].Query(entry.box, [&](int member) {
        ColliderBody& other = *colliders_[static_cast<size_t>(member)];
        if (!MayTouch(entry, other) ||
            !b2TestOverlap(&entry.b2shape(), 0, &other.b2shape(), 0, entry.place, other.place))
          return;
        ColliderBody* a = &entry;
        ColliderBody* b = &other;
        if (a->serial > b->serial) std::swap(a, b);
        found_.push_back({PairKey(a->serial, b->serial), {a, b}});
      });
    }
  }
}

void PhysicsSystem::FindEnters() {
  // Serial order is registration order: the enters come in a repeatable order.
  std::sort(found_.begin(), found_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  enters_.clear();
  nowTouching_.clear();
  for (const auto& [key, pair] : found_) {
    nowTouching_.push_back(key);
    if (!std::binary_search(touching_.begin(), touching_.end(), key))
      enters_.push_back({pair.first->collider, pair.second->collider, pair.first->serial, pair.second->serial});
  }
  touching_.swap(nowTouching_);
}

// ---------------------------------------------------------------- dispatch

bool PhysicsSystem::Live(const Enter& e) const {
  const Collider2D* a = e.a.get();
  const Collider2D* b = e.b.get();
  return a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled() && a->physicsSerial_ == e.serialA &&
         b->physicsSerial_ == e.serialB;
}

void PhysicsSystem::DispatchEnters() {
  // Callbacks may destroy or switch off anything, including colliders of
  // later enters: each call checks that both sides are still there.
  for (size_t i = 0; i < enters_.size(); ++i) {
    const Enter e = enters_[i];
    if (Live(e) && Deliver(e, *e.a, *e.b)) Deliver(e, *e.b, *e.a);
  }
}

bool PhysicsSystem::Deliver(const Enter& e, Collider2D& self, Collider2D& other) {
  const Ref<Collider2D> otherRef(&other);
  // One reused list: a dispatch never starts another, and a frame of contacts allocates nothing.
  receivers_.clear();
  for (const auto& c : self.gameObject().components()) receivers_.push_back(c->handle());
  for (size_t i = 0; i < receivers_.size(); ++i) {
    const Handle h = receivers_[i];
    if (!Live(e)) return false;
    auto* receiver = static_cast<Component*>(Object::Resolve(h));
    if (!receiver) continue;
    try {
      receiver->OnTriggerEnter2D(*otherRef);
    } catch (const std::exception& ex) {
      Log::Error("OnTriggerEnter2D of " + receiver->type().name + " on '" + receiver->gameObject().path() +
                 "' failed: " + ex.what());
    }
  }
  return Live(e);
}

// ---------------------------------------------------------------- debug

void PhysicsSystem::ForEachColliderShape(const std::function<void(const std::vector<Vec2>&)>& visit) const {
  for (const auto& entry : colliders_) visit(entry->collider->WorldOutline());
}

}  // namespace engine
