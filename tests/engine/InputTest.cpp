// Input: fingers from the mouse and touches, keys and gamepads on the shared
// controls, finger listeners behind the UI, and the touch steering.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Loader.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchSteering.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;

struct Recorded : FingerListener {
  std::vector<FingerEvent> events;
  void OnFinger(const FingerEvent& e) override { events.push_back(e); }
};

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event PadAxis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

SDL_Event PadButton(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input.SetViewport(Viewport(960, 540));  // 16:9: bars of 75 px, half the design scale and a bit less
    input.AddListener(heard);
  }
  void Send(const SDL_Event& e) { input.HandleEvent(e); }
  std::vector<int> HeardIds() const {
    std::vector<int> ids;
    for (const auto& e : heard.events) ids.push_back(e.id);
    return ids;
  }

  World world;
  InputSystem& input = InputSystem::Of(world);
  Recorded heard;
};

TEST_F(InputTest, TheMouseIsFingerZeroInDesignPixelsAndTouchMouseEventsAreSkipped) {
  Send(Mouse(SDL_MOUSEMOTION, 100, 100));                       // no button down: no finger
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 75, 0));                      // the viewport's top-left corner
  Send(Mouse(SDL_MOUSEMOTION, 480, 270));                       // the centre
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));  // a touch seen as a mouse
  Send(Mouse(SDL_MOUSEBUTTONUP, 480, 270));
  EXPECT_TRUE(heard.events.empty());  // nothing until the frame routes it
  world.Frame(kFrame);
  ASSERT_EQ(heard.events.size(), 3u);
  EXPECT_EQ(heard.events[0].phase, FingerPhase::Began);
  EXPECT_EQ(heard.events[0].id, 0);
  EXPECT_NEAR(heard.events[0].position.x, 0, 0.01);
  EXPECT_NEAR(heard.events[0].position.y, 0, 0.01);
  EXPECT_EQ(heard.events[1].phase, FingerPhase::Moved);
  EXPECT_NEAR(heard.events[1].position.x, 960, 0.01);
  EXPECT_NEAR(heard.events[1].position.y, 640, 0.01);
  EXPECT_EQ(heard.events[2].phase, FingerPhase::Ended);
}

TEST_F(InputTest, TouchFingersGetSmallIdsFromOneAndFreedIdsComeBack) {
  Send(Touch(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
  Send(Touch(SDL_FINGERDOWN, 42, 0.25f, 0.5f));
  Send(Touch(SDL_FINGERUP, 9001, 0.5f, 0.5f));
  Send(Touch(SDL_FINGERDOWN, 77, 0.5f, 0.5f));                    // takes the freed 1
  Send(Touch(SDL_FINGERMOTION, 5, 0.1f, 0.1f));                   // never went down: dropped
  Send(Touch(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // the mouse seen as a touch
  world.Frame(kFrame);
  EXPECT_EQ(HeardIds(), (std::vector<int>{1, 2, 1, 1}));
  EXPECT_NEAR(heard.events[0].position.x, 960, 0.01);  // normalised to the window, then to design pixels
  EXPECT_NEAR(heard.events[1].position.x, (240 - 75) / (540.0f / 1280), 0.01);
  // Two fingers are down now: 1 (77) and 2 (42); finger 1's first life ended this frame.
  EXPECT_EQ(input.fingers().size(), 2u);
}

TEST_F(InputTest, KeysAndGamepadsDriveTheSameControls) {
  struct Case {
    const char* label;
    std::vector<SDL_Event> events;
    Vec2 move;
    bool fire, back;
  } cases[] = {
      {"nothing", {}, {0, 0}, false, false},
      {"right arrow", {KeyEvent(SDL_KEYDOWN, SDLK_RIGHT)}, {1, 0}, false, false},
      {"W and A, diagonal of length one",
       {KeyEvent(SDL_KEYDOWN, SDLK_w), KeyEvent(SDL_KEYDOWN, SDLK_a)},
       {-0.70710678f, 0.70710678f},
       false,
       false},
      {"left and right cancel",
       {KeyEvent(SDL_KEYDOWN, SDLK_LEFT), KeyEvent(SDL_KEYDOWN, SDLK_RIGHT)},
       {0, 0},
       false,
       false},
      {"space fires, escape backs",
       {KeyEvent(SDL_KEYDOWN, SDLK_SPACE), KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)},
       {0, 0},
       true,
       true},
      {"stick inside the dead zone", {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 6000)}, {0, 0}, false, false},
      {"stick fully up (SDL's y points down)", {PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768)}, {0, 1}, false, false},
      {"d-pad down", {PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)}, {0, -1}, false, false},
      {"keys win over the stick",
       {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767), KeyEvent(SDL_KEYDOWN, SDLK_LEFT)},
       {-1, 0},
       false,
       false},
      {"A fires", {PadButton(SDL_CONTROLLER_BUTTON_A, true)}, {0, 0}, true, false},
      {"the right trigger fires", {PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000)}, {0, 0}, true, false},
      {"B backs", {PadButton(SDL_CONTROLLER_BUTTON_B, true)}, {0, 0}, false, true},
      {"Start backs", {PadButton(SDL_CONTROLLER_BUTTON_START, true)}, {0, 0}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World w;
    InputSystem& in = InputSystem::Of(w);
    for (const SDL_Event& e : c.events) in.HandleEvent(e);
    w.Frame(kFrame);
    EXPECT_NEAR(Input::MoveAxis().x, c.move.x, 1e-5);
    EXPECT_NEAR(Input::MoveAxis().y, c.move.y, 1e-5);
    EXPECT_EQ(Input::FireHeld(), c.fire);
    EXPECT_EQ(Input::BackPressed(), c.back);
    // Back is a press: it is gone the next frame, while held controls stay.
    w.Frame(kFrame);
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_EQ(Input::FireHeld(), c.fire);
  }
}

TEST_F(InputTest, KeyPressesLastOneFrameAndRepeatsAreNotNewPresses) {
  Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
  world.Frame(kFrame);
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("space"));
  Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));  // key repeat
  world.Frame(kFrame);
  EXPECT_FALSE(Input::GetKeyDown("space"));
  Send(KeyEvent(SDL_KEYUP, SDLK_SPACE));
  world.Frame(kFrame);
  EXPECT_TRUE(Input::GetKeyUp("space"));
  EXPECT_FALSE(Input::GetKey("space"));

  EXPECT_THROW(input.QueueKey(true, "warp"), std::invalid_argument);
  input.QueueKey(true, "f3");
  world.Frame(kFrame);
  EXPECT_TRUE(Input::GetKeyDown("f3"));
}

TEST_F(InputTest, ListenersHearFingersOnlyWhileSubscribed) {
  input.QueueFinger(FingerPhase::Began, 1, {10, 10});
  world.Frame(kFrame);
  input.RemoveListener(heard);
  input.QueueFinger(FingerPhase::Moved, 1, {20, 10});
  input.QueueFinger(FingerPhase::Began, 2, {30, 10});
  world.Frame(kFrame);
  input.AddListener(heard);
  input.QueueFinger(FingerPhase::Ended, 1, {20, 10});
  input.QueueFinger(FingerPhase::Ended, 2, {30, 10});
  world.Frame(kFrame);
  // Finger 1's move and finger 2's down went by while it was away.
  ASSERT_EQ(HeardIds(), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(heard.events[1].phase, FingerPhase::Ended);
  EXPECT_EQ(heard.events[2].phase, FingerPhase::Ended);
}

const char* kButtonBar = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
    "pivot": [0.5, 1], "sizeDelta": [0, 200]}, {"type": "Image"}]}]}]})";

TEST_F(InputTest, TheUiSeesFingersFirstAndListenersGetTheOverUiFlag) {
  Loader::LoadSceneJson(world, nlohmann::json::parse(kButtonBar), "fixture.json");
  input.QueueFinger(FingerPhase::Began, 1, {960, 100});  // on the bar along the top
  input.QueueFinger(FingerPhase::Began, 2, {960, 900});  // on the world
  world.Frame(kFrame);
  ASSERT_EQ(heard.events.size(), 2u);
  EXPECT_TRUE(heard.events[0].overUI);
  EXPECT_FALSE(heard.events[1].overUI);
  EXPECT_TRUE(Input::IsOverUI(1));
  EXPECT_FALSE(Input::IsOverUI(2));
  // The flag follows the finger.
  input.QueueFinger(FingerPhase::Moved, 1, {960, 900});
  world.Frame(kFrame);
  EXPECT_FALSE(Input::IsOverUI(1));
}

// ---------------------------------------------------------------- steering

class SteeringTest : public ::testing::Test {
 protected:
  TouchSteering& Witch(float speed, Vec3 at = {0, 0, 0}) {
    GameObject& go = world.CreateObject("Witch");
    go.transform().SetPosition(at);
    auto* s = go.AddComponent<TouchSteering>();
    s->speed = speed;
    s->areaMin = {-8, -5};
    s->areaMax = {6, 5};
    return *s;
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Frame(kFrame);
  }
  Vec3 Pos(const TouchSteering& s) const { return s.transform().position(); }

  World world;
  InputSystem& input = InputSystem::Of(world);
};

TEST_F(SteeringTest, TheObjectFollowsTheDragNotTheFingerAndStaysInItsArea) {
  TouchSteering& s = Witch(5, {1, 1, 2});
  // Down far from the witch: she does not jump there.
  input.QueueFinger(FingerPhase::Began, 1, {1500, 1000});
  Run(0.5);
  EXPECT_NEAR(Pos(s).x, 1, 1e-4);
  EXPECT_NEAR(Pos(s).y, 1, 1e-4);
  // 200 px right and 100 px up on screen is 2 units right, 1 up in the world.
  input.QueueFinger(FingerPhase::Moved, 1, {1700, 900});
  Run(2);
  EXPECT_NEAR(Pos(s).x, 3, 1e-3);
  EXPECT_NEAR(Pos(s).y, 2, 1e-3);
  EXPECT_FLOAT_EQ(Pos(s).z, 2);  // depth is kept
  // A drag far past the area's edge stops at the edge.
  input.QueueFinger(FingerPhase::Moved, 1, {1500 + 2000, 1000 + 2000});
  input.QueueFinger(FingerPhase::Ended, 1, {1500 + 2000, 1000 + 2000});
  Run(2);
  EXPECT_NEAR(Pos(s).x, 6, 1e-3);
  EXPECT_NEAR(Pos(s).y, -5, 1e-3);
  EXPECT_FALSE(s.steering());
}

TEST_F(SteeringTest, MoreSpeedCatchesUpFaster) {
  // How far behind the drag each speed is after 0.1 s.
  auto gapAfterATenth = [](float speed) {
    World w;
    InputSystem& in = InputSystem::Of(w);
    auto* s = w.CreateObject("Witch").AddComponent<TouchSteering>();
    s->speed = speed;
    in.QueueFinger(FingerPhase::Began, 1, {960, 640});
    w.Frame(kFrame);
    in.QueueFinger(FingerPhase::Moved, 1, {960 + 400, 640});
    for (int i = 0; i < 6; ++i) w.Frame(kFrame);
    return 4 - s->transform().position().x;
  };
  float slow = gapAfterATenth(5), fast = gapAfterATenth(9), doubled = gapAfterATenth(10);
  EXPECT_GT(slow, 0.5f);  // a visible lag at the slowest witch
  EXPECT_LT(fast, slow * 0.6f);
  EXPECT_LT(doubled, slow * 0.5f);  // twice the speed, well under half the lag
}

TEST_F(SteeringTest, FingersThatStartOnTheUiDoNotSteer) {
  Loader::LoadSceneJson(world, nlohmann::json::parse(kButtonBar), "fixture.json");
  TouchSteering& s = Witch(9);
  input.QueueFinger(FingerPhase::Began, 1, {960, 100});
  input.QueueFinger(FingerPhase::Moved, 1, {1360, 600});  // dragged off the bar onto the world
  Run(1);
  EXPECT_FALSE(s.steering());
  EXPECT_NEAR(Pos(s).x, 0, 1e-4);
  // A second finger on the world steers, while the first one is still down.
  input.QueueFinger(FingerPhase::Began, 2, {960, 900});
  input.QueueFinger(FingerPhase::Moved, 2, {1060, 900});
  Run(1);
  EXPECT_NEAR(Pos(s).x, 1, 1e-3);
}

TEST_F(SteeringTest, KeysMoveAtTheSpeedAndNothingMovesWhilePaused) {
  TouchSteering& s = Witch(5);
  input.QueueKey(true, "right");
  world.Frame(kFrame);  // the press is routed; the move starts this frame
  Run(1);
  EXPECT_NEAR(Pos(s).x, 5 + 5.0 / 60, 1e-3);
  world.SetTimeScale(0);
  Run(1);
  EXPECT_NEAR(Pos(s).x, 5 + 5.0 / 60, 1e-3);
  input.QueueKey(false, "right");
  input.QueueKey(true, "down");
  Run(1);
  EXPECT_NEAR(Pos(s).y, 0, 1e-4);
  world.SetTimeScale(1);
  Run(0.5);
  EXPECT_NEAR(Pos(s).y, -2.5, 0.1);
}

TEST_F(SteeringTest, ASwitchedOffOrDisabledSteeringIgnoresFingers) {
  TouchSteering& s = Witch(5);
  s.active = false;
  input.QueueFinger(FingerPhase::Began, 1, {960, 640});
  input.QueueFinger(FingerPhase::Moved, 1, {1160, 640});
  Run(1);
  EXPECT_NEAR(Pos(s).x, 0, 1e-4);
  input.QueueFinger(FingerPhase::Ended, 1, {1160, 640});
  s.active = true;
  s.SetEnabled(false);
  input.QueueFinger(FingerPhase::Began, 2, {960, 640});
  input.QueueFinger(FingerPhase::Moved, 2, {1160, 640});
  Run(1);
  EXPECT_NEAR(Pos(s).x, 0, 1e-4);
}

}  // namespace
