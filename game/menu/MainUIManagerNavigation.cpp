// Moving between the menu's views, the back control and quitting.
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/storage/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredKeys.h"
#include "game/menu/MainUIManager.h"

namespace game {
namespace {

void Sound(const char* name) { SoundManager::Instance()->PlaySfx(name); }

// A missing view counts as not shown, and so does one switched on under a hidden parent, so the
// back control passes both by.
bool Shown(const MainUIManager::ObjectRef& view) { return view && view->activeInHierarchy(); }

// Null stands for a missing parent as well as for a name not found; Show skips null, so callers
// pass the result on unchecked.
engine::GameObject* Child(const MainUIManager::ObjectRef& parent, const std::string& name) {
  engine::Transform* t = parent ? parent->transform().Find(name) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

void Show(engine::GameObject* view, bool shown) {
  if (view) view->SetActive(shown);
}

}  // namespace

// A new view: a locked stage's or level's hint belongs to the one it left.
void MainUIManager::ShowView(const ObjectRef& view) {
  Show(view.get(), true);
  // The hint's coroutine hides it after a wait. It is stopped here so that an old wait cannot cut
  // short a hint shown later.
  StopCoroutine("ShowLockedHint");
  Show(LockedHint.get(), false);
}
void MainUIManager::HideView(const ObjectRef& view) { Show(view.get(), false); }

// The boards are children named by the bare stage number: stage 3 looks for "3".
engine::GameObject* MainUIManager::StoryBoard(int stage) const { return Child(StoryLinePanel, std::to_string(stage)); }

// The name must match the scene to the space and brackets: stage 3 looks for "StageLevels (3)".
engine::GameObject* MainUIManager::LevelList(int stage) const {
  return Child(StagesLevelsPanel, "StageLevels (" + std::to_string(stage) + ")");
}

void MainUIManager::OnTapToPlayClick() {
  HideView(TapToPlayObj);
  ShowView(MainMenuHolder);
  Sound("ClickSfx");
}

void MainUIManager::OnMainPlayClick() {
  HideView(MainPanel);
  ShowView(StagesPanel);
  Sound("ClickSfx");
}

void MainUIManager::OnSettingsClick() {
  HideView(MainPanel);
  ShowView(SettingsPanel);
  Sound("ClickSfx");
}

void MainUIManager::OnStoryLineNextClick() {
  int n = CurrentStage;
  ShowStageLevels(n);
  Show(StoryBoard(n), false);
  HideView(StoryLinePanel);
  // Stored only on moving on with Next. Going back from the story leaves the value alone, so
  // OnStageSelected, which tests for kNo, opens the story again next time.
  engine::Prefs::SetString(keys::StageArtBoardShown(n), keys::kYes);
  Sound("ClickSfx");
}

// From names the view being left, not the one to go to. The story and the levels both lead back to
// the stages. A name not listed changes no view but still plays the sound.
void MainUIManager::BackFrom(const std::string& From) {
  int n = CurrentStage;
  if (From == "Stages") {
    ShowView(MainPanel);
    HideView(StagesPanel);
  } else if (From == "SettingsPanel") {
    ShowView(MainPanel);
    HideView(SettingsPanel);
  } else if (From == "StoryLine") {
    ShowView(StagesPanel);
    // The boards share one panel, so this stage's board is switched off too; left on, it would
    // come up again beside another stage's board.
    Show(StoryBoard(n), false);
    HideView(StoryLinePanel);
  } else if (From == "StagesLevels") {
    ShowView(StagesPanel);
    Show(LevelList(n), false);
    HideView(StagesLevelsPanel);
  } else if (From == "UpgradePanel") {
    BackFromUpgradePanel();
  }
  Sound("BackSfx");
}

// The panel is two levels deep. From the hats, the first press closes the wardrobe and returns to
// the upgrade buttons; the second finds those buttons shown and returns to the main panel.
void MainUIManager::BackFromUpgradePanel() {
  if (Shown(UpgradesBtnsHolderObj)) {
    HideView(UpgradePanel);
    ShowView(MainPanel);
    ShowView(MainMenuHolder);
  } else if (Shown(FeaturesUpgradeHolderObj)) {
    // The category views are all hidden without asking which one is open.
    for (const ObjectRef* holder : {&HatsUpgradeHolderObj, &ClothesUpgradeHolderObj, &StockingsUpgradeHolder,
                                    &ShoesUpgradeHolder, &FeaturesUpgradeHolderObj})
      HideView(*holder);
    ShowView(UpgradesBtnsHolderObj);
    ShowView(UpgradesInfoHolderObj);
  }
}

void MainUIManager::Update() {
  if (engine::Input::BackPressed()) BackFromOpenView();
}

// Takes at most one step per press: the first shown view in the order below wins. True means the
// press was used; false means nothing here answered it.
bool MainUIManager::BackFromOpenView() {
  // The loading panel is on its way into play: nothing to go back to.
  if (Shown(LoadingPanel)) return false;
  // Asked before the other views, because AskToQuit hides none of them: the main panel may still
  // be active beneath, and would otherwise ask to quit again.
  if (Shown(QuitConfirmPanel)) {
    CancelQuit();
    return true;
  }
  // The upper views first: the upgrade panel, story and levels sit beside the stages.
  const std::pair<const ObjectRef*, const char*> views[] = {{&UpgradePanel, "UpgradePanel"},
                                                            {&StoryLinePanel, "StoryLine"},
                                                            {&StagesLevelsPanel, "StagesLevels"},
                                                            {&StagesPanel, "Stages"},
                                                            {&SettingsPanel, "SettingsPanel"}};
  for (const auto& [view, from] : views) {
    if (Shown(*view)) {
      BackFrom(from);
      return true;
    }
  }
  if (DailyReward && Shown(DailyReward->DailyRewardPanel)) {
    DailyReward->BackToMain();
    return true;
  }
  // Nothing lies behind the cover and the main panel but quitting, which a web page has not.
  if ((Shown(TapToPlayObj) || Shown(MainPanel)) && engine::Application::CanQuit()) {
    AskToQuit();
    return true;
  }
  return false;
}

// Checks CanQuit itself, so callers other than the back control need not. Without a confirmation
// panel there is nothing to ask with, and the game quits at once.
void MainUIManager::AskToQuit() {
  if (!engine::Application::CanQuit()) return;
  if (!QuitConfirmPanel) {
    QuitApplication();
    return;
  }
  ShowView(QuitConfirmPanel);
  Sound("ClickSfx");
}

void MainUIManager::CancelQuit() {
  HideView(QuitConfirmPanel);
  Sound("BackSfx");
}

}  // namespace game
