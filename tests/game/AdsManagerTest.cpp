// Which network is asked for each kind of ad, the banner, and where a
// rewarded video's outcome goes.
#include <gtest/gtest.h>

#include "engine/ads/AdSimulation.h"
#include "engine/ads/Ads.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/menu/MainUIManager.h"
#include "game/play/ui/PlayUIManager.h"
#include "tests/game/GameAssets.h"
#include "tests/game/GameFixture.h"

using engine::AdSimulation;
using engine::ShowResult;
using game::AdsManager;
using game::BannerAt;
using game::BannerSize;
using game::GameManager;
using Showing = engine::AdSimulation::Showing;

namespace {

// The menu with only its status message, read back as "Earn:" + the message.
struct MenuReceiver {
  // The object stays inactive while the component is added and its text assigned, so the menu
  // wakes with the field already set. On an active object the component would run at once, as the
  // second-copy test below shows.
  explicit MenuReceiver(engine::World& world) {
    auto& root = world.CreateObject("Menu");
    root.SetActive(false);
    auto* menu = root.AddComponent<game::MainUIManager>();
    menu->CoinsCollectedStatusText = status = world.CreateObject("Status", &root).AddComponent<engine::Text>();
    root.SetActive(true);
  }
  // Empty means no message has come: Calls() reports it once it holds text, and Forget() blanks it
  // again.
  engine::Ref<engine::Text> status;
};

// The play interface with only what a video's outcome touches; what it shows
// afterwards is read back as the receiver's call.
struct PlayReceiver {
  // Wired up while inactive, for the same reason as the menu. The remaining fields of
  // PlayUIManager stay unset, so an outcome that needs more than these four will need them added
  // here.
  explicit PlayReceiver(engine::World& world, const MenuReceiver* menu = nullptr) : menu(menu) {
    auto& root = world.CreateObject("Play");
    root.SetActive(false);
    auto* ui = root.AddComponent<game::PlayUIManager>();
    auto text = [&](const char* name) { return world.CreateObject(name, &root).AddComponent<engine::Text>(); };
    ui->GameOverResumeSuccessText = success = text("Success");
    ui->CantGameOverResumeText = refusal = text("Refusal");
    ui->DoubleCoinsVideoResultText = notDoubled = text("NotDoubled");
    ui->DoubleTheCoinsHolder = holder = &world.CreateObject("Holder", &root);
    root.SetActive(true);
  }
  // Works out the calls from the marks they leave: a text that is no longer empty, or a holder
  // that has been hidden. A skipped resume video, for instance, reads back as
  // "CantGameOverResume:Can't Resume. Video Was Skipped". The order of the list is the order of
  // these checks, not the order in which things happened, and a call made twice appears once.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    if (menu && !menu->status->text().empty()) calls.push_back("Earn:" + menu->status->text());
    if (!success->text().empty()) calls.push_back("GameOverResumeSuccess");
    if (!refusal->text().empty()) calls.push_back("CantGameOverResume:" + refusal->text());
    // The mark is inverted here: the holder starts active, and its being switched off is what
    // tells of the reward.
    if (!holder->activeSelf()) calls.push_back("RewardingDoubleCoins");
    if (!notDoubled->text().empty()) calls.push_back("DoubleCoinsNotRewarded:" + notDoubled->text());
    return calls;
  }
  // Puts the marks back to their starting state, so the next Calls() reports just what came after.
  void Forget() {
    if (menu) menu->status->SetText("");
    for (auto* t : {success.get(), refusal.get(), notDoubled.get()}) t->SetText("");
    holder->SetActive(true);
  }
  engine::Ref<engine::Text> success, refusal, notDoubled;
  engine::Ref<engine::GameObject> holder;
  // Borrowed and may be null, in which case Calls() leaves out the "Earn:" entry. The menu
  // receiver must outlive this one.
  const MenuReceiver* menu;
};

// Gives a test a world with simulated networks installed and no manager yet. Tests call Create()
// for the manager, then usually Settle() so that network A has its ads loaded before anything is
// asked for.
class AdsManagerTest : public gametest::GameFixture {
 protected:
  AdsManagerTest() {
    engine::AdSimulationSettings upAtOnce;  // which card comes up, not when
    upAtOnce.presentSeconds = 0;
    upAtOnce.interstitialCap = false;  // which network is asked, not how often (paced below)
    sim = &world.AddSubsystem<AdSimulation>(upAtOnce);
    engine::Ads::Install(sim->sharedNetworkA(), sim->sharedNetworkB());
    // The instances are static and so outlast a test. One left set could make the manager from
    // Create() count as a second copy, which destroys itself.
    AdsManager::instance.reset();
    game::PlayUIManager::instance.reset();
    // The play interface clones its level's layout as it starts.
    assets.Write("templates/Stage1Level1.json", R"({"name": "Stage1Level1"})");
  }
  // The installed networks belong to this test's simulation, so they are taken out of the global
  // Ads before the base fixture is torn down.
  ~AdsManagerTest() override { engine::Ads::Uninstall(); }

  // Sets the fields while the object is inactive, because the manager reads banner size and
  // position as it wakes. Activating it is what creates the banner and logs its line, so fields
  // changed on the returned pointer come too late for that.
  AdsManager* Create(BannerSize size = BannerSize::Smart, BannerAt at = BannerAt::Bottom) {
    auto& go = world.CreateObject("AdsManager");
    go.SetActive(false);
    auto* ads = go.AddComponent<AdsManager>();
    ads->Banner_Size = size;
    ads->Banner_Position = at;
    ads->NetworkBGameId = "b-game";
    go.SetActive(true);
    return ads;
  }
  // Lets the simulated loads finish (half a second of real time).
  void Settle() { Frames(40); }
  // Renames the active scene without loading anything, so receivers and manager survive. The
  // manager chooses between menu and play outcomes by this name.
  void SetScene(const char* name) { world.activeScene().name = name; }

  gametest::GameAssets assets;
  // Owned by the world; set in the constructor.
  AdSimulation* sim = nullptr;
};

// Size and position both have to be something other than None for a banner to exist. The last two
// rows each switch off one of them.
TEST_F(AdsManagerTest, BannerTable) {
  struct Case {
    BannerSize size;
    BannerAt at;
    const char* line;  // nullptr: no banner and no line
  } cases[] = {
      {BannerSize::Smart, BannerAt::Top, "smart top"},   {BannerSize::Smart, BannerAt::Bottom, "smart Bottom"},
      {BannerSize::Simple, BannerAt::Top, "Simple top"}, {BannerSize::Simple, BannerAt::Bottom, "Simple Bottom"},
      {BannerSize::None, BannerAt::Bottom, nullptr},     {BannerSize::Smart, BannerAt::None, nullptr},
  };
  for (auto c : cases) {
    // A fresh world for each row, so a banner made by the previous row cannot be mistaken for this
    // one's.
    engine::World w;
    AdSimulation& s = w.AddSubsystem<AdSimulation>();
    // Replaces the fixture's networks, so the manager below talks to the simulation that this row
    // inspects.
    engine::Ads::Install(s.sharedNetworkA(), s.sharedNetworkB());
    AdsManager::instance.reset();
    // Empties the log, so the lines taken after activation come from the manager waking up.
    engine::Log::TakeRecent();
    auto& go = w.CreateObject("AdsManager");
    go.SetActive(false);
    auto* ads = go.AddComponent<AdsManager>();
    ads->Banner_Size = c.size;
    ads->Banner_Position = c.at;
    go.SetActive(true);
    auto lines = engine::Log::TakeRecent();
    bool logged = c.line && std::find(lines.begin(), lines.end(), c.line) != lines.end();
    EXPECT_EQ(logged, c.line != nullptr) << (c.line ? c.line : "none");
    EXPECT_EQ(s.networkA().HasBanner(), c.line != nullptr);
    EXPECT_FALSE(s.bannerVisible());  // hidden until asked for
    // Called for every row, whatever its size and position: it reveals the banner made at wake-up,
    // and with none made it must show nothing.
    ads->ShowSmartBannerAtBottom();
    EXPECT_EQ(s.bannerVisible(), c.line != nullptr);
    ads->HideBanner();
    EXPECT_FALSE(s.bannerVisible());
  }
  // The last row's world is gone, and its simulation with it. The fixture's own networks go back
  // in for the rest of the test.
  engine::Ads::Install(sim->sharedNetworkA(), sim->sharedNetworkB());
}

// Walks down the fallback: A if it is loaded, otherwise B if it has fill, otherwise nothing. The
// row {false, true} therefore expects InterstitialB.
TEST_F(AdsManagerTest, GameOverInterstitialAsksNetworkAFirst) {
  struct Case {
    bool aLoaded, bFill;
    Showing expected;
  } cases[] = {
      {true, true, Showing::InterstitialA}, {false, true, Showing::InterstitialB}, {false, false, Showing::Nothing}};
  AdsManager* ads = Create();
  Settle();
  for (auto c : cases) {
    // Takes down the previous row's card, so showing() can report nothing but this row's.
    sim->Close();
    sim->ForceInterstitial(c.aLoaded);
    sim->SetNetworkBFill(c.bFill);
    ads->ShowInterstitial();
    EXPECT_EQ(sim->showing(), c.expected) << c.aLoaded << c.bFill;
    if (!c.aLoaded) {
      // A new network A interstitial is on its way.
      sim->Close();
      sim->ForceInterstitial(true);
      EXPECT_TRUE(sim->networkA().IsInterstitialLoaded());
    }
  }
}

// The mirror of the game-over order: with both networks ready, B wins here where A wins there.
// Note that the columns are swapped too, with B's fill first.
TEST_F(AdsManagerTest, LevelCompleteInterstitialAsksNetworkBFirstAndLoadsNothing) {
  struct Case {
    bool bFill, aLoaded;
    Showing expected;
  } cases[] = {
      {true, true, Showing::InterstitialB}, {false, true, Showing::InterstitialA}, {false, false, Showing::Nothing}};
  AdsManager* ads = Create();
  Settle();
  for (auto c : cases) {
    sim->Close();
    sim->ForceInterstitial(c.aLoaded);
    sim->SetNetworkBFill(c.bFill);
    ads->ShowNetworkBAd();
    EXPECT_EQ(sim->showing(), c.expected);
  }
  // Nothing was shown in the last case, and nothing was asked to load either.
  sim->ForceInterstitial(false);
  sim->SetNetworkBFill(false);
  ads->ShowNetworkBAd();
  // Long enough for a load to finish, so if the call had requested one, network A would be loaded
  // by now.
  Settle();
  EXPECT_FALSE(sim->networkA().IsInterstitialLoaded());
}

// The game's calls stay as they are; the networks decline until the player
// has won three levels, which the game tells them from the stored progress.
TEST_F(AdsManagerTest, InterstitialsWaitForTheThirdLevelWon) {
  // The fixture turns the cap off; this test is about the cap, so it goes back on.
  sim->SetInterstitialCap(true);
  AdsManager* ads = Create();
  Settle();
  // Three levels have a stored entry but just two say "Yes", so the count is two and both calls
  // below are declined. Turning the "No" into "Yes" makes it three, and the same call goes
  // through.
  engine::Prefs::SetString("Stage1Level1IsCompleted", "Yes");
  engine::Prefs::SetString("Stage2Level4IsCompleted", "Yes");
  engine::Prefs::SetString("Stage1Level2IsCompleted", "No");
  sim->ForceInterstitial(true);
  ads->ShowInterstitial();
  ads->ShowNetworkBAd();
  EXPECT_EQ(sim->showing(), Showing::Nothing) << "two levels won";
  engine::Prefs::SetString("Stage1Level2IsCompleted", "Yes");
  ads->ShowNetworkBAd();
  EXPECT_EQ(sim->showing(), Showing::InterstitialB);
}

// The game-over card covers nothing of her fall: it is asked for once the fall is seen.
TEST_F(AdsManagerTest, TheDeathCardComesOnceHerFallIsSeen) {
  // The manager merely has to exist: the game-over coroutine reaches it without help from the
  // test.
  Create();
  Settle();
  sim->ForceInterstitial(true);
  PlayReceiver play(world);
  game::PlayUIManager::instance->StartCoroutine("OnGameOver");
  // Seconds to frames at 60 a second. The checks fall three frames before this point and two after
  // it (fall - 3 + 5), which leaves room for rounding.
  const int fall = static_cast<int>(game::PlayUIManager::kFallSeenSeconds * 60);
  Frames(fall - 3);
  EXPECT_EQ(sim->showing(), Showing::Nothing);
  Frames(5);
  EXPECT_EQ(sim->showing(), Showing::InterstitialA);
}

TEST_F(AdsManagerTest, RewardedVideoAsksNetworkAFirstThenNetworkB) {
  AdsManager* ads = Create();
  Settle();
  sim->ForceVideo(true);
  ads->ShowRewardedVideoAd();
  EXPECT_EQ(sim->showing(), Showing::VideoA);
  // Ends the first video, so that the second request is not answered while A's is still up.
  sim->Skip();
  sim->ForceVideo(false);
  ads->ShowRewardedVideoAd();
  EXPECT_EQ(sim->showing(), Showing::VideoB);
}

// One row of the outcome table: outcome, scene, purpose -> calls and flags.
struct RouteCase {
  const char* name;
  const char* scene;
  // Copied into PlaySceneWatchingRewardedAdFor before the outcome arrives. In the menu scene it
  // makes no difference: MenuWatchedA carries "ResumeGame" and still earns coins.
  const char* purpose;
  bool viaNetworkA;  // a network A reward; otherwise a network B result
  // Ignored when viaNetworkA is set, since A reports a reward and not a result.
  ShowResult result;
  std::vector<std::string> calls;
  // Expected flags. mainShown is checked in the menu scene, resumedWithVideo in the play scene
  // when the purpose is "ResumeGame"; in other rows the values are not compared as outcomes.
  bool resumedWithVideo, mainShown;
  // The menu leaves the purpose as it was; the play scene clears it, whether the video was
  // watched, skipped or failed.
  std::string purposeAfter;
};

class RoutingTest : public AdsManagerTest, public ::testing::WithParamInterface<RouteCase> {};

// Both receivers live in the same world, so an outcome sent to the wrong one shows up as a wrong
// or extra entry in Calls().
TEST_P(RoutingTest, RoutesTheOutcome) {
  const RouteCase& c = GetParam();
  MenuReceiver menu(world);
  AdsManager* ads = Create();
  PlayReceiver play(world, &menu);
  SetScene(c.scene);
  GameManager::PlaySceneWatchingRewardedAdFor = c.purpose;
  // Both flags start as the opposite of what the row expects, so a match proves that the handler
  // wrote them.
  GameManager::IsResumedWithVideo = !c.resumedWithVideo;
  GameManager::IsMainRewardedAdShown = !c.mainShown;
  // The amount passed is 1, yet the menu rows expect "50 Coins Rewarded": the message does not
  // follow the network's figure.
  if (c.viaNetworkA) ads->HandleRewardBasedVideoRewarded(1, "coins");
  else ads->HandleShowResult(c.result);
  EXPECT_EQ(play.Calls(), c.calls);
  if (std::string(c.scene) == "MainZone") {
    EXPECT_EQ(GameManager::IsMainRewardedAdShown, c.mainShown);
    EXPECT_EQ(GameManager::IsResumedWithVideo, !c.resumedWithVideo);  // untouched
  } else if (std::string(c.purpose) == "ResumeGame") {
    EXPECT_EQ(GameManager::IsResumedWithVideo, c.resumedWithVideo);
  }
  EXPECT_EQ(GameManager::PlaySceneWatchingRewardedAdFor, c.purposeAfter);
}

// The two purposes used by the table. In the play scene an empty purpose is routed like
// "DoubleCoins", as PlayEmptyPurposeWatched shows.
const char* kResume = "ResumeGame";
const char* kDouble = "DoubleCoins";

// Failed and skipped videos share one message in the menu but have separate ones in the play
// scene, hence the extra rows there. The last argument names each test after its row, so row names
// must be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutingTest,
    ::testing::Values(
        RouteCase{"MenuWatchedA",
                  "MainZone",
                  kResume,
                  true,
                  ShowResult::Finished,
                  {"Earn:50 Coins Rewarded"},
                  false,
                  true,
                  kResume},
        RouteCase{
            "MenuWatchedB", "MainZone", "", false, ShowResult::Finished, {"Earn:50 Coins Rewarded"}, false, true, ""},
        RouteCase{"MenuFailed",
                  "MainZone",
                  "",
                  false,
                  ShowResult::Failed,
                  {"Earn:Video Not Available. Coins Not Rewarded"},
                  false,
                  false,
                  ""},
        RouteCase{"MenuSkipped",
                  "MainZone",
                  kDouble,
                  false,
                  ShowResult::Skipped,
                  {"Earn:Video Not Available. Coins Not Rewarded"},
                  false,
                  false,
                  kDouble},
        RouteCase{"PlayResumeWatched",
                  "PlayZone",
                  kResume,
                  false,
                  ShowResult::Finished,
                  {"GameOverResumeSuccess"},
                  true,
                  false,
                  ""},
        RouteCase{"PlayResumeWatchedA",
                  "PlayZone",
                  kResume,
                  true,
                  ShowResult::Finished,
                  {"GameOverResumeSuccess"},
                  true,
                  false,
                  ""},
        RouteCase{"PlayDoubleWatchedA",
                  "PlayZone",
                  kDouble,
                  true,
                  ShowResult::Finished,
                  {"RewardingDoubleCoins"},
                  false,
                  false,
                  ""},
        RouteCase{"PlayEmptyPurposeWatched",
                  "PlayZone",
                  "",
                  false,
                  ShowResult::Finished,
                  {"RewardingDoubleCoins"},
                  false,
                  false,
                  ""},
        RouteCase{"PlayResumeFailed",
                  "PlayZone",
                  kResume,
                  false,
                  ShowResult::Failed,
                  {"CantGameOverResume:Can't Resume. Video Failed To Shown"},
                  false,
                  false,
                  ""},
        RouteCase{"PlayResumeSkipped",
                  "PlayZone",
                  kResume,
                  false,
                  ShowResult::Skipped,
                  {"CantGameOverResume:Can't Resume. Video Was Skipped"},
                  false,
                  false,
                  ""},
        RouteCase{"PlayDoubleFailed",
                  "PlayZone",
                  kDouble,
                  false,
                  ShowResult::Failed,
                  {"DoubleCoinsNotRewarded:Can't Double Coins. Video Failed To Shown"},
                  false,
                  false,
                  ""},
        RouteCase{"PlayDoubleSkipped",
                  "PlayZone",
                  kDouble,
                  false,
                  ShowResult::Skipped,
                  {"DoubleCoinsNotRewarded:Can't Double Coins. Video Was Skipped"},
                  false,
                  false,
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, NetworkBResultsLogAndReinitialiseUnknownOnesAreIgnored) {
  AdsManager* ads = Create();
  PlayReceiver play(world);
  SetScene("PlayZone");
  struct Case {
    ShowResult result;
    const char* line;
  } cases[] = {{ShowResult::Finished, "The ad was successfully shown."},
               {ShowResult::Skipped, "The ad was skipped before reaching the end."},
               {ShowResult::Failed, "The ad failed to be shown."}};
  for (auto c : cases) {
    // Cleared for each result, so a line left by the one before cannot satisfy the check.
    engine::Log::TakeRecent();
    ads->HandleShowResult(c.result);
    EXPECT_TRUE(Logged(c.line)) << c.line;
  }
  // The three results above have left their marks on the receiver; without this the empty check
  // below would fail.
  play.Forget();
  engine::Log::TakeRecent();
  // 7 stands for a result that is none of the three handled ones. It must leave neither a mark nor
  // a log line.
  ads->HandleShowResult(static_cast<ShowResult>(7));
  EXPECT_TRUE(play.Calls().empty());
  EXPECT_TRUE(engine::Log::TakeRecent().empty());
}

// Goes through ShowRewardedVideoAd and the simulated viewer instead of calling the result handler
// directly, so the path from network B back to the manager is covered as well.
TEST_F(AdsManagerTest, ASkippedResumeVideoThroughNetworkBEndToEnd) {
  AdsManager* ads = Create();
  PlayReceiver play(world);
  SetScene("PlayZone");
  Settle();
  // With no video at network A, the request falls through to B.
  sim->ForceVideo(false);
  sim->SetViewer(engine::AdViewer::Skips);
  GameManager::PlaySceneWatchingRewardedAdFor = "ResumeGame";
  // Starts true, so finding it false afterwards shows that the skip cleared it.
  GameManager::IsResumedWithVideo = true;
  ads->ShowRewardedVideoAd();
  Frames(120);
  EXPECT_EQ(play.Calls(), (std::vector<std::string>{"CantGameOverResume:Can't Resume. Video Was Skipped"}));
  EXPECT_FALSE(GameManager::IsResumedWithVideo);
  EXPECT_TRUE(sim->networkB().IsInitialized());
}

TEST_F(AdsManagerTest, AWatchedDoubleCoinsVideoThroughNetworkAAsksForTheNext) {
  AdsManager* ads = Create();
  PlayReceiver play(world);
  SetScene("PlayZone");
  Settle();
  sim->SetViewer(engine::AdViewer::Watches);
  // Without a loaded video the request would go to network B, and the rest would test the wrong
  // path.
  ASSERT_TRUE(sim->networkA().IsRewardedVideoLoaded());
  GameManager::PlaySceneWatchingRewardedAdFor = "DoubleCoins";
  ads->ShowRewardedVideoAd();
  Frames(60 * 6);  // the five-second video, then the next one loads
  EXPECT_EQ(play.Calls(), (std::vector<std::string>{"RewardingDoubleCoins"}));
  // The video loaded at the start has been shown by now, so this one must come from a new request.
  EXPECT_TRUE(sim->networkA().IsRewardedVideoLoaded());
}

TEST_F(AdsManagerTest, ASecondCopyDestroysItself) {
  AdsManager* first = Create();
  // Held through a Ref because the object is destroyed during AddComponent: the Ref then tests
  // false, where a plain pointer would dangle. It is created active on purpose, so the manager
  // wakes at once and finds the first one in place.
  engine::Ref<engine::GameObject> second(&world.CreateObject("AdsManager"));
  second->AddComponent<AdsManager>();
  EXPECT_FALSE(second);
  EXPECT_EQ(AdsManager::instance.get(), first);
}

}  // namespace
