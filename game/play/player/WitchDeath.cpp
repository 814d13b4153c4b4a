#include "game/play/player/WitchDeath.h"

#include "game/play/environment/CameraShake.h"
#include "game/play/player/Clones.h"
#include "game/play/player/FirePooling.h"
#include "game/play/player/PlaySounds.h"
#include "game/play/player/WitchTumble.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {

bool WitchDeath::Kill(engine::GameObject& witch) {
  if (!witch.activeInHierarchy()) return false;
  // A won level is won: nothing left in the sky can take her off the victory screen.
  PlayUIManager* ui = PlayUIManager::instance.get();
  if (ui && ui->levelWon()) return false;
  WitchTumble::Of(witch);  // copied while her pictures still show: she is seen to fall
  witch.SetActive(false);
  Clones::At("PlayerDeathSkulls", witch.transform().position());
  PlaySounds::WitchDeath();
  CameraShake::WitchDown();
  if (FirePooling* fire = FirePooling::instance.get()) fire->CancelInvoke("Firing");
  if (ui) {
    if (ui->PlayPanel) ui->PlayPanel->SetActive(false);
    ui->StartCoroutine("OnGameOver");
  }
  return true;
}

}  // namespace game
