/*
 * Start sets up the title view, and OnPlayClick leaves it for the play scene. The banner requested
 * by the first is hidden by the second before the scene changes.
 */
#include "game/menu/TitleScreen.h"

#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace game {

void TitleScreen::Start() {
  AdsManager::Instance()->ShowSmartBannerAtBottom();
  // Home from a paused play scene must not bring the pause along.
  engine::Time::setTimeScale(1);
  // Filled once per start, so a later change to either counter does not reach this label.
  if (StageLevelText)
    StageLevelText->setText("Stage " + std::to_string(GameManager::CurrentStage) + "  -  Level " +
                            std::to_string(GameManager::CurrentStageLevel));
}

void TitleScreen::OnPlayClick() {
  SoundManager::Instance()->PlaySfx("ClickSfx");
  AdsManager::Instance()->HideBanner();
  if (LoadingText) LoadingText->SetActive(true);
  // No level is passed along; the scene is chosen by name alone.
  engine::SceneManager::LoadScene("PlayZone");
}

MOONBROOM_DESCRIBE(TitleScreen, engine::Behaviour) {
  type.field("LoadingText", &TitleScreen::LoadingText);
  type.field("StageLevelText", &TitleScreen::StageLevelText);
  type.method("OnPlayClick", &TitleScreen::OnPlayClick);
}

}  // namespace game
