/*
 * Turns SDL events into queued finger, key, pad and focus entries, and applies them in RouteInput
 * so that game code sees input change at one point in the frame. Finger positions are converted to
 * design pixels when queued, not when routed. Routing asks the UI first, records the event in
 * fingers_, then tells the listeners. listenerFingers_ keeps each listener sequence whole: a
 * finger's moves and end are delivered only after its down was.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/input/FingerRouter.h"
#include "engine/input/KeyNames.h"
#include "engine/render/Renderer.h"

namespace engine {

InputSystem& InputSystem::Of(World& world) {
  if (auto* existing = world.GetSubsystem<InputSystem>()) return *existing;
  return world.AddSubsystem<InputSystem>(world);
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: HandleMouse(e); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleTouch(e); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(e); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: {
      // The whole SDL event is kept, since GamepadState decodes it when the queue is applied.
      Queued q{Queued::Kind::Pad, {}, false, {}, e};
      queue_.push_back(std::move(q));
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) queue_.push_back({Queued::Kind::FocusLost, {}, false, {}, {}});
      break;
    default: break;
  }
}

// The mouse is finger 0 while its left button is down. SDL also turns touches
// into mouse events; those are skipped, the touch events carry the fingers.
void InputSystem::HandleMouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    // Motion counts only while the left button is down, so hovering produces no finger events.
    if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    QueueFinger(FingerPhase::Moved, 0, MouseToDesign(e.motion.windowID, e.motion.x, e.motion.y));
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  // Drops a repeated down or an up without a down, so finger 0 strictly alternates between Began
  // and Ended.
  if (down == mouseDown_) return;
  mouseDown_ = down;
  QueueFinger(down ? FingerPhase::Began : FingerPhase::Ended, 0,
              MouseToDesign(e.button.windowID, e.button.x, e.button.y));
}

void InputSystem::HandleTouch(const SDL_Event& e) {
  const SDL_TouchFingerEvent& t = e.tfinger;
  if (t.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, already finger 0
  // Up frees the id right away, although the Ended event is still queued. A new finger may take
  // the same id in the same frame; queue order keeps the old end ahead of the new beginning.
  int id = e.type == SDL_FINGERDOWN ? touches_.Down(t.touchId, t.fingerId)
           : e.type == SDL_FINGERUP ? touches_.Up(t.touchId, t.fingerId)
                                    : touches_.Find(t.touchId, t.fingerId);
  // A move or an up from a finger whose down was never mapped has no id and is dropped.
  if (id < 0) return;
  const Viewport& v = viewport();
  // SDL gives touch positions as fractions of the window: 0.5 across a width of 1600 is 800.
  Vec2 window{t.x * static_cast<float>(v.windowWidth()), t.y * static_cast<float>(v.windowHeight())};
  FingerPhase phase = e.type == SDL_FINGERDOWN ? FingerPhase::Began
                      : e.type == SDL_FINGERUP ? FingerPhase::Ended
                                               : FingerPhase::Moved;
  QueueFinger(phase, id, v.WindowToDesign(window));
}

void InputSystem::HandleKey(const SDL_Event& e) {
  std::string name = KeyNames::FromSdl(e.key.keysym.sym);
  // Keys without a game name are dropped quietly here, while QueueKey throws for an unknown name.
  if (name.empty()) return;
  queue_.push_back({Queued::Kind::Key, {}, e.type == SDL_KEYDOWN, std::move(name), {}});
}

// Mouse coordinates are in window points; the viewport is in renderer pixels,
// which differ on high-density screens.
Vec2 InputSystem::MouseToDesign(Uint32 windowId, int x, int y) const {
  const Viewport& v = viewport();
  Vec2 p{static_cast<float>(x), static_cast<float>(y)};
  int w = 0, h = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
  // With a viewport 1600 wide and a window of 800 points, x = 100 becomes 200. If the window is
  // not found, w and h stay 0 and the position goes on unscaled.
  if (w > 0 && h > 0) {
    p.x *= static_cast<float>(v.windowWidth()) / static_cast<float>(w);
    p.y *= static_cast<float>(v.windowHeight()) / static_cast<float>(h);
  }
  return v.WindowToDesign(p);
}

const Viewport& InputSystem::viewport() const {
  if (Renderer* r = Renderer::Current()) return r->viewport();
  return viewport_;
}

void InputSystem::QueueFinger(FingerPhase phase, int id, Vec2 designPosition) {
  queue_.push_back({Queued::Kind::Finger, FingerEvent{id, phase, designPosition, false}, false, {}, {}});
}

void InputSystem::QueueKey(bool down, const std::string& name) {
  if (!KeyNames::IsKnown(name))
    throw std::invalid_argument("unknown key '" + name + "' (keys: " + KeyNames::All() + ")");
  queue_.push_back({Queued::Kind::Key, {}, down, name, {}});
}

void InputSystem::RouteInput() {
  // Last frame's presses, releases and ended fingers are cleared before the queue is applied;
  // clearing afterwards would wipe out this frame's changes before Update could read them.
  keys_.BeginFrame();
  pads_.BeginFrame();
  ForgetEndedFingers();
  // Routing may queue more (a click handler that feeds a key): those wait a frame.
  std::vector<Queued> events;
  // The swap leaves queue_ empty and free to grow while the loop walks its own list.
  events.swap(queue_);
  for (const Queued& q : events) Apply(q);
}

void InputSystem::Apply(const Queued& q) {
  switch (q.kind) {
    case Queued::Kind::Finger: RouteFinger(q.finger); break;
    case Queued::Kind::Key: keys_.Apply(q.down, q.key); break;
    case Queued::Kind::Pad: pads_.Handle(q.pad); break;
    // Releasing through the queue keeps order: a key pressed before the focus loss is applied
    // first and then let go, so both changes show in that frame.
    case Queued::Kind::FocusLost: keys_.ReleaseAll(); break;
  }
}

// Skips the queue, so this event overtakes any that are still waiting there.
void InputSystem::RouteFingerNow(FingerEvent event) { RouteFinger(event); }

void InputSystem::RouteFinger(FingerEvent event) {
  auto* router = world_.GetSubsystem<FingerRouter>();
  FingerRoute route = router ? router->RouteFinger(event) : FingerRoute::World;
  event.overUI = route != FingerRoute::World;
  // Recorded before the early returns below, so fingers() also shows events that the listeners
  // never get.
  Remember(event);
  auto held = std::find(listenerFingers_.begin(), listenerFingers_.end(), event.id);
  bool listenersHaveIt = held != listenerFingers_.end();
  if (route == FingerRoute::Consumed) {
    // An overlay came up under a finger the world was following: let it go.
    if (listenersHaveIt) {
      listenerFingers_.erase(held);
      // The listeners get an Ended even if the real event was a move. With the id erased, later
      // moves of this finger stop at the check below until it goes down again.
      Deliver({event.id, FingerPhase::Ended, event.position, true});
    }
    return;
  }
  if (event.phase == FingerPhase::Began) {
    // A second Began for a finger already followed is delivered, but its id is not stored twice.
    if (!listenersHaveIt) listenerFingers_.push_back(event.id);
  } else if (!listenersHaveIt) {
    return;  // its down went elsewhere
  } else if (event.phase == FingerPhase::Ended) {
    // Erased before delivery, so the finger is already forgotten when OnFinger runs.
    listenerFingers_.erase(held);
  }
  Deliver(event);
}

void InputSystem::Remember(const FingerEvent& event) {
  for (FingerEvent& f : fingers_) {
    if (f.id == event.id) {
      // One entry per id: a down and an up in the same frame leave just the Ended event here.
      f = event;
      return;
    }
  }
  fingers_.push_back(event);
}

void InputSystem::ForgetEndedFingers() {
  std::erase_if(fingers_, [](const FingerEvent& f) { return f.phase == FingerPhase::Ended; });
}

// A listener may unsubscribe others (or itself) while the event goes round.
void InputSystem::Deliver(const FingerEvent& event) {
  // The copy keeps the loop valid when listeners_ changes. Listening compares pointers only, so a
  // listener removed and destroyed during the round is not touched; one added during it waits for
  // the next event.
  std::vector<FingerListener*> now = listeners_;
  for (FingerListener* l : now)
    if (Listening(l)) l->OnFinger(event);
}

bool InputSystem::Listening(const FingerListener* listener) const {
  return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void InputSystem::AddListener(FingerListener& listener) {
  if (!Listening(&listener)) listeners_.push_back(&listener);
}

void InputSystem::RemoveListener(FingerListener& listener) { std::erase(listeners_, &listener); }

const FingerEvent* InputSystem::finger(int id) const {
  for (const FingerEvent& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

bool InputSystem::IsOverUI(int fingerId) const {
  if (auto* router = world_.GetSubsystem<FingerRouter>()) return router->IsOverUI(fingerId);
  return false;
}

Vec2 InputSystem::MoveAxis() const {
  Vec2 k{(keys_.held("right") || keys_.held("d") ? 1.0f : 0.0f) - (keys_.held("left") || keys_.held("a") ? 1.0f : 0.0f),
         (keys_.held("up") || keys_.held("w") ? 1.0f : 0.0f) - (keys_.held("down") || keys_.held("s") ? 1.0f : 0.0f)};
  // Right and up together give (1, 1), scaled to about 0.71 each so that diagonals are no faster.
  // Left and right cancel to 0, and with no vertical key the pads decide.
  if (k.x != 0 || k.y != 0) return k.normalized();
  return pads_.move();
}

bool InputSystem::FireHeld() const { return keys_.held("space") || pads_.fireHeld(); }

bool InputSystem::BackPressed() const { return keys_.pressed("escape") || pads_.backPressed(); }

}  // namespace engine
