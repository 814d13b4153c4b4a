/*
 * Runs the play scene's panels, headings and coin count, and the moves to other scenes. Awake
 * restores normal speed, makes the level's layout and writes the headings; after that the button
 * handlers drive it, setting the time scale and swapping panels. Scene changes go through one
 * helper that puts up the loading panel first. The count helpers animate a number on a text and
 * play or stop its sound. The description at the end registers the handlers under string names, by
 * which other code can start them.
 */
#include "game/play/ui/PlayUIManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Describe.h"
#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RateUsAndMoreGames.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredKeys.h"

namespace game {
namespace {

// An unset panel is skipped, so the callers can name panels that a scene does without.
void Show(const PlayUIManager::ObjectRef& panel, bool shown = true) {
  if (panel) panel->SetActive(shown);
}

void Write(const PlayUIManager::TextRef& text, const std::string& content) {
  if (text) text->SetText(content);
}

void Click() { SoundManager::Instance()->PlaySfx("ClickSfx"); }

}  // namespace

void PlayUIManager::Awake() {
  // Set before the layout is made, so that anything in it can already find the manager.
  instance = this;
  // A restart or a return from the menu may come from a paused game.
  engine::Time::SetTimeScale(1);
  CloneLevelLayout();
  WriteHeadings();
  AdsManager::Instance()->HideBanner();
}

// The stage this scene was started with. When a win moves CurrentStage from 1 to 2, this still
// answers 1 while the scene lasts. A stored 0 counts as not set and falls back to CurrentStage.
int PlayUIManager::StageInPlay() {
  return instance && instance->stageInPlay_ ? instance->stageInPlay_ : GameManager::CurrentStage;
}

void PlayUIManager::CloneLevelLayout() {
  // Taken from GameManager even in debug play, so StageInPlay does not follow DebugStageNumber.
  stageInPlay_ = GameManager::CurrentStage;
  int stage = isdebug ? DebugStageNumber : GameManager::CurrentStage;
  int level = isdebug ? DebugStageLevelNumber : GameManager::CurrentStageLevel;
  // Stage 2, level 3 gives "Stage2Level3"; a layout has to carry exactly this name to be found.
  std::string layout = "Stage" + std::to_string(stage) + "Level" + std::to_string(level);
  engine::Instantiate(layout);  // every level ships its layout: a missing one stops the game (exit 2)
}

void PlayUIManager::WriteHeadings() {
  // The headings follow the chosen level even when a debug layout is played.
  Write(CurrentStageText, "Stage: " + std::to_string(GameManager::CurrentStage));
  Write(CurrentLevelText, "Level: " + std::to_string(GameManager::CurrentStageLevel));
  // A starting text only: the first UpdateCoins replaces it with the plain number, so one coin
  // reads "Coins: 1".
  Write(CoinsText, "Coins: 00");
  Write(GameOverResumeWithCoinsAmountText, std::to_string(GameOverResumeWithCoinsAmount));
}

void PlayUIManager::WaveTextFun() {
  if (!WaveStatsText) return;
  // Emptied as well as hidden, so the old words do not flash up when the object is next switched
  // on.
  WaveStatsText->SetText("");
  WaveStatsText->gameObject().SetActive(false);
}

// The sound is kept out of ShowPausePanel, so the panel can also be raised without a click.
void PlayUIManager::OnPauseClick() {
  ShowPausePanel();
  Click();
}

void PlayUIManager::ShowPausePanel() {
  // Stops what runs on game time, such as the combo chain and the boss warning. Hiding the play
  // panel does the rest: TouchEvents then refuses to start fire from the key, and the flight hints
  // hide.
  engine::Time::SetTimeScale(0);
  Show(PlayPanel, false);
  // Both windows are set on every pause, so it opens on the main one even if the settings were
  // showing when it was last closed.
  Show(PauseWindow);
  Show(PauseSettingsWindow, false);
  Show(PausePanel);
}

// Swaps windows inside the pause panel; the time scale is left alone, so the game stays frozen.
void PlayUIManager::OnPauseSettingsClick() {
  Show(PauseWindow, false);
  Show(PauseSettingsWindow);
  Click();
}

void PlayUIManager::OnPauseSettingsBack() {
  Show(PauseSettingsWindow, false);
  Show(PauseWindow);
  SoundManager::Instance()->PlaySfx("BackSfx");
}

void PlayUIManager::OnResumeClick() {
  // Always full speed: a pause taken in slow motion does not come back slow.
  engine::Time::SetTimeScale(1);
  // With this panel active again, TouchEvents accepts the fire key and the flight hints go on.
  Show(PlayPanel);
  Show(PausePanel, false);
  Click();
}

// The time scale may still be 0 here. It is not reset before the load: Awake of the new play scene
// does that.
void PlayUIManager::OnRestartClick() {
  Click();
  LoadSceneBehindLoadingPanel("PlayZone");
}

// The flag has to be raised before the load. It is not lowered here, so leaving from the pause or
// the game over keeps whatever value it had.
void PlayUIManager::OnHomeClick() {
  Click();
  // The menu opens on the upgrades after a won level, on the title otherwise.
  if (CompletePanel && CompletePanel->activeInHierarchy()) GameManager::CameFromPlayZone = true;
  LoadSceneBehindLoadingPanel("MainZone");
}

// The same load as a restart. The two differ only in the stage and level GameManager holds by
// then, from which CloneLevelLayout picks the layout.
void PlayUIManager::OnNextClick() {
  Click();
  // The completed level has already advanced the current stage and level.
  LoadSceneBehindLoadingPanel("PlayZone");
}

void PlayUIManager::RateUs() { RateUsAndMoreGames::Instance()->OpenRateUs(); }

void PlayUIManager::LoadSceneBehindLoadingPanel(const char* scene) {
  // Switched on before the load is asked for, so the panel covers the change of scene.
  Show(LoadingPanel);
  engine::SceneManager::LoadScene(scene);
}

// Until the level's coins are banked, a kill adds to TotalCoins alone and the store is untouched.
// Afterwards it goes to both: with 100 stored, a late 3 makes 103. Without that branch the late
// coins would show in the label but be lost from the store.
void PlayUIManager::UpdateCoins(int coins) {
  TotalCoins += coins;
  // Once the level's end has banked its coins, a late one goes straight in.
  if (coinsBanked_) engine::Prefs::SetInt(keys::kTotalCoins, engine::Prefs::GetInt(keys::kTotalCoins) + coins);
  Write(CoinsText, "Coins: " + std::to_string(TotalCoins));
}

// Runs the number on a text towards value and returns the tween, so the caller can hang further
// steps on it. Without a text it logs a warning and returns an empty handle.
engine::TweenHandle PlayUIManager::CountTo(const TextRef& text, int value) {
  if (!text) {
    engine::Log::Warn("PlayUIManager: a count to " + std::to_string(value) + " has no text to show it");
    return {};
  }
  text->richText = true;
  // The tween outlives this call, so its callbacks hold their own copy of the reference and not
  // the parameter. Both test it, since the text may be gone before the count ends.
  TextRef t = text;
  return engine::Tweens::Text(
      text->gameObject(), [t] { return t ? t->text() : std::string(); },
      [t](const std::string& s) {
        if (t) t->SetText(s);
      },
      std::to_string(value), 1, engine::ScrambleMode::Numerals);
}

void PlayUIManager::PlayCountingSound(const TextRef& text) {
  engine::AudioSource* sound = text ? text->GetComponent<engine::AudioSource>() : nullptr;
  if (!sound) return;
  // Read from the store at each start, so a volume changed in the settings applies to the next
  // count. A text without an audio source counts silently.
  sound->SetVolume(engine::Prefs::GetFloat(keys::kSfxVolume));
  sound->Play();
}

// Takes the same text as PlayCountingSound; one without a source is passed over.
void PlayUIManager::StopCountingSound(const TextRef& text) {
  engine::AudioSource* sound = text ? text->GetComponent<engine::AudioSource>() : nullptr;
  if (sound) sound->Stop();
}

// The strings are what other code looks up, so renaming a method in C++ must leave its string as
// it is, or the callers must change with it.
MOONBROOM_DESCRIBE(PlayUIManager, engine::Behaviour) {
  type.staticField("instance", &PlayUIManager::instance);
  MOONBROOM_FIELD(LevelCompleteTitleObj);
  MOONBROOM_FIELD(StageCompleteTitleObj);
  MOONBROOM_FIELD(PlayPanel);
  MOONBROOM_FIELD(PausePanel);
  MOONBROOM_FIELD(PauseWindow);
  MOONBROOM_FIELD(PauseSettingsWindow);
  MOONBROOM_FIELD(GameOverPanel);
  MOONBROOM_FIELD(GameOverResumePanel);
  MOONBROOM_FIELD(GameOverFinalPanel);
  MOONBROOM_FIELD(GameOverResumeResultPanel);
  MOONBROOM_FIELD(CompletePanel);
  MOONBROOM_FIELD(LoadingPanel);
  MOONBROOM_FIELD(GameOverResumeCoinBtn);
  MOONBROOM_FIELD(GameOverResumeVideoBtn);
  MOONBROOM_FIELD(NextButton);
  MOONBROOM_FIELD(LevelCompleteHome);
  MOONBROOM_FIELD(LevelCompleteFeedback);
  MOONBROOM_FIELD(GameOverHome);
  MOONBROOM_FIELD(GameOverFeedback);
  MOONBROOM_FIELD(GameOverRestart);
  MOONBROOM_FIELD(DoubleCoinsVideoResultPanel);
  MOONBROOM_FIELD(DoubleTheCoinsHolder);
  MOONBROOM_FIELD(CurrentStageText);
  MOONBROOM_FIELD(CurrentLevelText);
  MOONBROOM_FIELD(CoinsText);
  MOONBROOM_FIELD(GameOverResumeSuccessText);
  MOONBROOM_FIELD(CantGameOverResumeText);
  MOONBROOM_FIELD(WaveStatsText);
  MOONBROOM_FIELD(LevelCompleteCoinsText);
  MOONBROOM_FIELD(PreviousCoinsText);
  MOONBROOM_FIELD(TotalCoinsText);
  MOONBROOM_FIELD(GameOverCoinsText);
  MOONBROOM_FIELD(GameOverPreviousCoinsText);
  MOONBROOM_FIELD(GameOverTotalCoinsText);
  MOONBROOM_FIELD(GameOverResumeWithCoinsAmountText);
  MOONBROOM_FIELD(DoubleCoinsVideoResultText);
  MOONBROOM_FIELD(GameOverResumeWithCoinsAmount);
  MOONBROOM_FIELD(PlayerWitch);
  MOONBROOM_FIELD(isdebug);
  MOONBROOM_FIELD(DebugStageNumber);
  MOONBROOM_FIELD(DebugStageLevelNumber);
  // Read-only from outside: coins are added through UpdateCoins, which also refreshes the label
  // and, after banking, the store.
  type.readOnly<int>("TotalCoins", &PlayUIManager::totalCoins);

  type.method("WaveTextFun", &PlayUIManager::WaveTextFun);
  type.method("OnPauseClick", &PlayUIManager::OnPauseClick);
  type.method("OnResumeClick", &PlayUIManager::OnResumeClick);
  type.method("OnPauseSettingsClick", &PlayUIManager::OnPauseSettingsClick);
  type.method("OnPauseSettingsBack", &PlayUIManager::OnPauseSettingsBack);
  type.method("OnRestartClick", &PlayUIManager::OnRestartClick);
  type.method("OnHomeClick", &PlayUIManager::OnHomeClick);
  type.method("OnNextClick", &PlayUIManager::OnNextClick);
  type.method("RateUs", &PlayUIManager::RateUs);
  type.method("OnBackPressed", &PlayUIManager::OnBackPressed);

  // Registered as a routine because it is started as a coroutine: WitchDeath::Kill starts the game
  // over by this very string.
  type.routine("OnGameOver", &PlayUIManager::OnGameOver);
  type.method("GameOverResumeCoinsClick", &PlayUIManager::GameOverResumeCoinsClick);
  type.method("GameOverResumeVideoClick", &PlayUIManager::GameOverResumeVideoClick);
  type.method("CloseGameOverResume", &PlayUIManager::CloseGameOverResume);
  type.method("GameOverFinal", &PlayUIManager::GameOverFinal);
  type.method("GameOverCountPreviousCoins", &PlayUIManager::GameOverCountPreviousCoins);
  type.method("GameOverCountTotal", &PlayUIManager::GameOverCountTotal);
  type.method("OnCountingGameOver", &PlayUIManager::OnCountingGameOver);
  type.routine("GameOverResumeSuccess", &PlayUIManager::GameOverResumeSuccess);
  type.routine("CantGameOverResume", &PlayUIManager::CantGameOverResume);

  type.method("UpdateCoins", &PlayUIManager::UpdateCoins);
  type.method("OnStageLevelComplete", &PlayUIManager::OnStageLevelComplete);
  type.method("CountPreviousCoins", &PlayUIManager::CountPreviousCoins);
  type.method("CountTotal", &PlayUIManager::CountTotal);
  type.method("OnCountingComplete", &PlayUIManager::OnCountingComplete);
  type.method("DoubleTheCoins", &PlayUIManager::DoubleTheCoins);
  type.method("RewardingDoubleCoins", &PlayUIManager::RewardingDoubleCoins);
  type.method("DoubleCoinsCountTotalCoinsNow", &PlayUIManager::DoubleCoinsCountTotalCoinsNow);
  type.method("OnDoubleCoinsCountingComplete", &PlayUIManager::OnDoubleCoinsCountingComplete);
  type.routine("DoubleCoinsNotRewarded", &PlayUIManager::DoubleCoinsNotRewarded);
}

}  // namespace game
