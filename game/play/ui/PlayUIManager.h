// The interface of the play scene: it starts the level (clones the level's
// layout and writes the headings), runs pause, restart, home and next, the
// game over with its resume offers, and the level-complete panel that counts
// the level's coins into the balance. Every other play-scene component
// reaches it through `instance`.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"

namespace game {

class PlayUIManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(PlayUIManager)
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using TextRef = engine::Ref<engine::Text>;

  // The interface of the loaded play scene; replaced when the scene loads again.
  static inline engine::Ref<PlayUIManager> instance;

  ObjectRef LevelCompleteTitleObj;
  ObjectRef StageCompleteTitleObj;
  ObjectRef PlayPanel;
  ObjectRef PausePanel;
  // The pause panel's two faces: its window of buttons and its settings window.
  ObjectRef PauseWindow;
  ObjectRef PauseSettingsWindow;
  ObjectRef GameOverPanel;
  ObjectRef GameOverResumePanel;
  ObjectRef GameOverFinalPanel;
  ObjectRef GameOverResumeResultPanel;
  ObjectRef CompletePanel;
  ObjectRef LoadingPanel;
  ObjectRef GameOverResumeCoinBtn;
  ObjectRef GameOverResumeVideoBtn;
  ObjectRef NextButton;
  ObjectRef LevelCompleteHome;
  ObjectRef LevelCompleteFeedback;
  ObjectRef GameOverHome;
  ObjectRef GameOverFeedback;
  ObjectRef GameOverRestart;
  ObjectRef DoubleCoinsVideoResultPanel;
  ObjectRef DoubleTheCoinsHolder;
  TextRef CurrentStageText;
  TextRef CurrentLevelText;
  TextRef CoinsText;
  TextRef GameOverResumeSuccessText;
  TextRef CantGameOverResumeText;
  TextRef WaveStatsText;
  TextRef LevelCompleteCoinsText;
  TextRef PreviousCoinsText;
  TextRef TotalCoinsText;
  TextRef GameOverCoinsText;
  TextRef GameOverPreviousCoinsText;
  TextRef GameOverTotalCoinsText;
  TextRef GameOverResumeWithCoinsAmountText;
  TextRef DoubleCoinsVideoResultText;
  int GameOverResumeWithCoinsAmount = 250;
  ObjectRef PlayerWitch;
  bool isdebug = false;
  int DebugStageNumber = 1;
  int DebugStageLevelNumber = 1;

  // Creation: starts the level.
  void Awake() override;
  // The back control (Escape, gamepad Start, the platform's back key), and
  // the pause kept while the player is away from the window.
  void Update() override;
  void OnFocusChanged(bool focused) override;

  // Play controls.
  void WaveTextFun();
  void OnPauseClick();
  void OnResumeClick();
  void OnPauseSettingsClick();
  void OnPauseSettingsBack();
  void OnRestartClick();
  void OnHomeClick();
  void OnNextClick();
  void RateUs();
  void OnBackPressed();

  // Game over and resume.
  engine::Routine OnGameOver();
  void GameOverResumeCoinsClick();
  void GameOverResumeVideoClick();
  void CloseGameOverResume();
  void GameOverFinal();
  void GameOverCountPreviousCoins();
  void GameOverCountTotal();
  void OnCountingGameOver();
  engine::Routine GameOverResumeSuccess();
  engine::Routine CantGameOverResume(std::string reason);

  // Level complete and coin counting.
  void UpdateCoins(int coins);
  void OnStageLevelComplete();
  void CountPreviousCoins();
  void CountTotal();
  void OnCountingComplete();
  void DoubleTheCoins();
  void RewardingDoubleCoins();
  void DoubleCoinsCountTotalCoinsNow();
  void OnDoubleCoinsCountingComplete();
  engine::Routine DoubleCoinsNotRewarded(std::string reason);

  // After the witch falls, her tumble is seen (real seconds, as long as
  // WitchTumble's) before the game-over interstitial is asked for; the offer
  // follows a second later.
  static constexpr float kFallSeenSeconds = 0.8f;
  static constexpr float kOfferAfterSeconds = kFallSeenSeconds + 1;

  // Coins earned in this play of the level.
  int totalCoins() const { return TotalCoins; }
  // From the witch's fall until a resume brings her back; for good once the run ends.
  bool gameOverOpen() const { return gameOverOpen_; }
  // From the moment the level is won: its effects are stored and nothing can hurt the witch.
  bool levelWon() const { return levelWon_; }
  // The stage whose level the loaded play scene plays, for its looks: winning a
  // stage's last level moves the shared CurrentStage on at once, while the sky
  // of the stage just won is still on screen. Without a play scene, CurrentStage.
  static int StageInPlay();

 private:
  void CloneLevelLayout();
  void WriteHeadings();
  void LoadSceneBehindLoadingPanel(const char* scene);
  void ShowPausePanel();
  void PauseWhileAway();
  void ShowCoinResumePrice();
  void StoreBestCoins();
  void StoreTheWin();
  void CompleteLastLevelOfStage();
  void CompleteLevelOfStage();
  void BankCoins();
  void BankDoubling();
  int BalanceBeforeBanking() const;
  // A 1-second count of `text` up to `value`, random digits standing in for
  // those not yet shown; without a text, an inert handle.
  engine::TweenHandle CountTo(const TextRef& text, int value);

  // The three counts of a panel, each a second long: the coins shown on
  // `levelCoins` (its sound counts along), the balance before on `previous`
  // (left out when there is none), then the stored balance on `total`; then
  // `done`. The coins are banked when the level ends; `bank` only makes sure
  // of it for a count taken up by name.
  struct CoinCount {
    TextRef levelCoins;
    int shown = 0;
    TextRef previous;
    TextRef total;
    void (PlayUIManager::*bank)() = nullptr;
    void (PlayUIManager::*done)() = nullptr;
  };
  // Where a count is taken up: each step is also a method by its own name.
  enum class CountStep { LevelCoins, Previous, Total };
  CoinCount LevelCompleteCount() const;
  CoinCount DoublingCount() const;
  CoinCount GameOverCount() const;
  void StartCount(const CoinCount& count, CountStep from);
  engine::Routine CountCoins(CoinCount count, CountStep from);
  void PlayCountingSound(const TextRef& text);
  void StopCountingSound(const TextRef& text);

  // The panel's way out for a second back press, or none while it offers none.
  void (PlayUIManager::*PanelWayOut() const)();

  int TotalCoins = 0;
  int stageInPlay_ = 0;
  bool gameOverOpen_ = false;
  bool completionHeld_ = false;  // a completion asked for while the game-over flow was open
  bool levelWon_ = false;        // the win is stored
  bool stageWon_ = false;        // and it was the stage's last level
  bool coinsBanked_ = false;     // this play's coins are in the stored balance
  bool doubled_ = false;         // and a second time, for a video
  int balanceBefore_ = 0;        // the stored balance before they were banked
  bool backArmed_ = false;       // a first back press on a game-over or complete panel
  float backArmedAt_ = 0;        // its real time
};

}  // namespace game
