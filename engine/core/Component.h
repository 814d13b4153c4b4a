// The base of every component: a piece of behaviour or data attached to a
// game object. The engine calls the lifecycle hooks in the documented order
// (docs/architecture.md); components override the ones they need.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;
class TypeInfo;
struct Arg;

// Declares the type description of a component class; the matching
// MOONBROOM_DESCRIBE in the .cpp fills it in.
#define MOONBROOM_COMPONENT(Class)                                                          \
 public:                                                                                    \
  static const ::engine::TypeInfo& StaticType();                                            \
  const ::engine::TypeInfo& type() const override { return StaticType(); }                  \
  unsigned frameHooks() const override {                                                    \
    return ::engine::FrameHooksOf(&Class::FixedUpdate, &Class::Update, &Class::LateUpdate); \
  }                                                                                         \
                                                                                            \
 private:

// The per-frame hooks a component class has of its own (or from a base
// below Component): the world runs a phase only over the components that
// have it, and never touches the others in it (a sky of kept shots whose
// pictures and colliders have none).
enum FrameHook : unsigned { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };
template <class Fixed, class Each, class Late>
constexpr unsigned FrameHooksOf(void (Fixed::*)(), void (Each::*)(), void (Late::*)()) {
  return (std::is_same_v<Fixed, Component> ? 0u : kFixedUpdateHook) |
         (std::is_same_v<Each, Component> ? 0u : kUpdateHook) |
         (std::is_same_v<Late, Component> ? 0u : kLateUpdateHook);
}

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  virtual const TypeInfo& type() const = 0;
  static const TypeInfo& StaticType();
  virtual unsigned frameHooks() const { return kAllFrameHooks; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const std::string& name() const { return owner_->name; }
  virtual bool isEnabled() const { return true; }
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  // The player left the window (focus lost, minimised) or came back (World::SetFocused).
  virtual void OnFocusChanged(bool /*focused*/) {}

  // Delayed calls by method name, in game time, on this component's own queue.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float firstDelay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Timed sequences. By name: a described sequence method of this component.
  void StartCoroutine(std::string_view name);
  void StartCoroutine(std::string_view name, const Arg& arg);
  void StartCoroutine(Routine routine, std::string_view name = {});
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable called and OnDisable not yet
  int updateSlot_ = -1;
};

// A component that can be switched on and off.
class Behaviour : public Component {
  MOONBROOM_COMPONENT(Behaviour)
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isEnabled() const override { return enabled_; }

 private:
  friend class World;
  bool enabled_ = true;
};

}  // namespace engine
