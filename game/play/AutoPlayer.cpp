#include "game/play/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ads/AdSimulation.h"
#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchSteering.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Viewport.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"
#include "game/play/enemies/FireEnemy.h"
#include "game/play/player/FirePooling.h"
#include "game/play/player/PlayerController.h"
#include "game/play/ui/PlayUIManager.h"
#include "game/play/waves/BigEnemyFireWaveOne.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kPixelsPerUnit = engine::Viewport::kPixelsPerUnit;
constexpr Vec2 kScreen{1920, 1280};
// The witch's shots fly this fast; aiming leads a moving enemy by their flight time.
constexpr float kShotSpeed = 15;
// Her shots are gone past this x, so enemies further right cannot be hit yet.
constexpr float kShotReachX = 13.5f;
// How the future is sampled when a goal is weighed: finely at first, where a
// quick swing past a hazard could slip between two samples, coarsely later.
// A fine step is at most 1/30 s, and shorter for a brisker witch, so that
// she never closes more of her gap between two samples than one at the
// starting pace (speed 5) does in 1/30 s.
constexpr float kLongestFineStep = 1.0f / 30, kFineUntil = 0.5f, kCoarseStep = 0.1f;
constexpr float kCatchUpPerFineStep = 1.0f / 3;
// How far ahead she may look, whatever LookAhead says: the moments looked at
// grow with it and every one is weighed each frame.
constexpr float kLongestLookAhead = 10.0f;
// Goals considered: her usual x and a step back and forth, heights in this step.
constexpr float kSideStep = 1.5f;
constexpr float kHeightStep = 0.25f;
constexpr float kTouchPenalty = 1000;
constexpr float kNearPenalty = 100;

float Now() { return engine::Time::time(); }

}  // namespace

void AutoPlayer::Update() {
  if (!engine::Application::Autoplay()) return;
  if (ReactionDelay <= 0) {
    views_.clear();
  } else if (!views_.empty()) {  // velocities run on from the last look's own view, not the recalled one
    hazards_ = views_.back().hazards;
    pickUps_ = views_.back().pickUps;
  }
  Look();
  if (ReactionDelay > 0) RecallOlderView();
  if (!witch_.object) {
    if (fingerDown_) Lift();  // she is gone: a player's finger comes off the glass
    return;
  }
  if (!PlayGoesOn()) return;
  if (!fingerDown_) {
    if (MayTouchScreen()) Press();
    return;
  }
  const engine::FingerEvent* mine = engine::InputSystem::Of(gameObject().world()).finger(FingerId);
  if (mine && mine->phase == engine::FingerPhase::Began && mine->overUI) {
    Lift();  // the press landed on the interface after all; try again next frame
    return;
  }
  Steer(ChooseGoal() + Wobble());
}

void AutoPlayer::OnDisable() {
  if (fingerDown_) Lift();
}

// ---------------------------------------------------------------- the finger

GameObject* AutoPlayer::FindWitch() const { return engine::FindWithTag("Player"); }

bool AutoPlayer::PlayGoesOn() const {
  PlayUIManager* ui = PlayUIManager::instance.get();
  if (!ui) return true;
  GameObject* panel = ui->PlayPanel.get();
  return !panel || panel->activeInHierarchy();
}

bool AutoPlayer::MayTouchScreen() const {
  auto* ui = gameObject().world().GetSubsystem<engine::UiSystem>();
  return !ui || !ui->InputBlocked();
}

void AutoPlayer::Press() {
  GameObject* witch = witch_.object.get();
  witchAtPress_ = witch->transform().position().xy();
  pressedAt_ = FreePressPoint();
  fingerDown_ = true;
  SendFinger(static_cast<int>(engine::FingerPhase::Began), pressedAt_);
}

void AutoPlayer::Lift() {
  fingerDown_ = false;
  SendFinger(static_cast<int>(engine::FingerPhase::Ended), fingerAt_);
}

// The drag moves her by the finger's travel since the press, y flipped.
void AutoPlayer::Steer(Vec2 goal) {
  Vec2 travel = ClampToArea(goal, 0) - witchAtPress_;
  Vec2 finger = pressedAt_ + Vec2{travel.x * kPixelsPerUnit, -travel.y * kPixelsPerUnit};
  if ((finger - fingerAt_).length() < 0.5f) return;
  SendFinger(static_cast<int>(engine::FingerPhase::Moved), finger);
}

void AutoPlayer::SendFinger(int phase, Vec2 at) {
  fingerAt_ = at;
  engine::InputSystem::Of(gameObject().world()).QueueFinger(static_cast<engine::FingerPhase>(phase), FingerId, at);
}

// Pressed so that her whole height stays within the screen's reach of the
// finger, and off every interface element.
Vec2 AutoPlayer::FreePressPoint() const {
  Vec2 base{PressPoint.x, PressPoint.y - witchAtPress_.y * kPixelsPerUnit};
  base = {engine::Clamp(base.x, 0, kScreen.x - 1), engine::Clamp(base.y, 0, kScreen.y - 1)};
  if (Free(base)) return base;
  for (float r = 40; r <= 800; r += 40)
    for (int k = 0; k < 16; ++k) {
      float a = static_cast<float>(k) * engine::kPi / 8;
      Vec2 p = base + Vec2{std::cos(a) * r, std::sin(a) * r};
      if (p.x >= 0 && p.y >= 0 && p.x < kScreen.x && p.y < kScreen.y && Free(p)) return p;
    }
  return base;
}

bool AutoPlayer::Free(Vec2 p) const {
  engine::World& world = gameObject().world();
  if (engine::UiTree::TopTarget(world, p)) return false;
  auto* ads = world.GetSubsystem<engine::AdSimulation>();
  return !ads || !ads->bannerVisible() || !ads->BannerRect().Contains(p);
}

// ---------------------------------------------------------------- seeing

void AutoPlayer::Look() {
  GameObject* witch = FindWitch();
  witch_ = witch ? Measure(*witch) : Body{};
  if (witch) {
    here_ = witch->transform().position().xy();
    ReadSteering(*witch);
    ReadLaunchers(*witch);
  }
  std::vector<Body>& hazards = lookHazards_;
  std::vector<Body>& pickUps = lookPickUps_;
  hazards.clear();
  pickUps.clear();
  TrackTagged(hazards, "Enemy");
  TrackTagged(hazards, "BigEnemy");
  DropRepeats(hazards);
  size_t enemyCount = hazards.size();
  TrackTyped(hazards, FireEnemy::StaticType());
  TrackTyped(hazards, BigEnemyFireWaveOne::StaticType());
  DropRepeats(hazards);
  TrackTagged(pickUps, "PickUpCoin");
  TrackTagged(pickUps, "PickUpFire");
  DropRepeats(pickUps);

  float now = Now();
  float dt = lastLookTime_ < 0 ? 0 : now - lastLookTime_;
  lastLookTime_ = now;
  CarryVelocities(hazards, hazards_, dt);
  CarryVelocities(pickUps, pickUps_, dt);
  hazards_.swap(hazards);
  pickUps_.swap(pickUps);
  enemies_.assign(hazards_.begin(), hazards_.begin() + static_cast<std::ptrdiff_t>(enemyCount));
}

// Keeps this look and answers from the newest one at least ReactionDelay old.
void AutoPlayer::RecallOlderView() {
  float now = Now();
  views_.push_back({now, hazards_, enemies_, pickUps_});
  while (views_.size() > 1 && views_[1].time <= now - ReactionDelay) views_.pop_front();
  const View& seen = views_.front();
  hazards_ = seen.hazards;
  enemies_ = seen.enemies;
  pickUps_ = seen.pickUps;
  // What she saw is carried on as it was moving, as a player's eye leads a
  // moving thing; a shot fired since, or a turn, she has not seen yet.
  float age = now - seen.time;
  for (std::vector<Body>* bodies : {&hazards_, &enemies_, &pickUps_})
    for (Body& b : *bodies) b.centre = b.centre + b.velocity * age;
}

// A slow drift round the goal: a new aim point every few tenths of a second,
// approached smoothly, so her line wavers the way a thumb's does.
Vec2 AutoPlayer::Wobble() {
  if (SteerNoise <= 0) return {};
  float now = Now();
  if (now >= nextWobbleTime_) {
    wobbleGoal_ = {engine::Random::Range(-SteerNoise, SteerNoise), engine::Random::Range(-SteerNoise, SteerNoise)};
    nextWobbleTime_ = now + engine::Random::Range(0.2f, 0.5f);
  }
  wobble_ = wobble_ + (wobbleGoal_ - wobble_) * std::min(1.0f, engine::Time::deltaTime() * 8);
  return wobble_;
}

// Velocity from the move since the last look; kept while time stands still.
// The last look's bodies are looked up by object, sorted once.
void AutoPlayer::CarryVelocities(std::vector<Body>& now, const std::vector<Body>& before, float dt) {
  byObject_.clear();
  for (size_t i = 0; i < before.size(); ++i)
    if (const GameObject* go = before[i].object.get()) byObject_.push_back({go, i});
  std::sort(byObject_.begin(), byObject_.end());
  for (Body& b : now) {
    const GameObject* go = b.object.get();
    auto at = std::lower_bound(byObject_.begin(), byObject_.end(), std::pair<const GameObject*, size_t>{go, 0});
    if (at == byObject_.end() || at->first != go) continue;
    const Body& old = before[at->second];
    b.velocity = dt > 0 ? (b.centre - old.centre) / dt : old.velocity;
  }
}

void AutoPlayer::TrackTagged(std::vector<Body>& seen, const char* tag) const {
  for (GameObject* go : gameObject().world().ActiveWithTag(tag)) Track(seen, *go);
}

void AutoPlayer::TrackTyped(std::vector<Body>& seen, const engine::TypeInfo& type) {
  gameObject().world().FindObjectsOfType(type, typedScratch_);
  for (engine::Component* c : typedScratch_) Track(seen, c->gameObject());
}

void AutoPlayer::Track(std::vector<Body>& seen, GameObject& object) const {
  if (object.isPendingDestroy()) return;
  Body body = Measure(object);
  if (body.half.x > 0) seen.push_back(body);
}

// The first sighting of each object stays, in its place; the lists are checked
// in one sort instead of each sighting against all before it.
void AutoPlayer::DropRepeats(std::vector<Body>& seen) {
  byObject_.clear();
  for (size_t i = 0; i < seen.size(); ++i) byObject_.push_back({seen[i].object.get(), i});
  std::sort(byObject_.begin(), byObject_.end());
  bool repeats = false;
  for (size_t i = 1; i < byObject_.size(); ++i)
    if (byObject_[i].first == byObject_[i - 1].first) {
      seen[byObject_[i].second].object.reset();  // the later sighting
      repeats = true;
    }
  if (repeats) std::erase_if(seen, [](const Body& b) { return b.object.handle().isNull(); });
}

// A box around the object's enabled colliders (its own, else its children's).
// One whose colliders are all switched off cannot touch anything: zero size.
AutoPlayer::Body AutoPlayer::Measure(GameObject& object) const {
  Body body;
  body.object = &object;
  body.centre = object.transform().position().xy();
  std::vector<engine::Collider2D*>& colliders = colliderScratch_;
  colliders.clear();
  for (const auto& c : object.components())
    if (c->type().isA(engine::Collider2D::StaticType())) colliders.push_back(static_cast<engine::Collider2D*>(c.get()));
  if (colliders.empty()) colliders = object.GetComponentsInChildren<engine::Collider2D>();
  if (colliders.empty()) return body;
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi = -lo;
  for (engine::Collider2D* c : colliders) {
    if (!c->isActiveAndEnabled()) continue;
    for (Vec2 p : c->WorldOutline()) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  if (lo.x > hi.x) {
    body.half = {0, 0};
    return body;
  }
  body.centre = (lo + hi) * 0.5f;
  body.half = (hi - lo) * 0.5f;
  return body;
}

void AutoPlayer::ReadSteering(GameObject& witch) {
  auto* steering = witch.GetComponent<engine::TouchSteering>();
  if (!steering) return;
  catchUpRate_ = std::max(0.0f, steering->speed) * engine::TouchSteering::kCatchUp;
  areaMin_ = steering->areaMin;
  areaMax_ = steering->areaMax;
}

// Where her shots start from and which way they fly: the launch points of
// the pattern she fires now, each a line from a spot on her.
void AutoPlayer::ReadLaunchers(GameObject& witch) {
  launchers_.clear();
  auto* pc = witch.GetComponent<PlayerController>();
  if (!pc) return;
  FirePooling* fire = FirePooling::instance.get();
  for (GameObject* point : pc->BulletPoints(fire ? fire->CurrentTotalFiring : 1)) {
    float heading = point->transform().rotation() * engine::kDeg2Rad;
    if (std::cos(heading) < 0.5f) continue;  // a shot that hardly goes forward aims at nothing
    launchers_.push_back({point->transform().position().xy() - here_, std::tan(heading)});
  }
}

// ---------------------------------------------------------------- choosing

Vec2 AutoPlayer::ChooseGoal() {
  if (!witch_.object) return {HomeX, 0};
  std::vector<Candidate> candidates;
  AddAimCandidates(candidates, AimHeights(PickTarget()));
  if (const Body* pickUp = NearestPickUp()) {
    // Worth more than lining up, as long as the way there is safe.
    candidates.push_back({pickUp->centre + pickUp->velocity * 0.2f - (witch_.centre - here_), -1});
  }
  PrepareForesight();
  Vec2 best = here_;
  float bestCost = std::numeric_limits<float>::max();
  for (const Candidate& c : candidates) {
    Vec2 at = ClampToArea(c.at, 0);
    float cost = c.preference + 0.05f * (at - here_).length();
    if (cost >= bestCost) continue;
    cost += Danger(at, bestCost - cost);
    if (cost < bestCost) {
      bestCost = cost;
      best = at;
    }
  }
  return best;
}

// The nearest enemy in front of her that her shots can reach; the one she
// is already after stays chosen unless another is clearly nearer.
const AutoPlayer::Body* AutoPlayer::PickTarget() {
  const Body* best = nullptr;
  const Body* current = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Body& e : enemies_) {
    if (e.centre.x < witch_.centre.x + 1 || e.centre.x > kShotReachX) continue;
    float d = (e.centre - witch_.centre).length();
    if (e.object == target_) current = &e;
    if (d < bestDistance) {
      bestDistance = d;
      best = &e;
    }
  }
  if (current && (current->centre - witch_.centre).length() <= bestDistance + 1.5f) best = current;
  target_ = best ? best->object : engine::Ref<GameObject>{};
  return best;
}

const AutoPlayer::Body* AutoPlayer::NearestPickUp() const {
  const Body* best = nullptr;
  float bestDistance = PickUpReach;
  for (const Body& p : pickUps_) {
    float d = (p.centre - witch_.centre).length();
    if (d < bestDistance) {
      bestDistance = d;
      best = &p;
    }
  }
  return best;
}

// The heights her object could fly at so that one of her shots meets the
// target where it will be; level with it when nothing tells her more.
std::vector<float> AutoPlayer::AimHeights(const Body* target) const {
  if (!target) return {0};
  float flight = std::max(0.0f, target->centre.x - witch_.centre.x) / kShotSpeed;
  Vec2 meet = target->centre + target->velocity * flight;
  if (launchers_.empty()) return {meet.y};
  std::vector<float> heights;
  for (const Launcher& l : launchers_)
    heights.push_back(meet.y - l.offset.y - l.slope * (meet.x - (HomeX + l.offset.x)));
  return heights;
}

void AutoPlayer::AddAimCandidates(std::vector<Candidate>& out, const std::vector<float>& heights) const {
  auto miss = [&heights](float y) {
    float least = std::numeric_limits<float>::max();
    for (float h : heights) least = std::min(least, std::abs(y - h));
    return least;
  };
  for (float dx : {0.0f, -kSideStep, kSideStep}) {
    for (float y = areaMin_.y; y <= areaMax_.y; y += kHeightStep)
      out.push_back({{HomeX + dx, y}, miss(y) + 0.4f * std::abs(dx)});
  }
  // A height beyond her reach is a miss by as much as it lies outside: clamped
  // to the edge it would otherwise look like a perfect aim from anywhere there.
  for (float h : heights) {
    float reachable = engine::Clamp(h, areaMin_.y, areaMax_.y);
    out.push_back({{HomeX, reachable}, std::abs(h - reachable)});
  }
}

float AutoPlayer::FineStep() const {
  return catchUpRate_ > 0 ? std::min(kLongestFineStep, kCatchUpPerFineStep / catchUpRate_) : kLongestFineStep;
}

// LookAhead within what a frame can weigh: at least one fine step, at most
// kLongestLookAhead, and the default for a value that is not a number.
float AutoPlayer::Horizon() const {
  if (!std::isfinite(LookAhead)) return 2;
  return std::clamp(LookAhead, FineStep(), kLongestLookAhead);
}

// The moments looked at, how much each counts, and the hazards that can
// come near her side of the screen before the last of them.
void AutoPlayer::PrepareForesight() {
  foresight_.clear();
  const float horizon = Horizon();
  const float fine = FineStep();
  for (float t = 0; t <= horizon + 1e-4f; t += t < kFineUntil - 1e-4f ? fine : kCoarseStep)
    foresight_.push_back({t, 1 - 0.6f * t / horizon, std::exp(-catchUpRate_ * t)});
  float reachLo = std::min(here_.x, HomeX - kSideStep) - witch_.half.x - Clearance;
  float reachHi = std::max(here_.x, HomeX + kSideStep) + witch_.half.x + Clearance;
  if (const Body* pickUp = NearestPickUp()) {
    reachLo = std::min(reachLo, pickUp->centre.x - witch_.half.x - Clearance);
    reachHi = std::max(reachHi, pickUp->centre.x + witch_.half.x + Clearance);
  }
  nearHazards_.clear();
  for (const Body& h : hazards_) {
    float sweep = h.velocity.x * horizon;
    float lo = h.centre.x + std::min(0.0f, sweep) - h.half.x;
    float hi = h.centre.x + std::max(0.0f, sweep) + h.half.x;
    if (hi >= reachLo && lo <= reachHi) nearHazards_.push_back(&h);
  }
}

// How bad it would be to head for `goal` now: the worst squeeze between her
// body, on its way there, and any hazard on its present course. Stops
// counting once it is worse than `enough`.
float AutoPlayer::Danger(Vec2 goal, float enough) const {
  float worst = 0;
  Vec2 boxOffset = witch_.centre - here_;
  for (const Moment& m : foresight_) {
    // Her steering closes a fixed share of the gap to its target every second.
    Vec2 mine = goal + (here_ - goal) * m.decay + boxOffset;
    for (const Body* h : nearHazards_) {
      float gap = Gap(mine, *h, m.t);
      if (gap >= Clearance) continue;
      float d = (gap < 0 ? kTouchPenalty : 0) + kNearPenalty * (Clearance - gap) / Clearance;
      worst = std::max(worst, d * m.weight);
    }
    if (worst >= enough) return worst;
  }
  return worst;
}

// Distance between her box (centred at `mine`) and the hazard's box at time
// t; below zero they touch.
float AutoPlayer::Gap(Vec2 mine, const Body& hazard, float t) const {
  Vec2 theirs = hazard.centre + hazard.velocity * t;
  float gx = std::abs(mine.x - theirs.x) - (witch_.half.x + hazard.half.x);
  float gy = std::abs(mine.y - theirs.y) - (witch_.half.y + hazard.half.y);
  return std::max(gx, gy);
}

Vec2 AutoPlayer::ClampToArea(Vec2 p, float margin) const {
  return {engine::Clamp(p.x, areaMin_.x + margin, areaMax_.x - margin),
          engine::Clamp(p.y, areaMin_.y + margin, areaMax_.y - margin)};
}

MOONBROOM_DESCRIBE(AutoPlayer, engine::Behaviour) {
  MOONBROOM_FIELD(FingerId);
  MOONBROOM_FIELD(PressPoint);
  MOONBROOM_FIELD(HomeX);
  MOONBROOM_FIELD(Clearance);
  MOONBROOM_FIELD(LookAhead);
  MOONBROOM_FIELD(PickUpReach);
  MOONBROOM_FIELD(ReactionDelay);
  MOONBROOM_FIELD(SteerNoise);
}

}  // namespace game
