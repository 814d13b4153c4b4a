// The UI toolkit: where elements land at every window shape, which element a
// finger reaches, click and value bindings from data, sliders, rich text,
// modal overlays, the driver's press and a text drawn into a real frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/PresentationHooks.h"
#include "engine/core/Describe.h"
#include "engine/core/Loader.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"

namespace enginetest {

using namespace engine;

// Records the calls UI bindings make.
class UiProbe : public Behaviour {
  MOONBROOM_COMPONENT(UiProbe)
 public:
  // The tests compare this whole vector, so order, repeats and argument text all count; a binding
  // that fires twice or out of turn fails the match.
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Pick(int n) { calls.push_back("Pick " + std::to_string(n)); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  // The value is written as text by FormatFloat, so a slider at 7 leaves "Volume 7" with no
  // decimals.
  void Volume(float v) { calls.push_back("Volume " + FormatFloat(v)); }
};

// Scene JSON reaches these methods by the strings given here. The four cover no argument, an int,
// a string and a float, and a name missing from the list, such as "Fly", is a load error. Renaming
// a string breaks the fixtures that bind to it.
MOONBROOM_DESCRIBE(UiProbe, Behaviour) {
  type.method("Hit", &UiProbe::Hit);
  type.method("Pick", &UiProbe::Pick);
  type.method("Say", &UiProbe::Say);
  type.method("Volume", &UiProbe::Volume);
}

}  // namespace enginetest

namespace {

using namespace engine;
using enginetest::UiProbe;
using nlohmann::json;

constexpr double kFrame = 1.0 / 60;

// Loading adds to what the world already holds: one test loads a popup scene on top of the
// fixture's and then uses both. Malformed JSON throws from parse before the loader runs.
void Load(World& world, const std::string& scene) { Loader::LoadSceneJson(world, json::parse(scene), "fixture.json"); }

// Throws on a bad path instead of returning null, so a mistyped fixture path fails the test with
// the path in the message rather than dereferencing null.
GameObject& At(World& world, const char* path) {
  GameObject* go = world.FindPath(path);
  if (!go) throw std::runtime_error(std::string("no object ") + path);
  return *go;
}

// Both phases are queued before a single frame, so the press and the release are handled in one
// step and a click has been counted when this returns. The point is in design units (1920 x 1280),
// not window pixels.
void Tap(World& world, Vec2 p, int finger = 1) {
  InputSystem& in = InputSystem::Of(world);
  in.QueueFinger(FingerPhase::Began, finger, p);
  in.QueueFinger(FingerPhase::Ended, finger, p);
  world.Frame(kFrame);
}

// Counts the clicks of each named button.
struct Clicks {
  // Reading a path that was never clicked inserts a zero, so tests can compare against 0 without
  // looking for the key first.
  std::map<std::string, int> count;
  void Watch(World& world, const char* path) {
    // The lambda keeps the raw this and the path pointer, so this object must stay where it is
    // while the button can still be clicked, and the path must live as long; the callers pass
    // string literals.
    At(world, path).GetComponent<Button>()->AddListener([this, path] { ++count[path]; });
  }
};

// Records fills and draws in window pixels, without SDL.
class RecordingRenderer final : public Renderer {
 public:
  // One recorded draw: the picture's name, with a prefix for texts and nine-slices, and its
  // rectangle in window pixels.
  struct Call {
    std::string what;
    float x, y, w, h;
  };
  explicit RecordingRenderer(Viewport vp) : viewport_(vp) {}
  const Viewport& viewport() const override { return viewport_; }
  // There is no SDL renderer behind this class, so whatever is drawn through it must go through
  // the virtual calls below.
  SDL_Renderer* sdl() const override { return nullptr; }
  TextureView Picture(std::string_view name, int w, int h) override {
    names_.emplace_back(name);
    // The handle is no real texture but a one-based index into names_: the first picture gets 1,
    // and Draw subtracts 1 to read names_[0]. Starting at one keeps the handle from being null. It
    // must not be passed to SDL.
    return {reinterpret_cast<SDL_Texture*>(names_.size()), w, h};
  }
  Vec2 PictureSize(std::string_view) override { return {100, 50}; }
  TextureView Text(std::string_view text, const TextStyle& style, int) override {
    names_.emplace_back("text:" + std::string(text));
    // The size is noted when the text is asked for, not when it is drawn, and the view returned is
    // 10 x 10 whatever the text, so a test on text size must read textSizes and not the recorded
    // rectangle.
    textSizes.push_back(style.size);
    return {reinterpret_cast<SDL_Texture*>(names_.size()), 10, 10};
  }
  // Keeps just the name and the rectangle; the other arguments are dropped, so tests on this
  // renderer cannot see colours.
  void Draw(const TextureView& t, float x, float y, float w, float h, float, bool, bool, Color) override {
    calls.push_back({names_[reinterpret_cast<size_t>(t.texture) - 1], x, y, w, h});
  }
  // The prefix keeps a nine-slice apart from a plain draw of the same picture.
  void DrawNineSlice(const TextureView& t, float x, float y, float w, float h, int, float, Color) override {
    calls.push_back({"nine:" + names_[reinterpret_cast<size_t>(t.texture) - 1], x, y, w, h});
  }
  void FillRect(float x, float y, float w, float h, Color) override { calls.push_back({"fill", x, y, w, h}); }
  // Outlines and lines leave no record, so tests that count calls are counting pictures, texts and
  // fills.
  void OutlineRect(float, float, float, float, Color) override {}
  void Line(Vec2, Vec2, Color) override {}

  std::vector<Call> calls;
  std::vector<int> textSizes;  // the design size of each text asked for

 private:
  Viewport viewport_;
  std::vector<std::string> names_;
};

// ---------------------------------------------------------------- layout and mapping

const char* kCorners = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "TopRight", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
     "pivot": [1, 1], "anchoredPosition": [-20, -40], "sizeDelta": [200, 100]}, {"type": "Image"}]},
  {"name": "BottomLeft", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
     "pivot": [0, 0], "anchoredPosition": [10, 10], "sizeDelta": [100, 100]}, {"type": "Image"}]},
  {"name": "Inset", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
     "sizeDelta": [-100, -100]}, {"type": "Image"}],
   "children": [{"name": "Half", "scale": [2, 2, 1], "components": [{"type": "RectTransform",
     "anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 1], "sizeDelta": [0, 0]}]}]}
]}]})";

// Anchors, pivots and offsets count upward from the bottom left, while the resulting rectangle has
// its origin at the top left. TopRight's pivot sits 20 left of and 40 below the top right corner,
// at (1900, 40), so its 200 x 100 box starts at x 1700, y 40. BottomLeft's lower edge is at 1280 -
// 10 = 1270, so its top is 1170. Inset is stretched, so its -100 is taken off the canvas size:
// 1820 x 1180.
TEST(UiLayout, AnchorsPivotsSizesAndScalesGiveDesignRects) {
  World world;
  Load(world, kCorners);
  struct Case {
    const char* path;
    UiRect expected;
  } cases[] = {
      {"Canvas/TopRight", {1700, 40, 200, 100}},
      {"Canvas/BottomLeft", {10, 1170, 100, 100}},
      {"Canvas/Inset", {50, 50, 1820, 1180}},
      // Half the inset's width, scaled twice about its top-left pivot.
      {"Canvas/Inset/Half", {50, 50, 1820, 2360}},
      {"Canvas", {0, 0, 1920, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto frame = UiFrame::Of(At(world, c.path));
    // An assertion rather than an expectation, because the frame is dereferenced on the next line.
    ASSERT_TRUE(frame);
    UiRect r = frame->designRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01);
    EXPECT_NEAR(r.y, c.expected.y, 0.01);
    EXPECT_NEAR(r.w, c.expected.w, 0.01);
    EXPECT_NEAR(r.h, c.expected.h, 0.01);
  }
  GameObject& loose = world.CreateObject("NotUnderACanvas");
  // With no canvas above it an object has no place on the screen, and the answer is an empty
  // result rather than a made-up rectangle.
  EXPECT_FALSE(UiFrame::Of(loose));
}

// The design area is fitted whole and centred. At 1920 x 1080 the height decides: 1080 / 1280 =
// 0.84375, the width becomes 1620, and (1920 - 1620) / 2 leaves 150 pixels at each side. At 1600 x
// 1200 the width decides and the bars lie above and below; the expected 66 is a whole pixel, where
// the exact half would be 66.67.
TEST(UiMapping, ElementsLandInTheViewportAtEveryWindowShapeAndFingersFindThemThere) {
  struct Case {
    const char* shape;
    int windowW, windowH;
    float offsetX, offsetY, scale;  // the centred 3:2 viewport
  } cases[] = {
      {"3:2", 1920, 1280, 0, 0, 1},
      {"16:9", 1920, 1080, 150, 0, 0.84375f},
      {"19.5:9", 2340, 1080, 360, 0, 0.84375f},
      {"4:3", 1600, 1200, 0, 66, 1600.0f / 1920},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    World world;
    Load(world, kCorners);
    Viewport vp(c.windowW, c.windowH);
    RecordingRenderer r(vp);
    UiSystem::Of(world).Draw(r);
    ASSERT_EQ(r.calls.size(), 3u);  // the three images; Half has none
    // Draws arrive in scene order, so index 0 is TopRight and index 1 BottomLeft. Reordering the
    // objects in kCorners breaks these indices.
    const auto& topRight = r.calls[0];
    EXPECT_NEAR(topRight.x, c.offsetX + 1700 * c.scale, 0.01);
    EXPECT_NEAR(topRight.y, c.offsetY + 40 * c.scale, 0.01);
    EXPECT_NEAR(topRight.w, 200 * c.scale, 0.01);
    EXPECT_NEAR(topRight.h, 100 * c.scale, 0.01);
    const auto& bottomLeft = r.calls[1];
    EXPECT_NEAR(bottomLeft.x, c.offsetX + 10 * c.scale, 0.01);
    // The lower edge is checked, not the top, since that is the side the element is anchored to:
    // 10 design units above 1280.
    EXPECT_NEAR(bottomLeft.y + bottomLeft.h, c.offsetY + 1270 * c.scale, 0.01);

    // And back: the window pixel of a corner is that design point again.
    Vec2 back = vp.WindowToDesign({topRight.x, topRight.y});
    EXPECT_NEAR(back.x, 1700, 0.01);
    EXPECT_NEAR(back.y, 40, 0.01);

    // A mouse click at the window pixel inside the top-right element is over the UI there.
    InputSystem& in = InputSystem::Of(world);
    // Input needs the same viewport as the drawing, otherwise the mouse pixel would be turned into
    // a different design point than the one drawn there.
    in.SetViewport(vp);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // SDL mouse positions are whole pixels, so the cast drops up to one pixel. At the smallest
    // scale here, 0.8333, that is 1.2 design units, which is why the position check below allows
    // 1.5.
    e.button.x = static_cast<int>(topRight.x + 5);
    e.button.y = static_cast<int>(topRight.y + 5);
    in.HandleEvent(e);
    world.Frame(kFrame);
    // The mouse is reported as finger 0, so the other tests use numbers from 1 for their touches.
    EXPECT_TRUE(in.IsOverUI(0));
    ASSERT_TRUE(in.finger(0));
    EXPECT_NEAR(in.finger(0)->position.x, vp.WindowToDesign({topRight.x + 5, 0}).x, 1.5f);
  }
}

// ---------------------------------------------------------------- pointer routing

const char* kStack = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
     "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 0]}]},
  {"name": "Under", "components": [{"type": "RectTransform", "sizeDelta": [600, 300]}, {"type": "Image"},
     {"type": "Button"}]},
  {"name": "Over", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
     {"type": "Button"}],
   "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
     "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text", "text": "Go"}]}]},
  {"name": "Glass", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
     "sizeDelta": [0, 0]}, {"type": "Image", "raycastTarget": false}]}
]}]})";

constexpr Vec2 kCentre{960, 640};     // Over (and its label), above Under
constexpr Vec2 kUnderOnly{700, 640};  // Under, not Over
constexpr Vec2 kPanelOnly{100, 100};  // only the transparent panel

class Routing : public ::testing::Test {
 protected:
  // Runs before each test on a newly built fixture, so each starts with all buttons active and no
  // clicks counted.
  void SetUp() override {
    Load(world, kStack);
    clicks.Watch(world, "Canvas/Under");
    clicks.Watch(world, "Canvas/Over");
  }
  int Count(const char* path) { return clicks.count[path]; }
  // Declared before clicks, so it is built first and destroyed last.
  World world;
  Clicks clicks;
};

// Glass is the last sibling and covers the whole canvas, but has raycastTarget off, so each tap in
// this fixture also shows that such an image is passed over.
TEST_F(Routing, TheTopMostRaycastTargetTakesTheFinger) {
  struct Case {
    const char* label;
    Vec2 at;
    int under, over;
    bool overUI;
  } cases[] = {
      {"the label of the top button leads to its button", kCentre, 0, 1, true},
      {"the lower button where nothing covers it", kUnderOnly, 1, 0, true},
      {"a transparent panel is still UI, but clicks nothing", kPanelOnly, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the counts but not the listeners; the next click puts its entry back, so each case is
    // judged on its own tap.
    clicks.count.clear();
    Tap(world, c.at);
    EXPECT_EQ(Count("Canvas/Under"), c.under);
    EXPECT_EQ(Count("Canvas/Over"), c.over);
    // Asked after the finger has already gone up in the same frame: the answer for a finger is
    // still there once the tap is over.
    EXPECT_EQ(UiSystem::Of(world).IsOverUI(1), c.overUI);
  }
  // Without the panel, the empty corner is the world's.
  At(world, "Canvas/Panel").SetActive(false);
  // The same point as the last case, now with nothing under it that accepts a finger; Glass still
  // covers it and does not count.
  Tap(world, kPanelOnly);
  EXPECT_FALSE(UiSystem::Of(world).IsOverUI(1));
}

// Two different ways of switching a button off: not interactable keeps its image in the hit test,
// so it shields Under, while inactive takes the object out of the hit test altogether.
TEST_F(Routing, ADisabledButtonGetsNoClickButStillBlocksAndAnInactiveOneLetsThrough) {
  Button* over = At(world, "Canvas/Over").GetComponent<Button>();
  over->SetInteractable(false);
  Tap(world, kCentre);
  EXPECT_EQ(Count("Canvas/Over"), 0);
  EXPECT_EQ(Count("Canvas/Under"), 0);
  EXPECT_TRUE(UiSystem::Of(world).IsOverUI(1));

  At(world, "Canvas/Over").SetActive(false);
  Tap(world, kCentre);
  EXPECT_EQ(Count("Canvas/Under"), 1);
}

TEST_F(Routing, AClickNeedsTheUpOnTheButtonThatGotTheDown) {
  InputSystem& in = InputSystem::Of(world);
  Button* over = At(world, "Canvas/Over").GetComponent<Button>();
  // The down gets a frame of its own so that the pressed state can be seen between down and up;
  // Tap would have finished both.
  in.QueueFinger(FingerPhase::Began, 1, kCentre);
  world.Frame(kFrame);
  EXPECT_TRUE(over->pressed());
  in.QueueFinger(FingerPhase::Moved, 1, kUnderOnly);
  // Over had the down but not the up, Under the up but not the down, so neither may count a click.
  in.QueueFinger(FingerPhase::Ended, 1, kUnderOnly);
  world.Frame(kFrame);
  EXPECT_FALSE(over->pressed());
  EXPECT_EQ(Count("Canvas/Over"), 0);
  EXPECT_EQ(Count("Canvas/Under"), 0);

  // Two fingers at once are kept apart.
  in.QueueFinger(FingerPhase::Began, 1, kCentre);
  // Finger 2's whole tap is nested inside finger 1's press. If the pressed button were kept once
  // for all fingers, finger 2 would overwrite finger 1's, and Over would miss its click.
  in.QueueFinger(FingerPhase::Began, 2, kUnderOnly);
  in.QueueFinger(FingerPhase::Ended, 2, kUnderOnly);
  in.QueueFinger(FingerPhase::Ended, 1, kCentre);
  world.Frame(kFrame);
  EXPECT_EQ(Count("Canvas/Over"), 1);
  EXPECT_EQ(Count("Canvas/Under"), 1);
}

TEST_F(Routing, PressedAndDisabledLooksTintTheButtonsImage) {
  Button* over = At(world, "Canvas/Over").GetComponent<Button>();
  Image* image = At(world, "Canvas/Over").GetComponent<Image>();
  image->color = {1, 0, 0, 1};
  InputSystem::Of(world).QueueFinger(FingerPhase::Began, 1, kCentre);
  world.Frame(kFrame);
  // The tint is multiplied with the image's own colour when it is asked for and is not stored in
  // the image, so switching states cannot build up one tint on another.
  EXPECT_EQ(image->drawColor(), (image->color * over->pressedColor));
  // Switched off while finger 1 is still down; no up is ever queued in this test.
  over->SetInteractable(false);
  EXPECT_EQ(image->drawColor(), (image->color * over->disabledColor));
  over->SetInteractable(true);
  EXPECT_EQ(image->drawColor(), image->color);  // the press ended when it was switched off
  // The scene's own colour must come through press, disable and enable unchanged.
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
}

// Ok is 100 x 100 about the centre and lies wholly inside Over's rectangle, so one tap at the
// centre can go to either canvas and the sorting order alone decides which.
TEST_F(Routing, ACanvasWithAHigherSortingOrderIsOnTop) {
  Load(world, R"({"objects": [{"name": "Popup", "components": [{"type": "Canvas", "sortingOrder": 5}],
    "children": [{"name": "Ok", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "Button"}]}]}]})");
  clicks.Watch(world, "Popup/Ok");
  Tap(world, kCentre);
  EXPECT_EQ(Count("Popup/Ok"), 1);
  EXPECT_EQ(Count("Canvas/Over"), 0);
  // The popup came later in the scene, but the order wins.
  At(world, "Canvas").GetComponent<Canvas>()->sortingOrder = 10;
  // Raising the first canvas to 10, above the popup's 5, moves the next tap to Over: the order is
  // read at the time of the tap, not fixed at load.
  Tap(world, kCentre);
  EXPECT_EQ(Count("Popup/Ok"), 1);
  EXPECT_EQ(Count("Canvas/Over"), 1);
}

// ---------------------------------------------------------------- the driver's press

TEST_F(Routing, DriverPressAnswersOkOrNotHit) {
  // Both sizes are zero because this test takes no picture; ShotOf passes a real window size.
  PresentationHooks hooks(world, 0, 0);
  // At looks the object up first, so a wrong path throws here instead of coming back as a
  // "not-hit" answer.
  auto press = [&](const char* path) { return hooks.Press(path, At(world, path)); };
  EXPECT_EQ(press("Canvas/Over"), "ok");
  // The click is already counted when Press returns; the test runs no frame of its own in between.
  EXPECT_EQ(Count("Canvas/Over"), 1);
  EXPECT_EQ(press("Canvas/Over/Label"), "ok");  // the label is inside the button
  EXPECT_EQ(Count("Canvas/Over"), 2);
  EXPECT_EQ(press("Canvas/Under"), "error not-hit");  // Over covers its centre
  EXPECT_EQ(Count("Canvas/Under"), 0);

  At(world, "Canvas/Over").GetComponent<Button>()->SetInteractable(false);
  EXPECT_EQ(press("Canvas/Over"), "error not-hit");
  At(world, "Canvas/Over").GetComponent<Button>()->SetInteractable(true);

  // With Over inactive nothing covers Under's centre any more, so the press refused above now
  // succeeds.
  At(world, "Canvas/Over").SetActive(false);
  EXPECT_EQ(press("Canvas/Over"), "error not-hit");
  EXPECT_EQ(press("Canvas/Under"), "ok");
  EXPECT_EQ(Count("Canvas/Under"), 1);

  // An object with no canvas above it has no point to press, and must give the ordinary refusal
  // rather than fail in some other way.
  GameObject& loose = world.CreateObject("Loose");
  EXPECT_EQ(hooks.Press("Loose", loose), "error not-hit");
}

TEST_F(Routing, DriverFingersAndKeysJoinTheNextFrame) {
  PresentationHooks hooks(world, 0, 0);
  EXPECT_EQ(hooks.Finger(DriverHooks::FingerPhase::Down, 3, kCentre.x, kCentre.y), "ok");
  EXPECT_EQ(hooks.Finger(DriverHooks::FingerPhase::Up, 3, kCentre.x, kCentre.y), "ok");
  // The answers above mean that the events were queued, not handled. The click comes with the next
  // frame, unlike Press, which acts at once.
  EXPECT_EQ(Count("Canvas/Over"), 0);
  world.Frame(kFrame);
  EXPECT_EQ(Count("Canvas/Over"), 1);

  EXPECT_EQ(hooks.Key(true, "space"), "ok");
  world.Frame(kFrame);
  // The key was pressed and not released, so fire still reads as held after the frame.
  EXPECT_TRUE(InputSystem::Of(world).FireHeld());
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the answer and leaves the rest of the message free.
  EXPECT_EQ(hooks.Key(true, "hyperspace").rfind("error unknown key 'hyperspace'", 0), 0u);
}

// ---------------------------------------------------------------- bindings

std::string BindingScene(const std::string& bindings) {
  // The argument is spliced in as the value of onClick, so it must be the text of a whole JSON
  // array, brackets included. The button is 100 x 100 about the centre, where a tap at kCentre
  // reaches it.
  return R"({"objects": [{"name": "Probe", "components": [{"type": "UiProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
        {"type": "Button", "onClick": )" +
         bindings + R"(}]}]}]})";
}

TEST(UiBindings, AClickMakesEachCallWithItsArgument) {
  World world;
  Load(world, BindingScene(R"([
    {"target": "Probe", "component": "UiProbe", "method": "Pick", "arg": 3},
    {"target": "Probe", "component": "UiProbe", "method": "Say", "arg": "stage two"},
    {"target": "Probe", "component": "UiProbe", "method": "Hit"}])"));
  Tap(world, kCentre);
  // The calls come in the order the bindings are listed, each with its own argument type.
  EXPECT_EQ(At(world, "Probe").GetComponent<UiProbe>()->calls,
            (std::vector<std::string>{"Pick 3", "Say stage two", "Hit"}));

  // A target destroyed later is skipped, not followed.
  world.DestroyImmediate(At(world, "Probe"));
  // No expectation follows, since the probe and its records are gone; the check is that the frame
  // gets through the tap.
  Tap(world, kCentre);
}

// A panel built from its own template cannot name the scene's controller, so
// its bindings leave the target out: the call goes to the scene's component of
// that type when the button is used, and to none (logged) when there is none.
TEST(UiBindings, WithoutATargetTheCallGoesToTheScenesComponentOfThatType) {
  World world;
  Load(world, R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"component": "UiProbe", "method": "Pick", "arg": 4}]}]}]}]})");
  // Empties the log first, so lines written during loading cannot be taken for the result of the
  // tap.
  Log::TakeRecent();
  Tap(world, kCentre);
  std::vector<std::string> lines = Log::TakeRecent();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("no such component in the scene") != std::string::npos;
  }));

  // The probe is created after the button was loaded and after a failed tap, so the target has to
  // be looked up on each use and a failed lookup must not be remembered.
  UiProbe* probe = world.CreateObject("Probe").AddComponent<UiProbe>();
  Tap(world, kCentre);
  // Exactly one entry: the call that found no probe earlier is dropped, not kept and made later.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Pick 4"}));
}

// Each row breaks one rule and names the words the error must contain. The last row also leaves
// the target out, but that is allowed, so the complaint has to be about the method.
TEST(UiBindings, BadBindingsAreLoadErrorsThatSayWhy) {
  struct Case {
    const char* binding;
    const char* says;
  } cases[] = {
      {R"({"target": "Nowhere", "component": "UiProbe", "method": "Hit"})", "no object at path 'Nowhere'"},
      {R"({"target": "Probe", "component": "Nonsense", "method": "Hit"})", "unknown component type 'Nonsense'"},
      {R"({"target": "Canvas", "component": "UiProbe", "method": "Hit"})", "has no UiProbe"},
      {R"({"target": "Probe", "component": "UiProbe", "method": "Fly"})", "UiProbe has no method 'Fly'"},
      {R"({"target": "Probe", "component": "UiProbe", "method": "Pick", "arg": "three"})", "expected an int"},
      {R"({"target": "Probe", "component": "UiProbe", "method": "Pick"})", "needs an \"arg\" of type int"},
      {R"({"target": "Probe", "component": "UiProbe", "method": "Hit", "arg": 1})", "takes no argument"},
      {R"({"target": "Probe", "component": "UiProbe", "method": "Volume"})", "needs an \"arg\" of type float"},
      {R"({"target": "Probe", "component": "UiProbe", "method": "Hit", "when": 1})", "unknown key 'when'"},
      {R"({"target": 3, "component": "UiProbe", "method": "Hit"})", "\"target\" is a path"},
      {R"({"component": "UiProbe"})", "needs \"method\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    // A fresh world for each case, so whatever a failed load created cannot affect the next one.
    World world;
    try {
      Load(world, BindingScene(std::string("[") + c.binding + "]"));
      // Reached only when the bad binding was accepted. An exception of some other type is not
      // caught here and fails the test as well.
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
      // Besides the reason, the message must say where in the scene data the fault lies.
      EXPECT_NE(what.find("Button.onClick"), std::string::npos) << what;
    }
  }
}

// ---------------------------------------------------------------- sliders

TEST(UiSlider, AssignedValuesAreClampedThenRoundedHalfToEven) {
  struct Case {
    float min, max;
    bool whole;
    float set, stored;
  } cases[] = {
      {0, 10, false, 12, 10},  {0, 10, false, -3, 0},       {0, 10, false, 2.25f, 2.25f},
      {0, 10, true, 2.5f, 2},  {0, 10, true, 3.5f, 4},      {0, 10, true, 2.51f, 3},
      {-5, 5, true, -0.5f, 0}, {0, 10.5f, true, 10.7f, 10},  // clamped to 10.5 first, then to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.set);
    World world;
    // No canvas or rectangle is needed here: the value rules work on a bare component.
    auto* s = world.CreateObject("S").AddComponent<Slider>();
    s->SetMaxValue(c.max);
    s->SetMinValue(c.min);
    s->SetWholeNumbers(c.whole);
    // Set last, once range and mode are in place, so the stored result comes from this assignment.
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.stored);
  }
}

// A slider binding without "arg" receives the new value, as Volume does here, while one with "arg"
// gets that fixed value, as Pick does. On a button the same Volume binding is a load error, since
// a click has no value to pass.
TEST(UiSlider, RangeAndModeChangesReapplyAndCallsComeOnlyOnARealChange) {
  World world;
  Load(world, R"({"objects": [{"name": "Probe", "components": [{"type": "UiProbe"}]},
    {"name": "S", "components": [{"type": "Slider", "maxValue": 10, "value": 7.4, "onValueChanged": [
      {"target": "Probe", "component": "UiProbe", "method": "Volume"},
      {"target": "Probe", "component": "UiProbe", "method": "Pick", "arg": 1}]}]}]})");
  auto* s = At(world, "S").GetComponent<Slider>();
  // A reference into the component, so it follows later calls; it is valid while the probe exists.
  auto& calls = At(world, "Probe").GetComponent<UiProbe>()->calls;
  EXPECT_TRUE(calls.empty());  // loading sets the value without calls
  EXPECT_FLOAT_EQ(s->value(), 7.4f);

  // Turning whole numbers on rounds the current 7.4 to 7 at once, which is a real change and makes
  // the first pair of calls.
  s->SetWholeNumbers(true);
  s->SetValue(7);  // already 7: no call
  // Lowering the maximum below the current 7 pulls the value to 5 and makes the second pair.
  s->SetMaxValue(5);
  s->SetValue(12);  // clamped to 5 again: no call
  // The value 5 already lies above this minimum, so nothing changes and no call is made.
  s->SetMinValue(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"Volume 7", "Pick 1", "Volume 5", "Pick 1"}));
}

TEST(UiSlider, AFingerSetsTheValueAlongTheSliderAndMovesFillAndHandle) {
  World world;
  Load(world, R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "S", "components": [{"type": "RectTransform", "sizeDelta": [1000, 50]}, {"type": "Image"},
      {"type": "Slider", "minValue": 10, "maxValue": 20, "fillRect": "Canvas/S/Fill",
       "handleRect": "Canvas/S/Handle"}],
     "children": [
       {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
         "sizeDelta": [0, 0]}, {"type": "Image"}]},
       {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [40, 60]}, {"type": "Image"}]}]}
  ]}]})");
  auto* s = At(world, "Canvas/S").GetComponent<Slider>();
  auto* fill = At(world, "Canvas/S/Fill").GetComponent<RectTransform>();
  auto* handle = At(world, "Canvas/S/Handle").GetComponent<RectTransform>();
  InputSystem& in = InputSystem::Of(world);
  // The slider spans x 460..1460 at y 640.
  in.QueueFinger(FingerPhase::Began, 1, {710, 640});
  world.Frame(kFrame);
  // (710 - 460) / 1000 is a quarter of the way, so the value is 10 + 0.25 * 10 = 12.5.
  EXPECT_FLOAT_EQ(s->value(), 12.5f);
  // The fill's left anchor stays at 0 and its right anchor takes the fraction, not the value. With
  // a sizeDelta of 0 its width is just the anchor span, here 250 of the 1000.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.25f);

  // The drag keeps the slider even off its rectangle, clamped to the range.
  in.QueueFinger(FingerPhase::Moved, 1, {1700, 900});
  world.Frame(kFrame);
  // x 1700 would be 1.24 of the way along, and the range stops it at 20.
  EXPECT_FLOAT_EQ(s->value(), 20);

  s->SetWholeNumbers(true);
  in.QueueFinger(FingerPhase::Moved, 1, {1035, 640});  // 15.75
  in.QueueFinger(FingerPhase::Ended, 1, {1035, 640});
  world.Frame(kFrame);
  // 0.575 of the way gives 15.75, rounded to 16 because whole numbers are now on.
  EXPECT_FLOAT_EQ(s->value(), 16);

  s->SetInteractable(false);
  // The tap is at the slider's left end, where an enabled slider would drop to 10.
  Tap(world, {460, 640});
  EXPECT_FLOAT_EQ(s->value(), 16);
}

// ---------------------------------------------------------------- rich text

TEST(UiRichText, TagsStyleRunsAndUnclosedOrStrayTagsStayText) {
  // The runs field counts stretches of one style: "red ", "bold" and " plain" make three. A tag
  // that cannot be matched or read stays in the plain text letter for letter and starts no style.
  struct Case {
    const char* text;
    std::string plain;
    size_t runs;
  } cases[] = {
      {"Wave 2/5", "Wave 2/5", 1},
      {"<b>Wave</b> 2", "Wave 2", 2},
      {"<color=#ff0000>red <b>bold</b></color> plain", "red bold plain", 3},
      {"<size=60>big</size>", "big", 1},
      {"<color=yellow>gold</color>", "gold", 1},
      {"<b>never closed", "<b>never closed", 1},
      {"stray</i> close", "stray</i> close", 1},
      {"<b><i>crossed</b></i>", "<i>crossed</i>", 2},  // the <i> is not closed in order: bold "<i>crossed", then "</i>"
      {"<size=big>x</size>", "<size=big>x</size>", 1},
      {"1 < 2 > 0", "1 < 2 > 0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<RichRun> runs = RichText::Parse(c.text);
    EXPECT_EQ(RichText::Plain(c.text), c.plain);
    EXPECT_EQ(runs.size(), c.runs);
  }
  std::vector<RichRun> runs = RichText::Parse("<color=#ff0000>red <b>bold</b></color><size=60>big</size>");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 1}));
  EXPECT_FALSE(runs[0].bold);
  EXPECT_TRUE(runs[1].bold);
  // The bold run is nested in the colour tag and must carry both styles, not just the innermost.
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[2].size, 60);
  // Colour is optional in a run: after the closing tag it is unset, rather than left at red or
  // given some default.
  EXPECT_FALSE(runs[2].color);
  EXPECT_TRUE(RichText::Parse("<b><i>x</i></b>")[0].italic);
}

TEST(UiTextLayout, LinesBreakAtSpacesPastTheWidthAndAtLineBreaks) {
  // Ten pixels a character, lines twenty high; bold twice as wide.
  auto measure = [](std::string_view s, const RichRun& r) { return static_cast<float>(s.size()) * (r.bold ? 20 : 10); };
  auto height = [](const RichRun&) { return 20.0f; };
  auto lines = [&](const char* text, float wrap) {
    std::vector<std::string> out;
    // The loop binds to a member of the returned block, which keeps that temporary block alive
    // until the loop ends.
    for (const TextLine& l : TextLayout::Lay(RichText::Parse(text), wrap, measure, height).lines)
      out.push_back(l.text());
    return out;
  };
  using L = std::vector<std::string>;
  // "aaa bbb" is 70 wide and fits in 75; adding " ccc" would make 110. The space at the break
  // belongs to neither line.
  EXPECT_EQ(lines("aaa bbb ccc", 75), (L{"aaa bbb", "ccc"}));
  // A width of 0 means no wrapping, not a line of no width.
  EXPECT_EQ(lines("aaa bbb ccc", 0), (L{"aaa bbb ccc"}));
  EXPECT_EQ(lines("one\ntwo", 0), (L{"one", "two"}));
  // A word wider than the limit (120 against 50) gets a line to itself and is not split.
  EXPECT_EQ(lines("a enormousword b", 50), (L{"a", "enormousword", "b"}));
  // The same letters at the same width: plain they are 50 wide and fit in 65, but with "bb" bold
  // they are 30 + 40 = 70 and must break.
  EXPECT_EQ(lines("aa bb", 65), (L{"aa bb"}));
  EXPECT_EQ(lines("aa <b>bb</b>", 65), (L{"aa", "bb"}));  // bold is wider

  TextBlock block = TextLayout::Lay(RichText::Parse("x <b>y</b>z"), 0, measure, height);
  ASSERT_EQ(block.lines.size(), 1u);
  ASSERT_EQ(block.lines[0].pieces.size(), 3u);  // "x ", bold "y", "z"
  // "x " takes 20 and the bold "y" another 20, so "z" starts at 40 and ends at the block's width
  // of 50.
  EXPECT_FLOAT_EQ(block.lines[0].pieces[2].x, 40);
  EXPECT_FLOAT_EQ(block.width, 50);
  EXPECT_FLOAT_EQ(block.height, 20);
}

// A label whose text varies keeps inside its rectangle: too long a line is
// drawn smaller, one that fits keeps its size, and wrapped text wraps instead.
TEST(UiText, AShrinkToFitLineIsDrawnSmallerOnlyWhenItWouldNotFit) {
  // The wrapping case has the same narrow box as the first but keeps its size, so wrap takes
  // precedence over shrinkToFit even for a single long word.
  struct Case {
    const char* label;
    float width;
    bool wrap;
    bool shrinks;
  } cases[] = {{"too wide", 150, false, true}, {"room enough", 600, false, false}, {"wrapping", 150, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    GameObject& go = world.CreateObject("Label");
    auto* rect = go.AddComponent<RectTransform>();
    rect->sizeDelta = {c.width, 100};
    auto* text = go.AddComponent<engine::Text>();
    text->SetText("Upgraded");
    text->fontSize = 44;
    text->wrap = c.wrap;
    text->shrinkToFit = true;
    // A window of exactly the design size, so the scale is 1.
    RecordingRenderer r{Viewport(1920, 1280)};
    text->Draw(r, UiRect{0, 0, c.width, 100});
    ASSERT_FALSE(r.textSizes.empty());
    // Compares two truths: the size must be below 44 in the shrinking case and not below it in the
    // other two.
    EXPECT_EQ(r.textSizes[0] < 44, c.shrinks) << r.textSizes[0];
    if (c.shrinks) {
      FontMetrics& metrics = FontMetrics::Shared();
      EXPECT_LE(metrics.Width(text->font, r.textSizes[0], "Upgraded"), c.width);
      // Two units larger must already be too wide. Without this check, a text shrunk far more than
      // needed would pass.
      EXPECT_GT(metrics.Width(text->font, r.textSizes[0] + 2, "Upgraded"), c.width) << "as large as still fits";
    }
  }
}

TEST(UiText, SameContentIsNoChangeAndNumbersReadPlainly) {
  World world;
  auto* t = world.CreateObject("T").AddComponent<Text>();
  t->SetText("Coins 10");
  // The version is a change counter: setting equal text leaves it alone, and a different text
  // raises it by exactly one.
  unsigned long long v = t->version();
  t->SetText("Coins 10");
  EXPECT_EQ(t->version(), v);
  t->SetText("Coins 11");
  EXPECT_EQ(t->version(), v + 1);

  // A slider's value shown beside it.
  for (auto [value, shown] :
       {std::pair{4.0f, "4"}, {0.5f, "0.5"}, {0.376f, "0.38"}, {-0.001f, "0"}, {12.25f, "12.25"}}) {
    // At most two decimals, with trailing zeros and the point dropped: 0.376 reads 0.38 and 4 has
    // no point. A tiny negative must read "0" and not "-0".
    t->SetNumber(value);
    EXPECT_EQ(t->text(), shown);
  }
}

// ---------------------------------------------------------------- modal overlays

// Blocks when asked; takes the fingers that land in its strip.
class StripOverlay final : public ModalOverlay {
 public:
  // Overlays share one log by pointer, so the order among them can be read from it; the vector
  // belongs to the test and must outlive them.
  StripOverlay(bool blocks, UiRect strip, std::vector<std::string>* log, std::string name)
      : blocks_(blocks), strip_(strip), log_(log), name_(std::move(name)) {}
  bool BlocksInput() const override { return blocks_; }
  // Returning true claims the finger, and what lies below no longer gets it. It is called for each
  // phase, so one tap in the strip logs twice.
  bool HandleFinger(FingerPhase, int, Vec2 p) override {
    bool mine = strip_.Contains(p);
    if (mine) log_->push_back(name_ + " took a finger");
    return mine;
  }
  void Draw(Renderer& r) override {
    // A token fill, so that the renderer's record shows where overlays come among the canvas
    // draws.
    r.FillRect(0, 0, 1, 1, {});
    log_->push_back(name_ + " drawn");
  }
  // Public so the test can switch blocking on while the overlay is already registered; BlocksInput
  // reads it afresh.
  bool blocks_;

 private:
  UiRect strip_;
  std::vector<std::string>* log_;
  std::string name_;
};

TEST_F(Routing, AModalOverlayTakesFingersFirstAndABlockingOneStopsThemAll) {
  std::vector<std::string> log;
  StripOverlay banner(false, {0, 1180, 1920, 100}, &log, "banner");
  StripOverlay card(false, {760, 540, 400, 200}, &log, "card");  // over the centre
  UiSystem& ui = UiSystem::Of(world);
  ui.AddModalOverlay(&banner);
  ui.AddModalOverlay(&card);

  Tap(world, kCentre);  // the card, added last, is asked first
  EXPECT_EQ(Count("Canvas/Over"), 0);
  // Two entries for one tap, down and up. The banner logs nothing, as its strip lies at the
  // bottom, y 1180..1280.
  EXPECT_EQ(log, (std::vector<std::string>{"card took a finger", "card took a finger"}));
  EXPECT_TRUE(ui.IsOverUI(1));
  Tap(world, kUnderOnly);  // a banner that does not block lets other fingers through
  EXPECT_EQ(Count("Canvas/Under"), 1);

  // From here the card refuses fingers outside its strip as before, yet they must not go on to the
  // canvases or to listeners. Both taps below miss its x range of 760..1160.
  card.blocks_ = true;
  struct Listener : FingerListener {
    int events = 0;
    void OnFinger(const FingerEvent&) override { ++events; }
  } listener;
  InputSystem::Of(world).AddListener(listener);
  Tap(world, kUnderOnly);
  Tap(world, {1800, 100}, 2);
  EXPECT_EQ(Count("Canvas/Under"), 1);
  EXPECT_EQ(listener.events, 0);
  EXPECT_TRUE(ui.IsOverUI(7));  // any finger, even one never seen
  // The driver's press obeys the same block, so a test script cannot click what a player could
  // not.
  EXPECT_EQ(PresentationHooks(world, 0, 0).Press("Canvas/Under", At(world, "Canvas/Under")), "error not-hit");

  // Overlays draw after every canvas, in the order they were added.
  log.clear();
  RecordingRenderer r{Viewport(1920, 1280)};
  ui.Draw(r);
  EXPECT_EQ(log, (std::vector<std::string>{"banner drawn", "card drawn"}));
  EXPECT_EQ(r.calls.back().what, "fill");
  // More than the two overlay fills, so the canvases were drawn as well and did not drop out
  // behind the blocking card.
  EXPECT_GT(r.calls.size(), 2u);

  ui.RemoveModalOverlay(&card);
  Tap(world, kUnderOnly);
  EXPECT_EQ(Count("Canvas/Under"), 2);
  // The down and the up of the one tap after the card was removed; the two blocked taps are not
  // delivered late.
  EXPECT_EQ(listener.events, 2);
  // The listener is local to this test while the world belongs to the fixture and lives longer, so
  // it must be taken off before it goes out of scope.
  InputSystem::Of(world).RemoveListener(listener);
}

// ---------------------------------------------------------------- a real frame

// The frame a 480 x 320 window shows, read back from its screenshot as ARGB
// pixels (nullptr, with a failure, when it cannot be); the caller frees it.
SDL_Surface* ShotOf(World& world, const char* name) {
  PresentationHooks hooks(world, 480, 320);
  // The process id in the name keeps test processes running side by side from writing over each
  // other's pictures.
  std::string file = (std::filesystem::temp_directory_path() /
                      ("moonbroom-" + std::string(name) + "-" + std::to_string(::getpid()) + ".png"))
                         .string();
  // Expectations rather than assertions, because an ASSERT macro returns without a value and
  // cannot be used in a function that returns a pointer.
  EXPECT_EQ(hooks.Shot(file), "ok");
  SDL_Surface* raw = IMG_Load(file.c_str());
  EXPECT_TRUE(raw) << IMG_GetError();
  if (!raw) return nullptr;
  // One known pixel format whatever the PNG loaded as, so callers can read each pixel as a 32-bit
  // number.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  std::filesystem::remove(file);
  return s;
}

TEST(UiScreenshot, ATextIsDrawnIntoTheFrameOverItsPanel) {
  World world;
  Load(world, R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
      "sizeDelta": [0, 0]}, {"type": "Image", "color": "#000000"}]},
    {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [1600, 600]},
      {"type": "Text", "text": "<b>HH</b>", "fontSize": 400, "color": "#ffffff"}]}]}]})");
  SDL_Surface* s = ShotOf(world, "ui");
  ASSERT_TRUE(s);
  // The pitch is the row length in bytes, so it is divided by 4 to index 32-bit pixels. The lowest
  // byte is blue in this format, which is enough to tell white (255) from black (0).
  auto bright = [&](int x, int y) { return (static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xff) > 200; };
  // The text box is 400 x 150 window pixels about the centre (scale 0.25).
  int lit = 0;
  // The sampled area, 240 x 120 pixels, lies inside the text box, which spans x 40..440 and y
  // 85..235; the two dark points checked below lie outside that box.
  for (int y = 100; y < 220; ++y)
    for (int x = 120; x < 360; ++x) lit += bright(x, y);
  EXPECT_GT(lit, 500);           // the letters are there
  EXPECT_FALSE(bright(20, 20));  // the black panel around them
  EXPECT_FALSE(bright(460, 300));
  SDL_FreeSurface(s);
}

}  // namespace

namespace {

// A white bar 1600 wide, with a button, inside a 400 x 400 window that masks
// it (20 px of padding): only the window's inside shows and takes fingers.
const char* kMasked = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
    "sizeDelta": [0, 0]}, {"type": "Image", "color": "#000000"}]},
  {"name": "Window", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
    {"type": "RectMask", "padding": 20}], "children": [
    {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [1600, 200]},
      {"type": "Image", "color": "#ffffff"}, {"type": "Button"}]}]}]}]})";

// The window spans x 760..1160 and its padding leaves 780..1140. The tap at 1150 therefore misses
// though it is inside the window, and the one at 1460 misses though the bar itself reaches to
// 1760.
TEST(UiMask, AMaskedWindowShowsAndTakesFingersOnlyInsideIt) {
  World world;
  Load(world, kMasked);
  Clicks clicks;
  clicks.Watch(world, "Canvas/Window/Bar");
  Tap(world, {960, 640});
  Tap(world, {960 + 190, 640});  // inside the window, in its padding
  Tap(world, {960 + 500, 640});  // on the bar, outside the window
  // Three taps on the bar's rectangle, one click: the mask cuts the finger area as well as the
  // picture.
  EXPECT_EQ(clicks.count["Canvas/Window/Bar"], 1);

  SDL_Surface* s = ShotOf(world, "mask");  // a quarter of the design size
  ASSERT_TRUE(s);
  auto bright = [&](int x, int y) { return (static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xff) > 200; };
  EXPECT_TRUE(bright(240, 160));         // the window's middle
  EXPECT_TRUE(bright(240 + 40, 160));    // inside the padding's edge (45 px design from the middle: 180)
  // At quarter scale the visible part ends 45 pixels from the middle and the window 50, so 48
  // falls between them and tells the padding from the window's own edge.
  EXPECT_FALSE(bright(240 + 48, 160));   // in the padding
  EXPECT_FALSE(bright(240 + 120, 160));  // the bar beyond the window
  // The left side too, since a clip with the right far edge but a wrong start would pass the
  // checks on the right.
  EXPECT_FALSE(bright(240 - 120, 160));
  SDL_FreeSurface(s);
}

}  // namespace
