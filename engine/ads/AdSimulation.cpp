/*
 * Stands in for two ad networks with timers and flags, and draws the ads it puts up. The nested
 * network classes keep what has been loaded, while the ad on screen, its clock and its end
 * callback live in AdSimulation, so a showing on one network makes the other busy too.
 * Interstitials go through Present and videos through StartVideo; after that Run moves loads,
 * deferred results, the presenting delay and the current ad forward in real time. An ad comes down
 * through Close or EndVideo, reached from a tap, the automated viewer or a video running out.
 */
#include "engine/ads/AdSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/Ads.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"

namespace engine {

// ---------------------------------------------------------------- network A

class AdSimulation::NetworkA final : public AdNetworkA {
 public:
  // Only stores the reference: this runs inside AdSimulation's own member initialisers, when its
  // later members are not yet set up.
  explicit NetworkA(AdSimulation& sim) : sim_(sim) {}

  void Initialize(const std::string& appId) override { Log::Info("Ad network A ready for " + appId); }

  // A new banner starts unloaded and hidden, whatever the previous one was, so it needs LoadBanner
  // and ShowBanner again.
  void CreateBanner(const std::string&, BannerSize size, BannerPosition position) override {
    banner = true;
    bannerLoaded = false;
    bannerVisible = false;
    bannerSize = size;
    bannerPosition = position;
  }
  // Fills at once, without the loadSeconds wait that interstitials and videos have. With no banner
  // created it stays unloaded.
  void LoadBanner() override { bannerLoaded = banner && sim_.settings_.bannerFill; }
  void ShowBanner() override { bannerVisible = banner; }
  void HideBanner() override { bannerVisible = false; }
  void DestroyBanner() override { banner = bannerVisible = bannerLoaded = false; }
  bool HasBanner() const override { return banner; }
  // Showing and loading may come in either order, because the strip appears once both flags are
  // set.
  bool BannerVisible() const override { return banner && bannerVisible && bannerLoaded; }

  // Drops an interstitial that was already loaded and cancels a load still counting down.
  void CreateInterstitial(const std::string&) override {
    interstitialLoaded = false;
    interstitialLoadLeft = -1;
  }
  // A second call during a load starts the wait again from the full loadSeconds, unlike
  // LoadRewardedVideo, which lets a running load go on.
  void LoadInterstitial() override { interstitialLoadLeft = sim_.settings_.loadSeconds; }
  bool IsInterstitialLoaded() const override { return interstitialLoaded; }
  void ShowInterstitial() override {
    // When the request is declined the loaded interstitial is kept, so a later call can still show
    // it once the cap or the other ad is out of the way.
    if (!interstitialLoaded || sim_.Busy() || sim_.InterstitialCapped()) return;
    interstitialLoaded = false;  // an interstitial is shown once
    sim_.Present(Showing::InterstitialA);
  }

  void SetRewardedVideoEvents(RewardedVideoEvents e) override { events = std::move(e); }
  void LoadRewardedVideo(const std::string&) override {
    // Does nothing while a video is loaded or loading, so repeated requests neither delay the load
    // nor lead to a second loaded event.
    if (!videoLoaded && videoLoadLeft < 0) videoLoadLeft = sim_.settings_.loadSeconds;
  }
  bool IsRewardedVideoLoaded() const override { return videoLoaded; }
  void ShowRewardedVideo() override {
    if (!videoLoaded || sim_.Busy()) return;
    // The video is used up before the handlers run, so a handler that asks for the next one is not
    // turned away by the check in LoadRewardedVideo.
    videoLoaded = false;
    if (events.opened) events.opened();
    if (events.started) events.started();
    sim_.StartVideo(Showing::VideoA, [this](ShowResult result) {
      // Only a video watched to the end is rewarded; either way it closes.
      if (result == ShowResult::Finished && events.rewarded)
        events.rewarded(sim_.settings_.videoRewardAmount, sim_.settings_.videoRewardType);
      // Closed comes after rewarded, so a handler for closing can already see whether the reward
      // was given. EndVideo has cleared showing_ by then, so it may also start another ad.
      if (events.closed) events.closed();
    });
  }

  void Advance(double dt) {
    // A negative time means no load is running, and the load ends when the time drops below zero,
    // not at zero. With 1 second to wait and frames of 0.25 the fourth leaves exactly 0, and the
    // fifth completes the load.
    if (interstitialLoadLeft >= 0 && (interstitialLoadLeft -= dt) < 0) {
      interstitialLoadLeft = -1;
      // Overwrites the earlier state, so a load without fill also takes away an interstitial that
      // was still waiting.
      interstitialLoaded = sim_.settings_.interstitialFill;
    }
    if (videoLoadLeft >= 0 && (videoLoadLeft -= dt) < 0) {
      videoLoadLeft = -1;
      videoLoaded = sim_.settings_.videoFill;
      if (videoLoaded && events.loaded) events.loaded();
      if (!videoLoaded && events.failedToLoad) events.failedToLoad("No fill");
    }
  }

  bool banner = false, bannerLoaded = false, bannerVisible = false;
  BannerSize bannerSize = BannerSize::Smart;
  BannerPosition bannerPosition = BannerPosition::Bottom;
  bool interstitialLoaded = false, videoLoaded = false;
  // Seconds until a load completes; -1 when none is running. Zero still counts as running, so a
  // loadSeconds of 0 completes in the next Advance with time in it.
  double interstitialLoadLeft = -1, videoLoadLeft = -1;
  RewardedVideoEvents events;

 private:
  AdSimulation& sim_;
};

// ---------------------------------------------------------------- network B

class AdSimulation::NetworkB final : public AdNetworkB {
 public:
  explicit NetworkB(AdSimulation& sim) : sim_(sim) {}
  bool IsInitialized() const override { return initialized; }
  void Initialize(const std::string& gameId) override {
    if (!initialized) Log::Info("Ad network B ready for " + gameId);
    initialized = true;
  }
  // The default placement is an interstitial, paced like network A's.
  bool IsReady() const override { return CanShow() && !sim_.InterstitialCapped(); }
  // Declines silently when not ready; this form has no callback to report to.
  void Show() override {
    if (!IsReady()) return;
    sim_.Present(Showing::InterstitialB);
  }
  // Every request reports a result, also when nothing can be shown; results
  // arrive from the frame loop, never from inside the request.
  void Show(const std::string& placement, std::function<void(ShowResult)> onResult) override {
    // The interstitial cap is not asked here: it paces the default placement, not the videos shown
    // by name.
    if (!CanShow()) {
      Log::Info("Ad network B cannot show " + placement);
      // The callback is copied into the queue and called from Run, so the caller can finish its
      // own bookkeeping after Show before the failure reaches it.
      sim_.Defer([onResult] {
        if (onResult) onResult(ShowResult::Failed);
      });
      return;
    }
    sim_.StartVideo(Showing::VideoB, std::move(onResult));
  }
  bool initialized = false;

 private:
  // Shared by both kinds of placement. Busy() also covers a card of network A, including one still
  // in its presenting delay.
  bool CanShow() const { return initialized && sim_.settings_.networkBFill && !sim_.Busy(); }
  AdSimulation& sim_;
};

// ---------------------------------------------------------------- the simulation

AdSimulation::AdSimulation(AdSimulationSettings settings)
    : settings_(settings), a_(std::make_shared<NetworkA>(*this)), b_(std::make_shared<NetworkB>(*this)) {}

AdSimulation::~AdSimulation() = default;

// The accessors are defined here because turning a NetworkA or NetworkB into its interface needs
// the complete class, and the header only declares the two.
AdNetworkA& AdSimulation::networkA() { return *a_; }
AdNetworkB& AdSimulation::networkB() { return *b_; }
std::shared_ptr<AdNetworkA> AdSimulation::sharedNetworkA() { return a_; }
std::shared_ptr<AdNetworkB> AdSimulation::sharedNetworkB() { return b_; }

// Changes the present state and the fill of later loads together, so the forced result lasts. The
// pending load is cancelled so that it cannot overwrite it, and neither loaded nor failedToLoad is
// raised.
void AdSimulation::ForceVideo(bool loaded) {
  settings_.videoFill = loaded;
  a_->videoLoaded = loaded;
  a_->videoLoadLeft = -1;
}

// Works like ForceVideo, but a forced interstitial still has to pass Busy() and
// InterstitialCapped() when it is shown.
void AdSimulation::ForceInterstitial(bool loaded) {
  settings_.interstitialFill = loaded;
  a_->interstitialLoaded = loaded;
  a_->interstitialLoadLeft = -1;
}

void AdSimulation::SetNetworkBFill(bool fill) { settings_.networkBFill = fill; }
void AdSimulation::SetViewer(AdViewer viewer) { settings_.viewer = viewer; }
std::string AdSimulation::SetVideoLoaded(bool loaded) {
  ForceVideo(loaded);
  return "ok";
}
std::string AdSimulation::SetInterstitialLoaded(bool loaded) {
  ForceInterstitial(loaded);
  return "ok";
}
std::string AdSimulation::SetPlacementFill(bool fills) {
  SetNetworkBFill(fills);
  return "ok";
}
std::string AdSimulation::SetViewerWatches(bool watches) {
  SetViewer(watches ? AdViewer::Watches : AdViewer::Skips);
  return "ok";
}

// The time since the last interstitial is counted with the cap off as well, so switching it on
// takes earlier showings into account.
std::string AdSimulation::SetInterstitialCap(bool on) {
  settings_.interstitialCap = on;
  return "ok";
}

// Two rules apply: enough levels won, then enough time since the last request that was accepted.
// With a spacing of 60, 59 seconds is still capped and 60 is not. Before the first interstitial
// the time is negative and the spacing does not apply.
bool AdSimulation::InterstitialCapped() const {
  if (!settings_.interstitialCap) return false;
  if (Ads::LevelsWon() < settings_.interstitialFromLevelsWon) return true;
  return sinceInterstitial_ >= 0 && sinceInterstitial_ < settings_.interstitialSpacing;
}

bool AdSimulation::bannerVisible() const { return a_->BannerVisible(); }

// Replaces the current ad and callback without looking, so callers check Busy() first. Videos have
// no presenting delay and leave sinceInterstitial_ alone, so they do not push the next
// interstitial back.
void AdSimulation::StartVideo(Showing which, std::function<void(ShowResult)> onEnd) {
  showing_ = which;
  remaining_ = settings_.videoSeconds;
  shownFor_ = 0;
  onVideoEnd_ = std::move(onEnd);
}

// State is cleared and the callback moved out before it is called. The callback may start another
// video, and clearing afterwards would wipe that video's state and callback.
void AdSimulation::EndVideo(ShowResult result) {
  showing_ = Showing::Nothing;
  auto onEnd = std::move(onVideoEnd_);
  onVideoEnd_ = {};
  if (onEnd) onEnd(result);
}

void AdSimulation::Skip() {
  if (showing_ == Showing::VideoA || showing_ == Showing::VideoB) EndVideo(ShowResult::Skipped);
}

void AdSimulation::Close() {
  if (showing_ == Showing::InterstitialA || showing_ == Showing::InterstitialB) showing_ = Showing::Nothing;
}

// A card comes up a moment after it is asked for, as a real one does while
// it is being presented: the player sees what ended the play first.
void AdSimulation::Present(Showing card) {
  // Spacing is measured from the request, so the presenting delay and the time on screen count
  // towards it.
  sinceInterstitial_ = 0;
  if (settings_.presentSeconds <= 0) {
    showing_ = card;
    shownFor_ = 0;
    return;
  }
  // showing_ stays Nothing during the delay, so the world keeps running and takes input, while
  // Busy() already refuses other ads.
  presenting_ = card;
  presentIn_ = settings_.presentSeconds;
}

void AdSimulation::AfterUpdate(float, float realDelta) { Advance(realDelta); }

// Time spent holding the world counts the same as in AfterUpdate, so the ad that holds it can
// still run out or be closed by the automated viewer.
void AdSimulation::WhileHolding(float realDelta) { Advance(realDelta); }

// A full-screen ad suspends the game as it would a phone app: the world stands
// still (HoldsWorld) and every sound, the music too, pauses until it closes.
void AdSimulation::FollowWithSound() {
  const bool hold = HoldsWorld();
  // Acts only on a change. If a video's callback starts the next one within the same Run, the
  // sound stays paused without a resume in between.
  if (hold == soundPaused_) return;
  soundPaused_ = hold;
  if (hold) AudioSystem::Instance().PauseAll();
  else AudioSystem::Instance().ResumeAll();
}

void AdSimulation::Advance(double dt) {
  // Ads run in real time: the game is held still behind them.
  Run(dt);
  // Comes after Run so that an ad that went up or down in this step changes the sound in the same
  // step.
  FollowWithSound();
}

void AdSimulation::Run(double dt) {
  a_->Advance(dt);
  if (sinceInterstitial_ >= 0) sinceInterstitial_ += dt;
  // Each call leaves the queue before it runs, so it may safely defer another. One added here runs
  // in this same pass.
  while (!deferred_.empty()) {
    auto call = std::move(deferred_.front());
    deferred_.pop_front();
    call();
  }
  // With a delay of 0.5 and steps of 0.2 the time left goes 0.3, 0.1, -0.1, so the card is up on
  // the third step.
  if (presenting_ != Showing::Nothing && (presentIn_ -= dt) <= 0) {
    showing_ = presenting_;
    presenting_ = Showing::Nothing;
    shownFor_ = 0;
    return;  // up from this frame on; the viewer's time starts now
  }
  if (showing_ == Showing::Nothing) return;
  shownFor_ += dt;
  const bool automated = settings_.viewer != AdViewer::Player;
  if (showing_ == Showing::InterstitialA || showing_ == Showing::InterstitialB) {
    // With AdViewer::Player a card has no time limit and stays until its close control is tapped.
    if (automated && shownFor_ >= settings_.viewerDelay) Close();
    return;
  }
  remaining_ -= dt;
  // Skipping is checked first, so it wins when both fall in the same step. With a viewerDelay of 8
  // and a video of 5 seconds the video ends first and counts as Finished, even for a skipping
  // viewer.
  if (settings_.viewer == AdViewer::Skips && shownFor_ >= settings_.viewerDelay) Skip();
  else if (remaining_ <= 0) EndVideo(ShowResult::Finished);
}

// ---------------------------------------------------------------- layout and input

AdSimulation::Rect AdSimulation::BannerRect() const {
  // Works in a design space of 1920 x 1280. A standard banner at the bottom is 960 wide and gives
  // x 480, y 1170; a smart one spans the full width.
  const float h = 110;
  const float w = a_->bannerSize == BannerSize::Smart ? 1920.0f : 960.0f;
  const float y = a_->bannerPosition == BannerPosition::Top ? 0.0f : 1280.0f - h;
  return {(1920.0f - w) / 2, y, w, h};
}

AdSimulation::Rect AdSimulation::SkipRect() const { return {1500, 1080, 340, 140}; }
// On the card's top right corner (the card is 1100 x 760 at 410, 260).
AdSimulation::Rect AdSimulation::CloseRect() const { return {1446, 196, 128, 128}; }

// During a card or video a tap beside the control is taken too, so it cannot reach the game
// behind. A tap on the banner is taken but opens nothing.
bool AdSimulation::Tap(Vec2 p) {
  switch (showing_) {
    case Showing::VideoA:
    case Showing::VideoB:
      if (SkipRect().Contains(p)) Skip();
      return true;
    case Showing::InterstitialA:
    case Showing::InterstitialB:
      if (CloseRect().Contains(p)) Close();
      return true;
    case Showing::Nothing: return bannerVisible() && BannerRect().Contains(p);
  }
  return false;
}

bool AdSimulation::HandleFinger(FingerPhase phase, int, Vec2 p) {
  // Taps act on finger down; the rest of a touch that landed on an ad stays with it.
  if (phase == FingerPhase::Began) return Tap(p);
  return BlocksInput() || (bannerVisible() && BannerRect().Contains(p));
}

// ---------------------------------------------------------------- drawing

namespace {

const Color kInk{0.11f, 0.06f, 0.19f, 1};
const Color kPaper{0.96f, 0.94f, 0.98f, 1};
const Color kAccent{0.29f, 0.66f, 1, 1};

void DesignRect(Renderer& r, float x, float y, float w, float h, Color c) {
  const Viewport& v = r.viewport();
  Vec2 a = v.DesignToWindow({x, y});
  r.FillRect(a.x, a.y, w * v.scale(), h * v.scale(), c);
}

// A text centred on (cx, cy), or starting at cx when `fromLeft`.
void DesignText(Renderer& r, std::string_view text, int size, Color color, float cx, float cy, bool fromLeft = false) {
  TextStyle style;
  style.size = size;
  style.color = color;
  TextureView t = r.Text(text, style);
  if (!t) return;
  Vec2 c = r.viewport().DesignToWindow({cx, cy});
  // The texture's size is used directly as window pixels, so centring is done after the anchor has
  // been converted.
  float left = fromLeft ? c.x : c.x - static_cast<float>(t.width) / 2;
  r.Draw(t, left, c.y - static_cast<float>(t.height) / 2, static_cast<float>(t.width), static_cast<float>(t.height), 0,
         false, false, Color{});
}

void DesignPicture(Renderer& r, std::string_view name, float x, float y, float w, float h, int nineSlice = 0) {
  const Viewport& v = r.viewport();
  Vec2 a = v.DesignToWindow({x, y});
  float pw = w * v.scale(), ph = h * v.scale();
  if (nineSlice > 0) {
    // Nine-slice pictures are fetched at their native size and stretched by the renderer, which
    // keeps the corners in proportion. Other pictures are fetched at the size they are drawn.
    Vec2 native = r.PictureSize(name);
    TextureView t = r.Picture(name, static_cast<int>(native.x), static_cast<int>(native.y));
    if (t) r.DrawNineSlice(t, a.x, a.y, pw, ph, nineSlice, v.scale(), Color{});
    return;
  }
  // Texture sizes are whole pixels while the drawn area is not rounded: 110 high at a scale of
  // 0.75 asks for 83 and is drawn 82.5 high.
  TextureView t = r.Picture(name, static_cast<int>(std::lround(pw)), static_cast<int>(std::lround(ph)));
  if (t) r.Draw(t, a.x, a.y, pw, ph, 0, false, false, Color{});
}

}  // namespace

void AdSimulation::DrawOverlays(Renderer& r) const {
  // The banner gives way to a full-screen ad, but stays during a card's presenting delay, as
  // showing_ is not set yet.
  if (bannerVisible() && showing_ == Showing::Nothing) DrawBanner(r);
  if (showing_ == Showing::InterstitialA || showing_ == Showing::InterstitialB) DrawCard(r);
  if (showing_ == Showing::VideoA || showing_ == Showing::VideoB) DrawVideo(r);
}

void AdSimulation::DrawBanner(Renderer& r) const {
  Rect b = BannerRect();
  DesignPicture(r, "ui/ad_banner", b.x, b.y, b.w, b.h);
  // Places on the strip's own 1280 x 120 drawing: the badge, the text space and the button.
  const float sx = b.w / 1280, sy = b.h / 120;
  // Positions stretch with the strip but text sizes do not. On a smart banner sx is 1.5, so the
  // badge is centred 72 from the left edge; on a standard one sx is 0.75 and it is 36.
  DesignText(r, "Ad", 24, kInk, b.x + 48 * sx, b.y + 31 * sy);
  DesignText(r, settings_.bannerText, 34, kPaper, b.x + 216 * sx, b.y + 58 * sy, true);
  DesignText(r, "Open", 34, kInk, b.x + 1158 * sx, b.y + 60 * sy);
}

void AdSimulation::DrawCard(Renderer& r) const {
  DesignRect(r, 0, 0, 1920, 1280, {0.04f, 0.02f, 0.08f, 0.85f});
  // Places on the card's own 1100 x 760 drawing: badge, text space under the picture, button.
  const float x = 410, y = 260;
  DesignPicture(r, "ui/ad_card", x, y, 1100, 760);
  DesignText(r, "Ad", 30, kPaper, x + 82, y + 60);
  DesignText(r, settings_.cardTitle, 48, kInk, x + 40, y + 598, true);
  DesignText(r, settings_.cardText, 32, {0.36f, 0.42f, 0.49f, 1}, x + 40, y + 652, true);
  DesignText(r, "Visit", 44, kPaper, x + 920, y + 632);
  Rect c = CloseRect();
  // Drawn after the card because it overlaps the corner. Its place comes from CloseRect, which Tap
  // tests too, so the picture and the touch area move together.
  DesignPicture(r, "ui/button_round_blue", c.x, c.y, c.w, c.h);
  DesignPicture(r, "ui/icon_close", c.x + 24, c.y + 24, c.w - 48, c.h - 48);
}

void AdSimulation::DrawVideo(Renderer& r) const {
  DesignRect(r, 0, 0, 1920, 1280, {0.02f, 0.01f, 0.05f, 1});
  DesignText(r, "Sponsored video", 72, kPaper, 960, 420);
  // Rounded up, so 4.2 seconds left reads 5 and the count does not show 0 while time remains.
  int seconds = static_cast<int>(std::ceil(std::max(remaining_, 0.0)));
  DesignText(r, "Reward in " + std::to_string(seconds), 56, kPaper, 960, 560);
  // The small minimum avoids dividing by zero when videoSeconds is 0.
  const float total = static_cast<float>(std::max(settings_.videoSeconds, 0.001));
  // With 15 of 20 seconds left this is 0.25, which fills 300 of the bar's 1200. The clamp keeps
  // the bar inside its track when the last step overshoots.
  const float done = std::clamp(1.0f - static_cast<float>(remaining_) / total, 0.0f, 1.0f);
  DesignRect(r, 360, 700, 1200, 36, {0.25f, 0.22f, 0.32f, 1});
  DesignRect(r, 360, 700, 1200 * done, 36, kAccent);
  Rect s = SkipRect();
  DesignPicture(r, "ui/button_grey", s.x, s.y, s.w, s.h, 50);
  DesignText(r, "Skip", 56, kPaper, s.x + s.w / 2, s.y + s.h / 2 - 6);
}

}  // namespace engine
