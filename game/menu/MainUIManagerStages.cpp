// Stage and level buttons restored from stored progress, choosing a stage and
// a level, and the loading sequence into the play scene.
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StageRules.h"
#include "game/core/StoredKeys.h"
#include "game/menu/MainUIManager.h"
#include "game/menu/ShopEffects.h"

namespace game {
namespace {

// Must equal the number of lists in LevelButtons, whose range check relies on it: a larger value
// would read past the end of that array.
constexpr int kStages = 5;

// Only the exact stored yes counts; any other text is a no.
bool IsYes(const std::string& key) { return engine::Prefs::GetString(key) == keys::kYes; }

void Sound(const char* name) { SoundManager::Instance()->PlaySfx(name); }

engine::GameObject* Child(engine::Button& button, const char* name) {
  engine::Transform* t = button.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

void ShowChild(engine::Button& button, const char* name, bool shown) {
  if (engine::GameObject* child = Child(button, name)) child->SetActive(shown);
}

void SetChildPicture(engine::Button& button, const char* name, const std::string& picture) {
  engine::GameObject* child = Child(button, name);
  engine::Image* image = child ? child->GetComponent<engine::Image>() : nullptr;
  if (image) image->sprite = picture;
}

// A won level's best haul beside its star; none before a win (or a haul of 0).
void ShowBestCoins(engine::Button& button, int coins) {
  engine::GameObject* holder = Child(button, "BestCoins");
  if (!holder) return;
  holder->SetActive(coins > 0);
  engine::Transform* label = holder->transform().Find("Text");
  engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
  if (text) text->SetText(std::to_string(coins));
}

// Pads to two places: 3 gives "03", 10 stays "10".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Null when there is no sound manager or it has no music source; callers test for it and leave the
// music out.
engine::AudioSource* Music() {
  SoundManager* sound = SoundManager::instance.get();
  return sound ? sound->MusicAudioSource.get() : nullptr;
}

// Must stay below the three half-second waits of LoadLevelCo, 1.5 seconds in all. A longer fade
// would still be lowering the volume after that routine has put the stored one back.
constexpr float kMusicFadeSeconds = 1.4f;

}  // namespace

// Stages count from 1. A number outside the range gets a shared empty list, so callers can loop
// over the result or take its size without checking the stage first.
const std::vector<MainUIManager::ButtonRef>& MainUIManager::LevelButtons(int stage) const {
  const std::vector<ButtonRef>* lists[] = {&Stage1Levels, &Stage2Levels, &Stage3Levels, &Stage4Levels, &Stage5Levels};
  static const std::vector<ButtonRef> none;
  return stage >= 1 && stage <= kStages ? *lists[stage - 1] : none;
}

void MainUIManager::RestoreStageButtons() {
  for (size_t k = 0; k < StagesBtn.size(); ++k) {
    int n = static_cast<int>(k) + 1;
    engine::Button* button = StagesBtn[k].get();
    bool unlocked = IsYes(keys::StageUnlocked(n));
    // Each unlocked stage overwrites the total, so the highest one stands at the end: with stages
    // 1 to 3 unlocked it reads "03/05". This comes before the null check so that a stage without a
    // button still counts.
    if (unlocked && TotalStagesUnlockedText) TotalStagesUnlockedText->SetText(TwoDigits(n) + "/05");
    if (!button) continue;
    ShowChild(*button, "Locked", !unlocked);
    ShowChild(*button, "Unlocked", unlocked);
    // The button's interactable state is left as it was, so that a tap can still reach
    // OnStageSelected, which refuses it and says why.
    if (!unlocked) {
      ShowChild(*button, "Completed", false);
      continue;
    }
    bool completed = IsYes(keys::StageCompleted(n));
    ShowChild(*button, "Completed", completed);
    // A completed stage cannot be entered again from its button.
    button->SetInteractable(!completed);
  }
}

void MainUIManager::RestoreLevelButtons() {
  for (int s = 1; s <= kStages; ++s) {
    const std::vector<ButtonRef>& levels = LevelButtons(s);
    for (size_t k = 0; k < levels.size(); ++k) {
      int l = static_cast<int>(k) + 1;
      engine::Button* button = levels[k].get();
      if (!button) continue;
      // Set for locked and unlocked levels alike, so a boss can be seen ahead of time.
      ShowChild(*button, "BossBadge", StageRules::Get().bossAt(s, l) != nullptr);
      if (IsYes(keys::StageLevelUnlocked(s, l))) {
        ShowChild(*button, "Text", true);
        ShowChild(*button, "Locked", false);
        bool completed = IsYes(keys::StageLevelCompleted(s, l));
        if (completed) SetChildPicture(*button, "Stars", FilledStar);
        // Passing 0 for a level not yet completed hides the haul, whatever number is stored.
        ShowBestCoins(*button, completed ? engine::Prefs::GetInt(keys::StageLevelBestCoins(s, l)) : 0);
        button->SetInteractable(!completed);
      } else {
        ShowChild(*button, "Text", false);
        // As with stages, a locked level's button is not disabled here: OnStageLevelSelected
        // answers the tap with the reason.
        ShowChild(*button, "Locked", true);
        SetChildPicture(*button, "Stars", NotFilledStar);
        if (auto* picture = button->GetComponent<engine::Image>()) picture->sprite = LockedLevelSprite;
      }
    }
  }
}

// Only switches things on. The list of a stage left earlier is hidden by BackFrom, while
// CurrentStage still names that stage.
void MainUIManager::ShowStageLevels(int stage) {
  ShowView(StagesLevelsPanel);
  if (engine::GameObject* list = LevelList(stage)) list->SetActive(true);
}

// Checks the stored unlock rather than the button's look, then records the stage and goes either
// to its story or straight to its levels. OnStoryLineNextClick and BackFrom later rely on the
// CurrentStage set here.
void MainUIManager::OnStageSelected(int stagenumber) {
  int n = stagenumber;
  if (!IsYes(keys::StageUnlocked(n))) {
    // A number with no button still gets its message, just without a button to shake. Stage 3
    // reads "Finish Stage 2 to unlock Stage 3"; a number with no stage before it reads "Locked".
    RefuseLocked(n >= 1 && n <= static_cast<int>(StagesBtn.size()) ? StagesBtn[n - 1].get() : nullptr,
                 n > 1 ? "Finish Stage " + std::to_string(n - 1) + " to unlock Stage " + std::to_string(n) : "Locked");
    return;
  }
  // The menu's own copy and GameManager's static one are set together, and must stay equal.
  CurrentStage = n;
  GameManager::CurrentStage = n;
  HideView(StagesPanel);
  // The story opens only on an exact stored no; any other value goes to the levels.
  if (engine::Prefs::GetString(keys::StageArtBoardShown(n)) == keys::kNo) {
    ShowView(StoryLinePanel);
    if (engine::GameObject* board = StoryBoard(n)) board->SetActive(true);
  } else {
    ShowStageLevels(n);
    if (engine::GameObject* board = StoryBoard(n)) board->SetActive(false);
    HideView(StoryLinePanel);
  }
  Sound("ClickSfx");
}

// The number is a level within CurrentStage, so a stage must have been selected first.
void MainUIManager::OnStageLevelSelected(int levelnumber) {
  int l = levelnumber;
  if (!IsYes(keys::StageLevelUnlocked(CurrentStage, l))) {
    const std::vector<ButtonRef>& levels = LevelButtons(CurrentStage);
    // Level 4 reads "Win Level 3 to unlock Level 4". Level 1 has no level before it, so its
    // message names the stage instead: in stage 2, "Finish Stage 1 to unlock Stage 2".
    RefuseLocked(l >= 1 && l <= static_cast<int>(levels.size()) ? levels[l - 1].get() : nullptr,
                 l > 1 ? "Win Level " + std::to_string(l - 1) + " to unlock Level " + std::to_string(l)
                       : "Finish Stage " + std::to_string(CurrentStage - 1) + " to unlock Stage " +
                             std::to_string(CurrentStage));
    return;
  }
  ShowView(LoadingPanel);
  // Set before the loading routine starts, since that routine ends by changing the scene.
  GameManager::CurrentStageLevel = levelnumber;
  Sound("ClickSfx");
  StartCoroutine("LoadLevelCo");
  FadeOutMusic();
}

// A locked stage or level says no where it was tapped: it shakes, with the
// refusal sound, and a line under the title says what opens it. The line
// takes no taps: the player can go on choosing at once.
void MainUIManager::RefuseLocked(engine::Button* button, const std::string& reason) {
  shop::Refuse(button ? &button->gameObject() : nullptr);
  // A second refusal within the two seconds starts the wait afresh; the earlier run would
  // otherwise hide the new line on its own schedule.
  StopCoroutine("ShowLockedHint");
  StartCoroutine("ShowLockedHint", engine::Arg::String(reason));
}

// The text is taken by value so that the coroutine holds its own copy, whatever becomes of the
// caller's string.
engine::Routine MainUIManager::ShowLockedHint(std::string reason) {
  if (!LockedHint) co_return;
  if (engine::Text* line = shop::ChildText(LockedHint.get(), "Text")) line->SetText(reason);
  LockedHint->SetActive(true);
  co_await engine::WaitForSecondsRealtime{2};
  // Tested again because the object may have gone during the wait.
  if (LockedHint) LockedHint->SetActive(false);
}

// Runs beside LoadLevelCo, from whatever the volume is now down to silence.
void MainUIManager::FadeOutMusic() {
  engine::AudioSource* music = Music();
  if (!music) return;
  float from = music->volume();
  engine::Tweens::Value(
      gameObject(), from, 0,
      [](float v) {
        // The source is looked up at each step instead of being captured, so the fade holds no
        // pointer to one that may go away before it ends.
        if (engine::AudioSource* m = Music()) m->SetVolume(v);
      },
      kMusicFadeSeconds)
      .SetRealTime();
}

engine::Routine MainUIManager::LoadLevelCo() {
  AdsManager::Instance()->HideBanner();
  co_await engine::WaitForSecondsRealtime{0.5};
  if (LoadingText) LoadingText->SetText("Loading .");
  co_await engine::WaitForSecondsRealtime{0.5};
  if (LoadingText) LoadingText->SetText("Loading . .");
  co_await engine::WaitForSecondsRealtime{0.5};
  AdsManager::Instance()->HideBanner();
  if (LoadingText) LoadingText->SetText("Loading . . .");
  // The menu's loop has faded out; the play scene starts its own at the stored volume.
  if (engine::AudioSource* music = Music()) {
    // Stopped before the volume is restored, or the faded loop would be heard again at full
    // strength.
    music->Stop();
    music->SetVolume(engine::Prefs::GetFloat(keys::kMusicVolume));
  }
  engine::SceneManager::LoadScene("PlayZone");
}

}  // namespace game
