// The engine's input: SDL events from the window loop and synthetic ones from
// the automation driver are queued, then routed at the start of the frame,
// in arrival order. A finger event goes to the UI first (FingerRouter), then,
// unless a modal overlay swallowed it, to the finger listeners with its
// over-UI flag. Keys and gamepads feed the shared controls (Input).
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/FingerEvent.h"
#include "engine/input/FingerListener.h"
#include "engine/input/GamepadState.h"
#include "engine/input/KeyboardState.h"
#include "engine/input/TouchIdMap.h"
#include "engine/render/Viewport.h"

namespace engine {

class World;

class InputSystem : public Subsystem {
 public:
  explicit InputSystem(World& world) : world_(world) {}
  // The world's input system, added on first use.
  static InputSystem& Of(World& world);

  // From the window loop, for every SDL event.
  void HandleEvent(const SDL_Event& e);
  // From the driver and tests; routed with the next frame's input.
  void QueueFinger(FingerPhase phase, int id, Vec2 designPosition);
  // Throws std::invalid_argument for a name KeyNames does not know.
  void QueueKey(bool down, const std::string& name);
  // Routes one finger event at once, outside the frame (the driver's press).
  void RouteFingerNow(FingerEvent event);

  void RouteInput() override;

  void AddListener(FingerListener& listener);
  void RemoveListener(FingerListener& listener);

  // The fingers touched during this frame or still down, latest event each.
  const std::vector<FingerEvent>& fingers() const { return fingers_; }
  const FingerEvent* finger(int id) const;
  bool IsOverUI(int fingerId) const;

  const KeyboardState& keys() const { return keys_; }
  // Arrows or WASD, else the stick or d-pad; x right, y up, length at most 1.
  Vec2 MoveAxis() const;
  bool FireHeld() const;
  bool BackPressed() const;

  // Window pixels to design pixels when no renderer is current (tests).
  void SetViewport(const Viewport& viewport) { viewport_ = viewport; }

 private:
  struct Queued {
    enum class Kind { Finger, Key, Pad, FocusLost } kind;
    FingerEvent finger;
    bool down = false;
    std::string key;
    SDL_Event pad{};
  };

  void HandleMouse(const SDL_Event& e);
  void HandleTouch(const SDL_Event& e);
  void HandleKey(const SDL_Event& e);
  Vec2 MouseToDesign(Uint32 windowId, int x, int y) const;
  const Viewport& viewport() const;
  void Apply(const Queued& q);
  void RouteFinger(FingerEvent event);
  void Remember(const FingerEvent& event);
  void Deliver(const FingerEvent& event);
  bool Listening(const FingerListener* listener) const;
  void ForgetEndedFingers();

  World& world_;
  Viewport viewport_;
  std::vector<Queued> queue_;
  std::vector<FingerEvent> fingers_;
  std::vector<int> listenerFingers_;  // fingers whose down the listeners were given
  std::vector<FingerListener*> listeners_;
  KeyboardState keys_;
  GamepadState pads_;
  TouchIdMap touches_;
  bool mouseDown_ = false;
};

}  // namespace engine
