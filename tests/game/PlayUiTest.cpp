// The play interface: starting a level, pause and the scene controls, game
// over with its resume offers and countdown, and the level-complete count
// with its unlocks and the doubling of the level's coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/play/enemies/FireEnemy.h"
#include "game/play/player/WitchDeath.h"
#include "game/play/ui/PlayUIManager.h"
#include "game/play/ui/PriceTag.h"
#include "game/play/waves/BigEnemyFireWaveOne.h"
#include "tests/game/GameAssets.h"
#include "tests/game/GameFixture.h"

using engine::Prefs;
using engine::Time;
using game::GameManager;
using game::PlayUIManager;

namespace {

// A play interface with every panel, button and text it drives, named after
// its field; hidden where the real one starts hidden.
const char* kPlayFixture = R"({"name": "Play", "components": [{"type": "PlayUIManager",
  "PlayPanel": "PlayPanel", "PausePanel": "PausePanel", "GameOverPanel": "GameOver",
  "GameOverResumePanel": "GameOver/Resume", "GameOverFinalPanel": "GameOver/Final",
  "GameOverResumeResultPanel": "Result", "CompletePanel": "Complete", "LoadingPanel": "Loading",
  "GameOverResumeCoinBtn": "GameOver/Resume/CoinBtn", "GameOverResumeVideoBtn": "GameOver/Resume/VideoBtn",
  "GameOverHome": "GameOver/Final/Home", "GameOverRestart": "GameOver/Final/Restart",
  "GameOverFeedback": "GameOver/Final/Feedback",
  "GameOverCoinsText": "GameOver/Final/Coins", "GameOverPreviousCoinsText": "GameOver/Final/Previous",
  "GameOverTotalCoinsText": "GameOver/Final/Total",
  "GameOverResumeSuccessText": "Result/Success", "CantGameOverResumeText": "Result/Cant",
  "LevelCompleteTitleObj": "Complete/LevelTitle", "StageCompleteTitleObj": "Complete/StageTitle",
  "LevelCompleteCoinsText": "Complete/Coins", "PreviousCoinsText": "Complete/Previous",
  "TotalCoinsText": "Complete/Total", "NextButton": "Complete/Next", "LevelCompleteHome": "Complete/Home",
  "LevelCompleteFeedback": "Complete/Feedback", "DoubleTheCoinsHolder": "Complete/Holder",
  "DoubleCoinsVideoResultPanel": "Complete/DoubleResult",
  "DoubleCoinsVideoResultText": "Complete/DoubleResult/Text",
  "CurrentStageText": "PlayPanel/Stage", "CurrentLevelText": "PlayPanel/Level", "CoinsText": "PlayPanel/Coins",
  "WaveStatsText": "PlayPanel/Wave", "GameOverResumeWithCoinsAmountText": "GameOver/Resume/CoinBtn/Price",
  "PlayerWitch": "Witch"}],
 "children": [
  {"name": "Witch", "active": false},
  {"name": "PlayPanel", "children": [
    {"name": "Stage", "components": [{"type": "Text"}]}, {"name": "Level", "components": [{"type": "Text"}]},
    {"name": "Coins", "components": [{"type": "Text"}]}, {"name": "Wave", "components": [{"type": "Text", "text": "Wave 1/3"}]}]},
  {"name": "PausePanel", "active": false},
  {"name": "GameOver", "active": false, "children": [
    {"name": "Resume", "active": false, "children": [
      {"name": "CoinBtn", "components": [{"type": "Image"}, {"type": "PriceTag", "Price": "GameOver/Resume/CoinBtn/Price"}],
       "children": [{"name": "Price", "components": [{"type": "Text"}]}]}, {"name": "VideoBtn"}]},
    {"name": "Final", "active": false, "children": [
      {"name": "Coins", "components": [{"type": "Text", "text": "0"}]},
      {"name": "Previous", "components": [{"type": "Text", "text": "0"}]},
      {"name": "Total", "components": [{"type": "Text", "text": "0"}]},
      {"name": "Home", "active": false}, {"name": "Restart", "active": false}, {"name": "Feedback", "active": false}]}]},
  {"name": "Result", "active": false, "children": [
    {"name": "Success", "active": false, "components": [{"type": "Text"}]},
    {"name": "Cant", "active": false, "components": [{"type": "Text"}]}]},
  {"name": "Complete", "active": false, "children": [
    {"name": "LevelTitle", "active": false}, {"name": "StageTitle", "active": false},
    {"name": "Coins", "components": [{"type": "Text", "text": "0"}]},
    {"name": "Previous", "components": [{"type": "Text", "text": "0"}]},
    {"name": "Total", "components": [{"type": "Text", "text": "0"}]},
    {"name": "Next", "active": false}, {"name": "Home", "active": false}, {"name": "Feedback", "active": false},
    {"name": "Holder", "active": false},
    {"name": "DoubleResult", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]},
  {"name": "Loading", "active": false}]})";

// Real seconds from the witch's fall until the game-over offer is up.
constexpr double kOfferUp = PlayUIManager::kOfferAfterSeconds + 0.1;

// Shared ground for the tests: the constructor writes the templates and scenes and sets the stored
// balance, Start() builds the interface in the current world, and the helpers drive that world
// frame by frame. The tests call the interface's methods directly and read back its panels, its
// texts, Prefs and the static fields of GameManager. Those last two outlive a world, so a table
// that runs several cases has to set again whatever an earlier case changed.
class PlayUiTest : public gametest::GameFixture {
 protected:
  PlayUiTest() {
    // These instances are static and would otherwise carry over from the test that ran before, so
    // they are emptied ahead of the first Start().
    PlayUIManager::instance.reset();
    game::AdsManager::instance.reset();
    game::SoundManager::instance.reset();
    assets.Write("templates/PlayFixture.json", kPlayFixture);
    std::string debug = kPlayFixture;
    // The debug variant is the same fixture with one more field, inserted just before the
    // PlayerWitch key. The inserted text ends in a comma so the JSON stays valid; if that key were
    // ever renamed, find would give npos and insert would throw.
    debug.insert(debug.find("\"PlayerWitch\""), "\"isdebug\": true, ");
    assets.Write("templates/PlayFixtureDebug.json", debug);
    // Creating the interface clones the template named after the current stage and level, so a
    // test that starts another level needs its layout in this list. Stage4Level7 must stay out of
    // it, because the missing-layout test counts on its absence.
    for (const char* layout : {"Stage1Level1", "Stage2Level3", "Stage1Level9", "Stage2Level10", "Stage5Level10"})
      assets.Write(std::string("templates/") + layout + ".json", std::string(R"({"name": ")") + layout + R"("})");
    assets.Write("templates/FireWorks.json", R"({"name": "FireWorks"})");
    // The play scene holds the fixture itself, so loading PlayZone brings up a new PlayUIManager,
    // which the restart test then picks up through the static instance.
    assets.Write("scenes/PlayZone.json", R"({"objects": [{"template": "PlayFixture"}]})");
    assets.Write("scenes/MainZone.json", R"({"objects": [{"name": "Menu"}]})");
    // The totals expected below start from this balance, for example 100 + 30 = 130 after a lost
    // level, unless a test stores another one first.
    Prefs::SetInt("TotalCoins", 100);
    Prefs::SetFloat("SfxVolume", 1);
  }

  // Instantiates into the current world, so in a table the case's own World has to be declared
  // before this call. The returned reference belongs to that world's object and must not be used
  // once the world or its scene has gone.
  PlayUIManager& Start(bool debug = false) {
    engine::GameObject* play = engine::Instantiate(debug ? "PlayFixtureDebug" : "PlayFixture");
    return *play->GetComponent<PlayUIManager>();
  }
  // Steps the current world: a table's own world while a case runs.
  static void RealSeconds(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame, where a bare cast would lose
    // one whenever the product falls just under an integer. So 1.5 seconds is 90 frames and 1.0 /
    // 60 is exactly one. The seconds are real ones: they pass at time scale 0 too.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine::World::Current()->Frame(1.0 / 60);
  }
  // An empty reference gives a text that no test expects, so a missing field shows up as a failed
  // comparison instead of a null dereference.
  static std::string Text(const PlayUIManager::TextRef& t) { return t ? t->text() : "(none)"; }
  // Asks for the whole chain of parents and not just the object's own flag. CoinBtn, for instance,
  // is active in the fixture from the start, yet it is not shown until both GameOver and Resume
  // are active.
  static bool Shown(const PlayUIManager::ObjectRef& o) { return o && o->activeInHierarchy(); }
  bool Exists(const char* path) const { return world.FindPath(path) != nullptr; }
  // Escape down for a frame and up again, as the keyboard gives it.
  void PressBack() {
    auto& input = engine::InputSystem::Of(*engine::World::Current());
    // The key goes down in one frame and up in the next, so a press takes two frames. Two calls in
    // a row put their key-downs about 0.033 seconds apart, well inside the second that a double
    // press allows.
    input.QueueKey(true, "escape");
    engine::World::Current()->Frame(1.0 / 60);
    input.QueueKey(false, "escape");
    engine::World::Current()->Frame(1.0 / 60);
  }

  // Where the constructor writes its files; root() is the folder that the missing-layout test
  // expects to find named in the error.
  gametest::GameAssets assets;
};

TEST_F(PlayUiTest, CreationClonesTheLayoutAndWritesTheHeadings) {
  struct Case {
    bool debug;
    int stage, level;
    const char* layout;
  } cases[] = {{false, 2, 3, "Stage2Level3"}, {true, 2, 3, "Stage1Level1"}};
  for (const auto& c : cases) {
    // A world for this case alone, current until the end of the loop body, so a layout cloned for
    // one row cannot be found by the next.
    engine::World w;
    GameManager::CurrentStage = c.stage;
    GameManager::CurrentStageLevel = c.level;
    w.SetTimeScale(0);  // left paused by the scene before
    PlayUIManager& ui = Start(c.debug);
    EXPECT_EQ(PlayUIManager::instance.get(), &ui);
    // No frame has run since Start(), so the cloning, the headings and the reset of the time scale
    // all have to happen during creation.
    EXPECT_NE(w.FindPath(c.layout), nullptr) << c.layout;
    EXPECT_EQ(Text(ui.CurrentStageText), "Stage: 2");  // the chosen level, also in debug mode
    EXPECT_EQ(Text(ui.CurrentLevelText), "Level: 3");
    EXPECT_EQ(Text(ui.CoinsText), "Coins: 00");
    EXPECT_EQ(Text(ui.GameOverResumeWithCoinsAmountText), "250");
    EXPECT_EQ(Time::timeScale(), 1);
  }
}

// A level without its layout is a fault of the game's data: the frame ends
// and the world stops the program with the message (exit status 2).
TEST_F(PlayUiTest, AMissingLayoutStopsTheGameAtTheEndOfTheFrame) {
  GameManager::CurrentStage = 4;
  GameManager::CurrentStageLevel = 7;
  // Start() stands outside the try block on purpose: creation itself has to return normally, and
  // the error must come out of the frame that follows.
  Start();
  try {
    world.Frame(1.0 / 60);
    FAIL() << "a missing layout let the game go on";
  } catch (const engine::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("no template named 'Stage4Level7' under " + assets.root() + "/templates"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(PlayUiTest, CoinsAndTheWaveBanner) {
  PlayUIManager& ui = Start();
  // UpdateCoins adds to the running count, it does not set it: 1 and then 40 give 41, both in the
  // text and in totalCoins(). The first call also replaces the initial "00".
  ui.UpdateCoins(1);
  EXPECT_EQ(Text(ui.CoinsText), "Coins: 1");
  ui.UpdateCoins(40);
  EXPECT_EQ(Text(ui.CoinsText), "Coins: 41");
  EXPECT_EQ(ui.totalCoins(), 41);

  // The fixture starts this text as "Wave 1/3" and active, so both the emptying and the hiding are
  // the work of this call. The check reads activeSelf, which shows that the text's own object was
  // switched off and not a parent.
  ui.WaveTextFun();
  EXPECT_EQ(Text(ui.WaveStatsText), "");
  EXPECT_FALSE(ui.WaveStatsText->gameObject().activeSelf());
}

TEST_F(PlayUiTest, PauseInSlowMotionResumesAtFullSpeed) {
  PlayUIManager& ui = Start();
  // Starting from half speed tells the two possible behaviours apart: a resume that restored the
  // earlier scale would give 0.5 here, whereas from full speed both would give 1.
  world.SetTimeScale(0.5f);
  ui.OnPauseClick();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(Shown(ui.PlayPanel));
  EXPECT_TRUE(Shown(ui.PausePanel));
  ui.OnResumeClick();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(Shown(ui.PlayPanel));
  EXPECT_FALSE(Shown(ui.PausePanel));
}

TEST_F(PlayUiTest, SceneControlsLoadTheirScene) {
  struct Case {
    const char* name;
    void (PlayUIManager::*click)();
    // Whether the complete panel is up when home is clicked decides CameFromPlayZone: leaving from
    // a won level sets it, leaving in mid-play does not.
    bool completeShown;
    const char* scene;
    bool cameFromPlay;
  } cases[] = {
      {"home while playing", &PlayUIManager::OnHomeClick, false, "MainZone", false},
      {"home from the complete panel", &PlayUIManager::OnHomeClick, true, "MainZone", true},
      {"next", &PlayUIManager::OnNextClick, true, "PlayZone", false},
      {"restart", &PlayUIManager::OnRestartClick, false, "PlayZone", false},
  };
  for (const auto& c : cases) {
    engine::World w;
    // The flag is static, and the second row leaves it true; without this reset the rows for next
    // and restart would fail on the old value.
    GameManager::CameFromPlayZone = false;
    PlayUIManager& ui = Start();
    ui.CompletePanel->SetActive(c.completeShown);
    // Pausing first puts the time scale at 0, so the check after the load can tell whether the new
    // scene starts at full speed.
    ui.OnPauseClick();
    (ui.*c.click)();
    // The loading panel must be up straight after the click. The scene changes in the frame below,
    // so everything read through ui comes before it.
    EXPECT_TRUE(Shown(ui.LoadingPanel)) << c.name;
    EXPECT_EQ(GameManager::CameFromPlayZone, c.cameFromPlay) << c.name;
    w.Frame(1.0 / 60);
    EXPECT_EQ(w.activeSceneName(), c.scene) << c.name;
    // A load from the pause does not carry the pause along.
    if (std::string(c.scene) == "PlayZone") {
      EXPECT_EQ(Time::timeScale(), 1) << c.name;
    }
  }
}

// --- the back control ------------------------------------------------------

TEST_F(PlayUiTest, BackPausesAndResumes) {
  PlayUIManager& ui = Start();
  // As with the pause button, half speed is set first to show that the second press resumes at 1
  // and does not go back to 0.5.
  world.SetTimeScale(0.5f);
  PressBack();
  EXPECT_TRUE(Shown(ui.PausePanel));
  EXPECT_EQ(Time::timeScale(), 0);
  PressBack();
  EXPECT_FALSE(Shown(ui.PausePanel));
  EXPECT_TRUE(Shown(ui.PlayPanel));
  EXPECT_EQ(Time::timeScale(), 1);
}

// On the final game-over and the complete panel back goes home, but only as a
// second press within a second and only once the counts are done.
TEST_F(PlayUiTest, BackLeavesAFinishedPanelOnASecondPressWithinASecond) {
  struct Case {
    const char* panel;
    void (*open)(PlayUIManager&);
  } cases[] = {
      {"final game over",
       [](PlayUIManager& ui) {
         // With both resumes marked as used OnGameOver has nothing to offer and goes straight to
         // the final panel, so no offer has to be closed first.
         GameManager::IsResumedWithCoins = GameManager::IsResumedWithVideo = true;
         ui.PlayPanel->SetActive(false);
         ui.StartCoroutine("OnGameOver");
       }},
      {"level complete", [](PlayUIManager& ui) { ui.OnStageLevelComplete(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    engine::World w;
    PlayUIManager& ui = Start();
    c.open(ui);
    RealSeconds(1.5);
    PressBack();
    PressBack();  // still counting: nothing to leave by yet
    EXPECT_NE(w.activeSceneName(), "MainZone");
    // Three counts of a second each follow one another on these panels. The wait lets them finish,
    // and it also puts the two early presses too far back to pair with the next one.
    RealSeconds(3);
    PressBack();
    RealSeconds(1.1);
    PressBack();  // too late to count as the second
    EXPECT_NE(w.activeSceneName(), "MainZone");
    // The press that came too late counts as a new first press. The next key-down follows it by 32
    // frames, about 0.53 seconds, so that pair is the one that leaves for MainZone.
    RealSeconds(0.5);
    PressBack();
    EXPECT_EQ(w.activeSceneName(), "MainZone");
  }
}

// --- game over -------------------------------------------------------------

TEST_F(PlayUiTest, GameOverOffersTheResumesNotYetUsed) {
  struct Case {
    bool coinsUsed, videoUsed;
    // The offer panel and the final panel exclude each other: one unused resume is enough for an
    // offer, which then shows the button of that resume, and with both used the final panel comes
    // at once.
    bool offer, coinButton, videoButton, final;
  } cases[] = {{false, false, true, true, true, false},
               {true, false, true, false, true, false},
               {false, true, true, true, false, false},
               {true, true, false, false, false, true}};
  for (const auto& c : cases) {
    engine::World w;
    GameManager::IsResumedWithCoins = c.coinsUsed;
    GameManager::IsResumedWithVideo = c.videoUsed;
    PlayUIManager& ui = Start();
    ui.StartCoroutine("OnGameOver");
    // The coroutine runs up to its first wait inside StartCoroutine, so the game is already frozen
    // before any frame has passed.
    EXPECT_EQ(Time::timeScale(), 0);
    // The two waits bracket the delay: 0.1 seconds before it the panel must still be hidden, and
    // 0.1 seconds after it the panel must be up.
    RealSeconds(PlayUIManager::kOfferAfterSeconds - 0.1);
    EXPECT_FALSE(Shown(ui.GameOverPanel));  // her fall and a second of real time first
    RealSeconds(0.2);
    SCOPED_TRACE(testing::Message() << "coins used " << c.coinsUsed << ", video used " << c.videoUsed);
    EXPECT_TRUE(Shown(ui.GameOverPanel));
    EXPECT_EQ(Shown(ui.GameOverResumePanel), c.offer);
    EXPECT_EQ(Shown(ui.GameOverResumeCoinBtn), c.coinButton);
    EXPECT_EQ(Shown(ui.GameOverResumeVideoBtn), c.videoButton);
    EXPECT_EQ(Shown(ui.GameOverFinalPanel), c.final);
  }
}

TEST_F(PlayUiTest, ACoinResumeIsOfferedOncePerRunAcrossSceneLoads) {
  Prefs::SetInt("TotalCoins", 600);
  PlayUIManager* ui = &Start();
  ui->StartCoroutine("OnGameOver");
  RealSeconds(kOfferUp);
  ui->GameOverResumeCoinsClick();
  // Long enough for the whole countdown, four lines of a second each, so the restart comes from a
  // game that is running again.
  RealSeconds(4.2);
  ui->OnRestartClick();
  Frames(1);
  // The restart has loaded PlayZone, so the old pointer must not be used any more; the interface
  // of the new scene is fetched through the static instance.
  ui = PlayUIManager::instance.get();
  ASSERT_NE(ui, nullptr);
  ui->StartCoroutine("OnGameOver");
  RealSeconds(kOfferUp);
  // The coin resume stays used because its flag is static and survives the scene load. The balance
  // confirms a single charge: 600 - 250 = 350.
  EXPECT_FALSE(ui->GameOverResumeCoinBtn->activeSelf());
  EXPECT_TRUE(ui->GameOverResumeVideoBtn->activeSelf());
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 350);
}

TEST_F(PlayUiTest, TheCoinResumeCostsItsPrice) {
  struct Case {
    int balance;
    bool resumes;
    int balanceAfter;
  } cases[] = {{250, true, 0}, {249, false, 249}};
  // The two rows sit on either side of the price of 250: exactly enough resumes and leaves 0, one
  // coin less is refused and leaves 249 untouched.
  for (const auto& c : cases) {
    engine::World w;
    // The first row ends with this flag set, which would take the coin button out of the second
    // row's offer.
    GameManager::IsResumedWithCoins = false;
    Prefs::SetInt("TotalCoins", c.balance);
    PlayUIManager& ui = Start();
    ui.StartCoroutine("OnGameOver");
    RealSeconds(kOfferUp);
    SCOPED_TRACE(c.balance);
    // Short of the price the button is dimmed with its price in red, yet still answers a tap.
    auto* tag = ui.GameOverResumeCoinBtn->GetComponent<game::PriceTag>();
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->showsAffordable(), c.resumes);
    EXPECT_EQ(ui.GameOverResumeWithCoinsAmountText->color == tag->ShortColor, !c.resumes);
    ui.GameOverResumeCoinsClick();
    // Read before any frame has run: the charge and the flag must be in place as soon as the click
    // returns, not at the end of the countdown.
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), c.balanceAfter);
    EXPECT_EQ(GameManager::IsResumedWithCoins, c.resumes);
    EXPECT_EQ(Text(ui.GameOverResumeSuccessText), c.resumes ? "Back In Game 3" : "");
    EXPECT_EQ(Text(ui.CantGameOverResumeText), c.resumes ? "" : "Not Enough Coins");
    // A successful resume closes the offer at once, while a refusal keeps it open beneath the
    // message, so the player can still choose the video.
    EXPECT_EQ(Shown(ui.GameOverResumePanel), !c.resumes);
  }
}

TEST_F(PlayUiTest, TheCountdownRunsInRealTimeWhileTheGameIsFrozen) {
  PlayUIManager& ui = Start();
  ui.StartCoroutine("OnGameOver");
  RealSeconds(kOfferUp);
  // Begun by name, this skips the payment and goes straight to what the resumes share: the witch
  // is put back at her starting place, the game-over panel closes and the countdown starts.
  ui.StartCoroutine("GameOverResumeSuccess");
  EXPECT_TRUE(Shown(ui.PlayerWitch));
  EXPECT_EQ(ui.PlayerWitch->transform().position(), (engine::Vec3{-5.4f, 0.3f, 0}));
  EXPECT_FALSE(Shown(ui.GameOverPanel));
  engine::GameObject& line = ui.GameOverResumeSuccessText->gameObject();
  // Each turn of the loop takes 0.2 + 0.8 = 1 second, so every line is read right at the start of
  // its second. One line late by more than a frame or so would fail the comparison.
  for (const char* expected : {"Back In Game 3", "Back In Game 2", "Back In Game 1", "Let's GO"}) {
    EXPECT_TRUE(Shown(ui.GameOverResumeResultPanel));
    EXPECT_EQ(Text(ui.GameOverResumeSuccessText), expected);
    RealSeconds(0.2);
    EXPECT_NE(line.transform().localScale().x, 1) << "the shake runs at time scale 0";
    EXPECT_EQ(Time::timeScale(), 0);
    RealSeconds(0.8);
  }
  // The fourth second is over at this point; one more frame lets the coroutine close the panel and
  // set the game running again.
  Frames(1);
  EXPECT_FALSE(Shown(ui.GameOverResumeResultPanel));
  EXPECT_TRUE(Shown(ui.PlayPanel));
  EXPECT_EQ(Time::timeScale(), 1);
  // This setting is shared by all tweens. Were it left on, tweens started later without a choice
  // of their own would ignore pause and slow motion.
  EXPECT_FALSE(engine::Tweens::DefaultRealTime());
  EXPECT_EQ(line.transform().localScale().x, 1);
}

TEST_F(PlayUiTest, ARefusalLeavesTheOfferOpenAtFullSpeed) {
  PlayUIManager& ui = Start();
  ui.StartCoroutine("OnGameOver");
  RealSeconds(kOfferUp);
  ui.StartCoroutine("CantGameOverResume", engine::Arg::String("Can't Resume. Video Was Skipped"));
  EXPECT_TRUE(Shown(ui.GameOverResumeResultPanel));
  EXPECT_EQ(Text(ui.CantGameOverResumeText), "Can't Resume. Video Was Skipped");
  // The message stands for two seconds of real time: at 1.9 the game is still frozen, and at 2.1
  // the message has gone.
  RealSeconds(1.9);
  EXPECT_EQ(Time::timeScale(), 0);
  RealSeconds(0.2);
  EXPECT_FALSE(Shown(ui.GameOverResumeResultPanel));
  EXPECT_TRUE(Shown(ui.GameOverResumePanel));
  EXPECT_TRUE(ui.GameOverResumeCoinBtn->activeSelf());
  EXPECT_TRUE(ui.GameOverResumeVideoBtn->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PlayUiTest, TheFinalPanelBanksCoinsFromBeforeAndAfterAResume) {
  PlayUIManager& ui = Start();
  ui.UpdateCoins(10);
  ui.StartCoroutine("OnGameOver");
  RealSeconds(kOfferUp);
  GameManager::IsResumedWithVideo = true;  // as the routing does after a watched video
  ui.StartCoroutine("GameOverResumeSuccess");
  RealSeconds(4.1);
  ui.UpdateCoins(20);
  ui.PlayPanel->SetActive(false);
  ui.StartCoroutine("OnGameOver");
  // The video is used by now but the coin resume is not, so this second game over still makes an
  // offer, and declining it is what opens the final panel.
  RealSeconds(kOfferUp);
  ui.CloseGameOverResume();
  EXPECT_TRUE(Shown(ui.GameOverFinalPanel));
  EXPECT_FALSE(Shown(ui.GameOverResumePanel));
  EXPECT_FALSE(Shown(ui.GameOverHome));
  RealSeconds(3.5);  // three counts of a second each, at time scale 0
  // The coins of both stretches are banked together: 10 before the resume and 20 after it make 30,
  // and 100 + 30 = 130.
  EXPECT_EQ(Text(ui.GameOverCoinsText), "30");
  EXPECT_EQ(Text(ui.GameOverPreviousCoinsText), "100");
  EXPECT_EQ(Text(ui.GameOverTotalCoinsText), "130");
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 130);
  EXPECT_TRUE(Shown(ui.GameOverHome) && Shown(ui.GameOverRestart) && Shown(ui.GameOverFeedback));
  EXPECT_FALSE(engine::Tweens::DefaultRealTime());
}

// Both counting panels show the balance as it stands from their first frame:
// a previous and a total of 0, even for a moment, read as a lost balance.
TEST_F(PlayUiTest, TheCountingPanelsShowTheBalanceFromTheirFirstFrame) {
  struct Case {
    const char* panel;
    void (*open)(PlayUIManager&);
    // Pointers to members let one loop read the texts of either panel, although the two panels
    // keep them in different fields.
    PlayUIManager::TextRef PlayUIManager::*previous;
    PlayUIManager::TextRef PlayUIManager::*total;
  } cases[] = {
      {"final game over", [](PlayUIManager& ui) { ui.GameOverFinal(); }, &PlayUIManager::GameOverPreviousCoinsText,
       &PlayUIManager::GameOverTotalCoinsText},
      {"level complete", [](PlayUIManager& ui) { ui.OnStageLevelComplete(); }, &PlayUIManager::PreviousCoinsText,
       &PlayUIManager::TotalCoinsText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    engine::World w;
    Prefs::SetInt("TotalCoins", 4321);
    PlayUIManager& ui = Start();
    ui.UpdateCoins(9);
    c.open(ui);
    // A single frame. By then the store already holds 4321 + 9 = 4330, so both texts must come
    // from the balance as it was before banking; the total climbs to 4330 afterwards.
    RealSeconds(1.0 / 60);
    EXPECT_EQ(Text(ui.*c.previous), "4321");
    EXPECT_EQ(Text(ui.*c.total), "4321");
    RealSeconds(3.5);
    EXPECT_EQ(Text(ui.*c.previous), "4321");
    EXPECT_EQ(Text(ui.*c.total), "4330");
  }
}

// Once the level is won nothing can hurt the witch: a shot still in the sky
// neither ends the run nor takes her off the victory screen.
TEST_F(PlayUiTest, NoGameOverOnceTheLevelIsWon) {
  PlayUIManager& ui = Start();
  ui.PlayerWitch->SetActive(true);
  ui.OnStageLevelComplete();
  EXPECT_FALSE(game::WitchDeath::Kill(*ui.PlayerWitch));
  EXPECT_TRUE(ui.PlayerWitch->activeSelf());
  // A game over started by name after the win must not take hold either: the time scale stays 1,
  // where during play the same call sets it to 0 at once.
  ui.StartCoroutine("OnGameOver");
  RealSeconds(2);
  EXPECT_FALSE(Shown(ui.GameOverPanel));
  EXPECT_TRUE(ui.PlayerWitch->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
}

// What a level's end earns is stored the moment it comes, before any frame
// (an ad card may hold the game, and the player may close it there); the
// counting that follows only shows it. The same for the doubling, once, and
// for the coins a lost level banks.
TEST_F(PlayUiTest, TheEndOfALevelIsStoredTheMomentItComes) {
  GameManager::CurrentStage = 1;
  GameManager::CurrentStageLevel = 9;
  PlayUIManager& won = Start();
  won.UpdateCoins(40);
  won.OnStageLevelComplete();
  // 100 + 40 = 140, read with no frame in between. The level keys and the step from level 9 to
  // level 10 have to be there just as early.
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 140);
  EXPECT_EQ(Prefs::GetString("Stage1Level9IsCompleted"), "Yes");
  EXPECT_EQ(Prefs::GetString("Stage1Level10IsUnlocked"), "Yes");
  EXPECT_EQ(GameManager::CurrentStageLevel, 10);
  RealSeconds(3.5);
  EXPECT_EQ(Text(won.PreviousCoinsText), "100");
  EXPECT_EQ(Text(won.TotalCoinsText), "140");
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 140);
  EXPECT_EQ(GameManager::CurrentStageLevel, 10) << "the counting advances nothing more";
  EXPECT_TRUE(Shown(won.LevelCompleteTitleObj));
  EXPECT_TRUE(Shown(won.NextButton));

  // Doubling adds the level's 40 coins once more, 140 + 40 = 180, again without waiting for a
  // frame. The repeated call must leave that at 180 and not make it 220.
  won.RewardingDoubleCoins();
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 180);
  won.RewardingDoubleCoins();  // a second reward for the same level
  RealSeconds(2.5);
  EXPECT_EQ(Text(won.TotalCoinsText), "180");
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 180);

  engine::World w;
  // The win above moved the current level on to 10, for which no Stage1Level10 layout is written,
  // so it is put back before the next interface is created.
  GameManager::CurrentStageLevel = 9;
  PlayUIManager& lost = Start();
  lost.UpdateCoins(30);
  lost.GameOverPanel->SetActive(true);
  lost.GameOverFinal();
  // The balance carries over from the won level, since Prefs is not tied to a world: 180 + 30 =
  // 210.
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 210);
  lost.CloseGameOverResume();  // the final panel asked for again banks nothing more
  for (int i = 0; i < 60 * 4; ++i) w.Frame(1.0 / 60);
  EXPECT_EQ(Text(lost.GameOverPreviousCoinsText), "180");
  EXPECT_EQ(Text(lost.GameOverTotalCoinsText), "210");
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 210);
}

// --- level complete --------------------------------------------------------

TEST_F(PlayUiTest, CompletionCountsTheCoinsAndDoublesThem) {
  struct Case {
    int coins, balance;
    const char *level, *previous, *total, *doubledLevel, *doubledTotal;
    int stored, storedDoubled;
  } cases[] = {{40, 100, "40", "100", "140", "80", "180", 140, 180}, {0, 100, "0", "100", "100", "0", "100", 100, 100}};
  for (const auto& c : cases) {
    engine::World w;
    auto frames = [&](double seconds) {
      for (int i = 0; i < seconds * 60; ++i) w.Frame(1.0 / 60);
    };
    Prefs::SetInt("TotalCoins", c.balance);
    // The win in the first row advances the level to 2, which has no layout here, so each row
    // starts again from level 1.
    GameManager::CurrentStageLevel = 1;
    PlayUIManager& ui = Start();
    ui.UpdateCoins(c.coins);
    w.SetTimeScale(0.5f);  // won in slow motion
    ui.OnStageLevelComplete();
    SCOPED_TRACE(c.coins);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(ui.PlayPanel));
    EXPECT_TRUE(Shown(ui.CompletePanel));
    EXPECT_NE(w.FindPath("FireWorks"), nullptr);
    // The next button waits for the counts, so that the player cannot leave while the numbers are
    // still running.
    EXPECT_FALSE(Shown(ui.NextButton));
    frames(3.5);
    EXPECT_EQ(Text(ui.LevelCompleteCoinsText), c.level);
    EXPECT_EQ(Text(ui.PreviousCoinsText), c.previous);
    EXPECT_EQ(Text(ui.TotalCoinsText), c.total);
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), c.stored);
    EXPECT_TRUE(Shown(ui.DoubleTheCoinsHolder));
    EXPECT_FALSE(engine::Tweens::DefaultRealTime());

    ui.RewardingDoubleCoins();
    EXPECT_FALSE(Shown(ui.DoubleTheCoinsHolder));
    frames(2.5);
    EXPECT_EQ(Text(ui.LevelCompleteCoinsText), c.doubledLevel);
    // Doubling raises the level's coins and the total, but the previous balance keeps its value:
    // 80 + 100 = 180.
    EXPECT_EQ(Text(ui.PreviousCoinsText), c.previous);
    EXPECT_EQ(Text(ui.TotalCoinsText), c.doubledTotal);
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), c.storedDoubled);
  }
}

// Every step of the three counts is a method of its own name, and taken up
// there the count goes on to its end.
TEST_F(PlayUiTest, ACountTakenUpAtANamedStepCountsOnToItsEnd) {
  using Texts = PlayUIManager::TextRef PlayUIManager::*;
  struct Case {
    // The steps are found by this name at run time, so renaming one of these methods without
    // changing its string makes the lookup fail here and not at compile time.
    const char* step;
    Texts levelText, previousText, totalText;
    // Texts belonging to steps before the one called keep the "0" of the fixture. Begun at
    // CountPreviousCoins the panel ends at 0, 100 and 140; begun at CountTotal it ends at 0, 0 and
    // 140.
    const char *level, *previous, *total;
    PlayUIManager::ObjectRef PlayUIManager::*shownAtEnd;  // nullptr: the doubling shows nothing new
  } cases[] = {
      {"CountPreviousCoins", &PlayUIManager::LevelCompleteCoinsText, &PlayUIManager::PreviousCoinsText,
       &PlayUIManager::TotalCoinsText, "0", "100", "140", &PlayUIManager::LevelCompleteHome},
      {"CountTotal", &PlayUIManager::LevelCompleteCoinsText, &PlayUIManager::PreviousCoinsText,
       &PlayUIManager::TotalCoinsText, "0", "0", "140", &PlayUIManager::LevelCompleteHome},
      {"DoubleCoinsCountTotalCoinsNow", &PlayUIManager::LevelCompleteCoinsText, &PlayUIManager::PreviousCoinsText,
       &PlayUIManager::TotalCoinsText, "0", "0", "140", nullptr},
      {"GameOverCountPreviousCoins", &PlayUIManager::GameOverCoinsText, &PlayUIManager::GameOverPreviousCoinsText,
       &PlayUIManager::GameOverTotalCoinsText, "0", "100", "140", &PlayUIManager::GameOverHome},
      {"GameOverCountTotal", &PlayUIManager::GameOverCoinsText, &PlayUIManager::GameOverPreviousCoinsText,
       &PlayUIManager::GameOverTotalCoinsText, "0", "0", "140", &PlayUIManager::GameOverHome},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    engine::World w;
    Prefs::SetInt("TotalCoins", 100);
    GameManager::CurrentStageLevel = 1;
    PlayUIManager& ui = Start();
    ui.UpdateCoins(40);
    // The buttons checked at the end lie beneath these panels, and Shown() needs all their parents
    // active. GameOverHome needs two, since the final panel is itself a child of the game-over
    // panel.
    for (const auto& panel : {ui.CompletePanel, ui.GameOverPanel, ui.GameOverFinalPanel}) panel->SetActive(true);
    w.SetTimeScale(0);  // the counts run in real time, as the step before left them
    engine::Tweens::SetDefaultRealTime(true);
    ui.type().findMethod(c.step)->call(ui, engine::Arg{});
    // 150 frames are 2.5 seconds, enough for the longest of these rows, which runs two counts of a
    // second each.
    for (int i = 0; i < 150; ++i) w.Frame(1.0 / 60);
    EXPECT_EQ(Text(ui.*c.levelText), c.level);
    EXPECT_EQ(Text(ui.*c.previousText), c.previous);
    EXPECT_EQ(Text(ui.*c.totalText), c.total);
    // 100 + 40, although neither OnStageLevelComplete nor GameOverFinal was called: a count taken
    // up in the middle still has to end with the coins stored.
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 140);
    if (c.shownAtEnd) {
      EXPECT_TRUE(Shown(ui.*c.shownAtEnd));
    }
    EXPECT_FALSE(engine::Tweens::DefaultRealTime());
  }
}

// A panel set up without one of its texts still banks the coins, also while
// the game is frozen for the game over.
TEST_F(PlayUiTest, ACountWithoutItsTextGoesOnToTheNext) {
  PlayUIManager& ui = Start();
  ui.UpdateCoins(30);
  // Empties the field in the interface and leaves the text object in the scene, which gives the
  // same state as a panel where nobody filled the field in.
  ui.GameOverPreviousCoinsText = {};
  ui.GameOverPanel->SetActive(true);
  world.SetTimeScale(0);
  ui.GameOverFinal();
  // Enough for two counts of a second but not for three, so the missing count must be passed over
  // without using up its own second.
  RealSeconds(2.5);
  EXPECT_EQ(Text(ui.GameOverCoinsText), "30");
  EXPECT_EQ(Text(ui.GameOverTotalCoinsText), "130");
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 130);
  EXPECT_TRUE(Shown(ui.GameOverHome));
}

TEST_F(PlayUiTest, CompletionUnlocksWhatComesNext) {
  struct Case {
    int stage, level;
    std::vector<std::string> yesKeys;
    // A key that must stay absent. Prefs is not emptied between rows, so this cannot be a key that
    // an earlier row writes.
    const char* notWritten;
    // A level below 10 moves on to the next level of its stage. Level 10 moves on to the next
    // stage but leaves the level number at 10, and after stage 5 neither value changes.
    int stageAfter, levelAfter;
    bool next, levelTitle, stageTitle;
  } cases[] = {
      {1, 9, {"Stage1Level9IsCompleted", "Stage1Level10IsUnlocked"}, "Stage1IsCompleted", 1, 10, true, true, false},
      {2,
       10,
       {"Stage2Level10IsCompleted", "Stage2IsCompleted", "Stage3IsUnlocked"},
       "Stage3Level1IsUnlocked",
       3,
       10,
       false,
       false,
       true},
      {5, 10, {"Stage5Level10IsCompleted", "Stage5IsCompleted"}, "Stage6IsUnlocked", 5, 10, false, false, true},
  };
  for (const auto& c : cases) {
    engine::World w;
    GameManager::CurrentStage = c.stage;
    GameManager::CurrentStageLevel = c.level;
    PlayUIManager& ui = Start();
    ui.OnStageLevelComplete();
    // Four seconds, which outlasts the three counts; the buttons and titles checked below depend
    // on the counts being done.
    for (int i = 0; i < 60 * 4; ++i) w.Frame(1.0 / 60);
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " level " << c.level);
    for (const auto& key : c.yesKeys) EXPECT_EQ(Prefs::GetString(key), "Yes") << key;
    EXPECT_FALSE(Prefs::HasKey(c.notWritten)) << c.notWritten;
    EXPECT_EQ(GameManager::CurrentStage, c.stageAfter);
    EXPECT_EQ(GameManager::CurrentStageLevel, c.levelAfter);
    EXPECT_EQ(PlayUIManager::StageInPlay(), c.stage) << "the sky still wears the stage just won";
    // The next button belongs to a level won within a stage. After the last level of a stage it
    // stays hidden, and the player is left with home and feedback.
    EXPECT_EQ(Shown(ui.NextButton), c.next);
    EXPECT_TRUE(Shown(ui.LevelCompleteHome) && Shown(ui.LevelCompleteFeedback));
    EXPECT_EQ(Shown(ui.LevelCompleteTitleObj), c.levelTitle);
    EXPECT_EQ(Shown(ui.StageCompleteTitleObj), c.stageTitle);
  }
}

TEST_F(PlayUiTest, CoinsArrivingAfterTheWinStillCount) {
  PlayUIManager& ui = Start();
  ui.UpdateCoins(5);
  ui.OnStageLevelComplete();
  ui.UpdateCoins(3);  // a coin pick-up still on its way
  RealSeconds(3.5);
  // 5 coins were banked at the win and 3 came after it, so the total must be 100 + 8 = 108. A
  // count that kept the amount it had at the win would stop at 105.
  EXPECT_EQ(Text(ui.TotalCoinsText), "108");
  EXPECT_EQ(Text(ui.CoinsText), "Coins: 8");
}

// What the enemies fired before the win no longer touches anything and fades
// out; a pooled shot goes back to its pool as it was, ready to fly again.
TEST_F(PlayUiTest, ShotsLeftInTheSkyFadeOutOnceTheLevelIsWon) {
  PlayUIManager& ui = Start();
  // The return type is written out because a lambda without it would deduce a GameObject by value,
  // and the components added later would not go to the object in the world.
  auto shot = [this](const char* name) -> engine::GameObject& {
    engine::GameObject& go = world.CreateObject(name);
    go.AddComponent<engine::CircleCollider2D>();
    go.AddComponent<engine::SpriteRenderer>();
    return go;
  };
  engine::GameObject& pooled = shot("PooledShot");
  pooled.AddComponent<game::FireEnemy>()->ReturnsToPool = true;
  // With no speed the shot stays where it is, so what happens to it during the test comes from the
  // fade and not from its flight.
  pooled.GetComponent<game::FireEnemy>()->speed = 0;
  // Held as a Ref because this shot has no pool and is destroyed at the end of its fade. The Ref
  // then tests false, where a plain reference would be left dangling.
  engine::Ref<engine::GameObject> bossShot = &shot("BossShot");
  bossShot->AddComponent<game::BigEnemyFireWaveOne>()->MovingSpeed = 0;
  ui.OnStageLevelComplete();
  // Partway through the fade: the colliders are already off while the shot is still visible, so it
  // stops being able to hit before it disappears.
  RealSeconds(0.15);
  EXPECT_FALSE(pooled.GetComponent<engine::Collider2D>()->enabled());
  EXPECT_FALSE(bossShot->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_LT(pooled.GetComponent<engine::SpriteRenderer>()->color.a, 1);
  RealSeconds(0.5);
  // Going back to the pool has to undo the fade: the object is inactive, but its collider is on
  // and its alpha is 1 again. Otherwise the next use would fly an invisible shot that hits
  // nothing.
  EXPECT_FALSE(pooled.activeSelf());
  EXPECT_TRUE(pooled.GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(pooled.GetComponent<engine::SpriteRenderer>()->color.a, 1);
  EXPECT_FALSE(bossShot);
}

TEST_F(PlayUiTest, ARefusedDoublingShowsWhyAndKeepsTheOffer) {
  PlayUIManager& ui = Start();
  ui.OnStageLevelComplete();
  // The doubling offer appears once the three counts are over, so the refusal has to come after
  // them for its survival to mean anything.
  RealSeconds(3.5);
  world.SetTimeScale(0);  // the message waits in real time
  ui.StartCoroutine("DoubleCoinsNotRewarded", engine::Arg::String("Can't Double Coins. Video Was Skipped"));
  EXPECT_TRUE(Shown(ui.DoubleCoinsVideoResultPanel));
  EXPECT_EQ(Text(ui.DoubleCoinsVideoResultText), "Can't Double Coins. Video Was Skipped");
  // The message closes after two seconds by itself. The holder is hidden by a reward and not by a
  // refusal, so the player can try again, and the stored balance stays at 100.
  RealSeconds(2.1);
  EXPECT_FALSE(Shown(ui.DoubleCoinsVideoResultPanel));
  EXPECT_TRUE(Shown(ui.DoubleTheCoinsHolder));
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 100);
}

}  // namespace
