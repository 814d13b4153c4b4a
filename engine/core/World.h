// The running engine: owns the scenes and their objects, runs the frame in its
// documented order (docs/architecture.md) and keeps the clock, the delayed
// calls and the timed sequences. One World is current at a time; the
// class-wide facades (Time, SceneManager, Objects) reach it.
//
// The world knows nothing of data files: building objects from templates and
// scenes is the loader's, which stands above it and uses the primitives below
// (place, activate, note a failure). Components clone templates through
// Objects.h and load scenes through SceneManager.
#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/InvokeQueue.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectIndex.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Behaviour;
class Component;
class TypeInfo;

struct FrameClock {
  double time = 0;               // game time at the start of the frame
  double unscaledTime = 0;       // real time at the start of the frame
  double deltaTime = 0;          // game length of this frame
  double unscaledDeltaTime = 0;  // real length of this frame
  float timeScale = 1;
  double fixedDeltaTime = 0.02;
  double maxDeltaTime = 0.1;
  double fixedAccumulator = 0;
  bool inFixedStep = false;
  unsigned long long frame = 0;
};

class World;

// Builds the objects of a named scene into the world's (emptied) active scene.
using SceneBuilder = void (*)(World& world, std::string_view sceneName);

struct Scene {
  std::string name;
  std::vector<std::unique_ptr<GameObject>> roots;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World* Current();

  // The frame. `realDelta` is the real time since the last frame.
  void Frame(double realDelta);
  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }
  void SetTimeScale(float scale);
  // The window lost focus or went away (minimised, in the background), or
  // came back: every live component hears of a change once, at once.
  void SetFocused(bool focused);
  bool focused() const { return focused_; }

  // Objects.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  // Makes an inactive object new again for its next activation: every
  // component of its tree gets Awake, OnEnable and Start once more, as at a
  // clone, so a kept object can be handed out again. Fields keep their values.
  // Does nothing (and logs) on an object active in the hierarchy.
  void Revive(GameObject& object);
  void DontDestroyOnLoad(GameObject& object);
  Component* AddComponent(GameObject& object, const TypeInfo& type);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Behaviour& behaviour, bool enabled);
  void Reparent(GameObject& child, GameObject* parent, bool worldPositionStays);
  void SetSiblingIndex(GameObject& object, int index);
  int SiblingIndex(const GameObject& object) const;

  // Scenes.
  // The active scene is emptied and `build` fills it again: at the end of
  // this frame, or at once.
  void LoadScene(std::string_view name, SceneBuilder build);
  void LoadSceneNow(std::string_view name, SceneBuilder build);
  const std::string& activeSceneName() const { return active_.name; }
  Scene& activeScene() { return active_; }
  Scene& persistentScene() { return persistent_; }

  // Finding. Tags and types: active objects only, active scene first, then
  // the persistent objects, each depth first. Answered from the world's index,
  // without a walk of the scene.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  Component* FindObjectOfType(const TypeInfo& type) const;
  std::vector<Component*> FindObjectsOfType(const TypeInfo& type) const;
  // The same into a list the caller keeps, so a look-up every frame allocates nothing.
  void FindObjectsOfType(const TypeInfo& type, std::vector<Component*>& out) const;
  const std::vector<GameObject*>& ActiveWithTag(std::string_view tag) const { return index_.WithTag(tag); }
  template <class T>
  T* FindObjectOfType() const {
    return static_cast<T*>(FindObjectOfType(T::StaticType()));
  }
  // "Root/Child/Grandchild", active or not.
  GameObject* FindPath(std::string_view path) const;
  int CountActiveWithTag(std::string_view tag) const;
  int CountActiveOfType(const TypeInfo& type) const;
  size_t objectCount() const;
  // Visits every object of both scenes depth first (no callbacks may run inside).
  template <class F>
  void ForEachObject(F&& visit) const {
    for (const Scene* s : {&active_, &persistent_})
      for (const auto& root : s->roots) VisitTree(*root, visit);
  }

  // Visits the active objects of both scenes depth first; the inside of an
  // inactive object is skipped, and so is the inside of one `visit` returns
  // false for (no callbacks may run inside).
  template <class F>
  void ForEachActiveObject(F&& visit) const {
    for (const Scene* s : {&active_, &persistent_})
      for (const auto& root : s->roots) VisitActiveTree(*root, visit);
  }

  // Kept up by the world; GameObject::SetTag reports to it.
  ObjectIndex& index() { return index_; }

  // Delayed calls and sequences.
  InvokeQueue& invokes() { return invokes_; }
  RoutineRunner& routines() { return routines_; }

  // Subsystems.
  template <class T, class... Args>
  T& AddSubsystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    subsystems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* GetSubsystem() const {
    for (const auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Building objects: detached until placed, no callbacks yet, woken by ActivateLoaded.
  std::unique_ptr<GameObject> NewDetached(std::string name);
  GameObject& AttachChild(GameObject& parent, std::unique_ptr<GameObject> child);
  GameObject& PlaceLoaded(std::unique_ptr<GameObject> root, GameObject* parent);
  void ActivateLoaded(GameObject& root);
  // A component freed without being destroyed (its build failed) leaves the update list.
  void ForgetComponent(Component& component);
  // A template or scene that failed to build is a fault of the game's data,
  // whoever caught the error: the frame ends and Frame throws it as a
  // LoadError, so the program stops with its message (exit status 2).
  void NoteLoadFailure(const std::string& message);
  // What a component's hook, delayed call or sequence threw: a fault in the
  // game's data (a DataError) is noted as a load failure and stops the game,
  // anything else is the component's own bug and only logged by the caller.
  void NoteIfDataFault(const std::exception& error);
  bool hasLoadFailure() const { return !loadFailure_.empty(); }

  void RunStarts();

 private:
  template <class F>
  static void VisitTree(GameObject& go, F& visit) {
    visit(go);
    for (Transform* child : go.transform().children()) VisitTree(child->gameObject(), visit);
  }
  template <class F>
  static void VisitActiveTree(GameObject& go, F& visit) {
    if (!go.activeSelf() || !visit(go)) return;
    for (Transform* child : go.transform().children()) VisitActiveTree(child->gameObject(), visit);
  }
  static bool ParentActive(const GameObject& go);
  void ActivateTree(GameObject& root);
  static void Renumber(std::vector<std::unique_ptr<GameObject>>& siblings, size_t from);
  void DeactivateTree(GameObject& root);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RegisterComponent(Component& c);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void FlushDestroyQueue();
  void CompactUpdateList();
  std::unique_ptr<GameObject> Detach(GameObject& object);
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(const GameObject& object);
  void UpdatePhase(void (Component::*hook)(), unsigned which);
  bool HeldFrame(double realDelta);
  // By index: a subsystem may be added while the others take their turn.
  template <class F>
  void ForEachSubsystem(F&& call) {
    for (size_t i = 0; i < subsystems_.size(); ++i) call(*subsystems_[i]);
  }

  // Lists of handles for walking a hierarchy, reused so that activating and
  // destroying allocate nothing; one per nesting level (callbacks may activate
  // more while a walk is under way), in a deque so outer levels keep theirs.
  class ScratchList;
  std::deque<std::vector<Handle>> scratch_;
  size_t scratchDepth_ = 0;

  FrameClock clock_;
  Scene active_;
  Scene persistent_;
  std::string pendingScene_;
  SceneBuilder pendingBuild_ = nullptr;
  // Every component, with the frame hooks it has; a destroyed one's slot is empty.
  struct Updating {
    Component* component;
    unsigned hooks;
  };
  std::vector<Updating> updateList_;
  size_t deadUpdateSlots_ = 0;
  std::vector<Handle> pendingStarts_, startScratch_;
  std::vector<Handle> destroyQueue_, componentDestroyQueue_;
  // The queues' storage between flushes, so a frame that destroys something allocates nothing.
  std::vector<Handle> destroyScratch_, componentDestroyScratch_;
  InvokeQueue invokes_;
  RoutineRunner routines_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  World* previous_ = nullptr;
  std::string loadFailure_;
  bool focused_ = true;
  // Look-ups sort lazily, so they change it even when the world is const.
  mutable ObjectIndex index_;
};

}  // namespace engine
