#include "game/play/player/PlayerController.h"

#include <array>
#include <string>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/input/TouchSteering.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/storage/Prefs.h"
#include "game/core/StoredKeys.h"
#include "game/play/player/FirePooling.h"
#include "game/play/player/HitReaction.h"
#include "game/play/player/PlaySounds.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {
namespace {

using engine::Prefs;
using engine::Vec3;

// Shows entry `number` - 1 of `items`; a number outside the list shows nothing.
void ShowItem(const PlayerController::ObjectList& items, int number) {
  if (number < 1 || number > static_cast<int>(items.size())) return;
  if (auto* item = items[static_cast<size_t>(number - 1)].get()) item->SetActive(true);
}

void SetActive(const PlayerController::ObjectRef& object, bool active) {
  if (object) object->SetActive(active);
}

// The resume aura blinks by stepping behind the camera and back.
constexpr float kAuraHiddenZ = -100;
constexpr int kAuraBlinkSteps = 11;

constexpr engine::Vec2 kShakeReach{0.05f, 0.5f};

}  // namespace

void PlayerController::Start() {
  rb = GetComponent<engine::Rigidbody2D>();
  speed = Prefs::GetInt("CurrentWitchSpeed");
  PassSpeedToSteering();
  PutOnOutfit();
  PutOnBroom();
}

// A bought speed upgrade makes her follow the finger more briskly: each step
// past the first-run speed adds SteeringPerUpgrade to her steering's pace, so
// the shop's top speed helps without making every shot easy to dodge. A store
// that never held the key would stop her dead, so she keeps her template's pace then.
void PlayerController::PassSpeedToSteering() {
  auto* steering = GetComponent<engine::TouchSteering>();
  if (!steering || speed <= 0) return;
  steering->speed = SteeringAtFirstSpeed + SteeringPerUpgrade * static_cast<float>(speed - kFirstRunSpeed);
}

void PlayerController::PutOnOutfit() {
  ShowItem(WitchHats, Prefs::GetInt(keys::CurrentItem("Hat")));
  ShowItem(WitchClothes, Prefs::GetInt(keys::CurrentItem("Clothes")));
  ShowItem(WitchStockings, Prefs::GetInt(keys::CurrentItem("Stocking")));
  ShowItem(WitchShoes, Prefs::GetInt(keys::CurrentItem("Shoe")));
}

void PlayerController::PutOnBroom() {
  static constexpr std::array<const char*, 3> kBrooms = {"BrownBroom", "SilverBroom", "GoldBroom"};
  std::string stored = Prefs::GetString("CurrentBroom");
  for (size_t i = 0; i < kBrooms.size(); ++i)
    if (stored == kBrooms[i]) ShowItem(WitchBroom, static_cast<int>(i) + 1);
}

void PlayerController::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& picked = other.gameObject();
  if (picked.isPendingDestroy()) return;  // already taken in this step
  if (picked.CompareTag("PickUpFire")) {
    StartCoroutine("FirePickUpPicked");
    if (FirePooling* fire = FirePooling::instance.get()) fire->IncreaseFire();
    engine::Destroy(picked);
  } else if (picked.CompareTag("PickUpCoin")) {
    if (PlayUIManager* ui = PlayUIManager::instance.get()) ui->UpdateCoins(1);
    PlaySounds::Coin();
    engine::Destroy(picked);
  }
}

void PlayerController::Shake() {}

engine::Routine PlayerController::FirePickUpPicked() {
  SetActive(FirePickUpP, true);
  co_await engine::WaitForSeconds{1};
  SetActive(FirePickUpP, false);
}

engine::Routine PlayerController::ResumeCo() {
  Protect(true);
  SetActive(ResumeParticlesObj, true);
  SetResumeAuraZ(0);
  co_await engine::WaitForSeconds{3};
  for (int step = 0; step < kAuraBlinkSteps; ++step) {
    SetResumeAuraZ(step % 2 == 0 ? kAuraHiddenZ : 0);
    co_await engine::WaitForSeconds{0.1};
  }
  SetResumeAuraZ(0);
  co_await engine::WaitForSeconds{2};
  SetActive(ResumeParticlesObj, false);
  Protect(false);
}

void PlayerController::SetResumeAuraZ(float z) {
  if (!ResumeParticlesObj) return;
  engine::Transform& aura = ResumeParticlesObj->transform();
  Vec3 p = aura.position();
  aura.SetPosition({p.x, p.y, z});
}

// The layer switch is shared by every scene: a protected phase cut short (the
// witch hidden, the scene left) must not leave the next play without hazards.
void PlayerController::Protect(bool on) {
  if (protected_ == on) return;
  protected_ = on;
  engine::Physics2D::IgnoreLayerCollision(kWitchLayer, kHazardLayer, on);
}

void PlayerController::OnDisable() { Protect(false); }

// Nothing in the game starts it: the witch does not flinch at the simple enemy.
engine::Routine PlayerController::ShakeCo() { return HitReaction::Shake(transform(), kShakeReach); }

const std::vector<engine::GameObject*>& PlayerController::BulletPoints(int pattern) const {
  std::vector<engine::GameObject*>& points = bulletPoints_;
  points.clear();
  points.reserve(7);  // the widest pattern
  auto add = [&points](const ObjectRef& point) {
    if (auto* p = point.get()) points.push_back(p);
  };
  const std::array<const ObjectList*, 6> lists = {&_2BulletPoint, &_3BulletPoint, &_4BulletPoint,
                                                  &_5BulletPoint, &_6BulletPoint, &_7BulletPoint};
  if (pattern == 1) add(_1BulletPoint);
  else if (pattern >= 2 && pattern <= 7)
    for (const ObjectRef& point : *lists[static_cast<size_t>(pattern - 2)]) add(point);
  return points;
}

MOONBROOM_DESCRIBE(PlayerController, engine::Behaviour) {
  MOONBROOM_FIELD(ResumeParticlesObj);
  MOONBROOM_FIELD(FirePickUpP);
  MOONBROOM_FIELD(_1BulletPoint);
  MOONBROOM_FIELD(_2BulletPoint);
  MOONBROOM_FIELD(_3BulletPoint);
  MOONBROOM_FIELD(_4BulletPoint);
  MOONBROOM_FIELD(_5BulletPoint);
  MOONBROOM_FIELD(_6BulletPoint);
  MOONBROOM_FIELD(_7BulletPoint);
  MOONBROOM_FIELD(WitchHats);
  MOONBROOM_FIELD(WitchClothes);
  MOONBROOM_FIELD(WitchStockings);
  MOONBROOM_FIELD(WitchShoes);
  MOONBROOM_FIELD(WitchBroom);
  MOONBROOM_FIELD(rb);
  MOONBROOM_FIELD(speed);
  MOONBROOM_FIELD(SteeringAtFirstSpeed);
  MOONBROOM_FIELD(SteeringPerUpgrade);
  type.method("Shake", &PlayerController::Shake);
  type.routine("FirePickUpPicked", &PlayerController::FirePickUpPicked);
  type.routine("ResumeCo", &PlayerController::ResumeCo);
  type.routine("ShakeCo", &PlayerController::ShakeCo);
}

}  // namespace game
