/*
 * Keeps a list of projectiles and launches them in timed volleys. Awake reads the stored fire name
 * and fills the list with inactive clones; StartFiring then repeats Firing until OnUp cancels it.
 * Each volley asks the witch for the launch points of the current pattern and sends one projectile
 * from each through ins. A projectile's active flag is the only record of whether it is in use, so
 * deactivating it is what returns it to the pool.
 */
#include "game/play/player/FirePooling.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/services/Log.h"
#include "engine/storage/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/play/player/Clones.h"
#include "game/play/player/PlayerController.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {
namespace {

constexpr float kSlowMotion = 0.5f;
// Made only when the pool may grow past the projectiles of the stored kind.
constexpr const char* kGrowTemplate = "Fire";

}  // namespace

void FirePooling::Awake() {
  instance = this;
  pc = engine::FindObjectOfType<PlayerController>();
  // Must be read before FillPool, which clones by this name.
  firename = engine::Prefs::GetString("CurrentWitchFire");
  FillPool();
}

void FirePooling::FillPool() {
  FireToPooledsList.clear();
  for (int i = 0; i < FireAmount; ++i) {
    engine::GameObject* fire = Clones::Of(firename);
    // Clones::Of gives null for an empty name, so the first miss ends the fill instead of logging
    // the same error FireAmount times.
    if (!fire) {
      engine::Log::Error("FirePooling: the witch has no fire named '" + firename + "'");
      return;
    }
    fire->SetActive(false);
    tempObject = fire;
    FireToPooledsList.push_back(fire);
  }
}

// The witch may come after this component in the scene, so she is looked up
// again if she was not there yet at its creation.
PlayerController* FirePooling::Witch() {
  if (!pc) pc = engine::FindObjectOfType<PlayerController>();
  return pc.get();
}

void FirePooling::StartFiring() {
  engine::Time::SetTimeScale(1);
  // The first volley leaves after one FireDelay, not at the moment of the call.
  InvokeRepeating("Firing", FireDelay, FireDelay);
}

void FirePooling::OnUp() {
  PlayUIManager* ui = PlayUIManager::instance.get();
  bool playing = ui && ui->PlayPanel && ui->PlayPanel->activeInHierarchy();
  // Outside active play the time scale drops to 0, which stops game time altogether rather than
  // slowing it.
  engine::Time::SetTimeScale(playing ? kSlowMotion : 0);
  CancelInvoke("Firing");
}

void FirePooling::Firing() {
  if (!IsFiring) return;
  if (PlayerController* witch = Witch())
    for (engine::GameObject* point : witch->BulletPoints(CurrentTotalFiring))
      ins(point->transform().position(), point->transform().rotation());
  // Played once per volley, however many projectiles leave, even if the pool had none to give.
  SoundManager::Instance()->PlaySfx(firename);
}

void FirePooling::ins(engine::Vec3 position, float rotation) {
  engine::GameObject* fire = GetFireToPooled();
  if (!fire) return;
  // Placed and turned while still inactive, so a reused projectile does not appear where its last
  // flight ended.
  fire->transform().SetPosition(position);
  fire->transform().SetRotation(rotation);
  if (auto* box = fire->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
  fire->SetActive(true);
}

engine::GameObject* FirePooling::GetFireToPooled() {
  for (const auto& fire : FireToPooledsList)
    if (fire && !fire->activeSelf()) return fire.get();
  // The limit counts the whole list, not just the additions: with 20 made at the start and
  // maxGrowAmount 25, at most five more are made.
  if (!isPoolGrow || static_cast<int>(FireToPooledsList.size()) >= maxGrowAmount) return nullptr;
  engine::GameObject* grown = Clones::Of(kGrowTemplate);
  if (!grown) return nullptr;
  tempObject = grown;
  FireToPooledsList.push_back(grown);
  return grown;
}

void FirePooling::DestroyFireToPooled(engine::GameObject& fire) { fire.SetActive(false); }

// From the initial pattern 2, five calls reach 7, and further calls leave it there.
void FirePooling::IncreaseFire() { CurrentTotalFiring = std::min(CurrentTotalFiring + 1, kMaxFirePattern); }

// The repeating call keeps running, but Firing returns at once while the flag is false, so neither
// shots nor sound follow.
void FirePooling::FireCombo() { IsFiring = false; }

MOONBROOM_DESCRIBE(FirePooling, engine::Behaviour) {
  MOONBROOM_FIELD(FireDelay);
  MOONBROOM_FIELD(FireAmount);
  MOONBROOM_FIELD(isPoolGrow);
  MOONBROOM_FIELD(maxGrowAmount);
  MOONBROOM_FIELD(FireToPooledsList);
  MOONBROOM_FIELD(tempObject);
  type.staticField("instance", &FirePooling::instance);
  MOONBROOM_FIELD(pc);
  MOONBROOM_FIELD(IsFiring);
  MOONBROOM_FIELD(firename);
  MOONBROOM_FIELD(CurrentTotalFiring);
  type.method("StartFiring", &FirePooling::StartFiring);
  type.method("OnUp", &FirePooling::OnUp);
  type.method("Firing", &FirePooling::Firing);
  type.method("IncreaseFire", &FirePooling::IncreaseFire);
  type.method("FireCombo", &FirePooling::FireCombo);
}

}  // namespace game
