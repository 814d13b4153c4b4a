/*
 * Runs the game frame by frame and owns its objects through the roots of an active and a
 * persistent scene. Frame sets the clock, then calls component hooks and subsystems in a fixed
 * order, and ends with destruction, scene change and rendering. Hooks may create, destroy or
 * switch off objects, so tree walks collect handles and resolve them again after calls, while the
 * update list is walked by index and its slots are emptied, not erased. Activation calls Awake and
 * OnEnable at once but queues Start for RunStarts. Destroy also queues; DestroyNow runs callbacks
 * before it frees anything.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/LoadError.h"
#include "engine/core/TypeInfo.h"
#include "engine/services/Clock.h"
#include "engine/services/DataError.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// The newest world. Each world remembers the one before it and puts it back when destroyed, so
// nested worlds must end in reverse order of their making.
World* g_current = nullptr;

// A component's hook failing is the component's bug: log it, keep the game
// running. A fault in the game's data stops it at the end of the frame.
template <class F>
void Guarded(Component& c, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string(hook) + " of " + c.type().name + " on '" + c.gameObject().path() + "' failed: " + e.what());
    // The exception goes no further here. A DataError is also noted, and Frame throws it once the
    // frame is finished.
    c.gameObject().world().NoteIfDataFault(e);
  }
}

// The cast is unchecked, so T must match the kind of object the handle was taken from.
template <class T>
T* Resolve(Handle h) {
  return static_cast<T*>(Object::Resolve(h));
}

}  // namespace

// Borrows a handle list from a stack of reusable ones. A hook called during one tree walk may
// begin another, and the depth count gives each nested walk its own list. The pointer is held
// while deeper walks may add lists, so growing scratch_ must leave its existing elements in place.
class World::ScratchList {
 public:
  explicit ScratchList(World& world) : world_(world) {
    if (world_.scratchDepth_ == world_.scratch_.size()) world_.scratch_.emplace_back();
    list_ = &world_.scratch_[world_.scratchDepth_++];
    list_->clear();
  }
  ~ScratchList() { --world_.scratchDepth_; }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;
  std::vector<Handle>& operator*() { return *list_; }

 private:
  World& world_;
  std::vector<Handle>* list_;
};

unsigned long long CurrentFrameNumber() { return g_current ? g_current->clock().frame : 0; }

World::World() : previous_(g_current) {
  g_current = this;
  active_.name = "";
  persistent_.name = "DontDestroyOnLoad";
  updateList_.reserve(1024);
  pendingStarts_.reserve(256);
  startScratch_.reserve(256);
  for (auto* queue : {&destroyQueue_, &componentDestroyQueue_, &destroyScratch_, &componentDestroyScratch_})
    queue->reserve(256);
  invokes_.Reserve(1024);
}

World::~World() {
  // Tear down without callbacks into half-destroyed objects: components may
  // look at others in OnDestroy, so run the callbacks first, then free.
  for (Scene* s : {&active_, &persistent_})
    while (!s->roots.empty()) DestroyNow(*s->roots.back());
  // Subsystems go after the objects, so OnDestroy hooks can still reach them, and g_current is
  // restored last, so those hooks still see this world.
  subsystems_.clear();
  g_current = previous_;
}

World* World::Current() { return g_current; }

// Frame reads the scale once, near its start, so a change made by a hook first shows in the next
// frame's deltaTime. A negative scale becomes 0.
void World::SetTimeScale(float scale) { clock_.timeScale = scale < 0 ? 0 : scale; }

void World::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  // A handler may activate or destroy objects: walk by index, skip the gone.
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* comp = updateList_[i].component;
    // Having started is not required here, so a component still waiting for its Start hears of the
    // change too.
    if (!comp || !comp->live_) continue;
    Guarded(*comp, "OnFocusChanged", [&] { comp->OnFocusChanged(focused); });
  }
}

// ---------------------------------------------------------------- the frame

void World::Frame(double realDelta) {
  if (HeldFrame(realDelta)) return;
  FrameClock& c = clock_;
  ++c.frame;
  c.unscaledDeltaTime = realDelta;
  // The cap applies after scaling: with a cap of 0.1 and a scale of 2, a frame of 0.08 s gives
  // 0.1, not 0.16. The unscaled length is not capped.
  c.deltaTime = std::min(realDelta * c.timeScale, c.maxDeltaTime);
  Clock::AdvanceReal(realDelta);

  ForEachSubsystem([](Subsystem& s) { s.RouteInput(); });
  RunStarts();

  c.fixedAccumulator += c.deltaTime;
  // Adding 0.5 rounds to the nearest count, so a cap of 0.1 and a step of 0.02 give 5 even if the
  // division comes out just under 5. The 1e-9 in the loop likewise lets a step run when rounding
  // leaves the accumulator a hair short.
  const int maxSteps = static_cast<int>(c.maxDeltaTime / c.fixedDeltaTime + 0.5);
  for (int step = 0; step < maxSteps && c.fixedAccumulator >= c.fixedDeltaTime - 1e-9; ++step) {
    // Time::deltaTime() gives the fixed step while this is set, so it has to be cleared before
    // Update runs.
    c.inFixedStep = true;
    UpdatePhase(&Component::FixedUpdate, kFixedUpdateHook);
    ForEachSubsystem([&](Subsystem& s) { s.PhysicsStep(static_cast<float>(c.fixedDeltaTime)); });
    c.inFixedStep = false;
    c.fixedAccumulator -= c.fixedDeltaTime;
  }
  // The tolerance can leave a tiny negative remainder, which must not be carried into the next
  // frame.
  if (c.fixedAccumulator < 0) c.fixedAccumulator = 0;
  // Components enabled by the fixed steps get their Start before this frame's Update.
  RunStarts();

  UpdatePhase(&Component::Update, kUpdateHook);
  ForEachSubsystem(
      [&](Subsystem& s) { s.AfterUpdate(static_cast<float>(c.deltaTime), static_cast<float>(c.unscaledDeltaTime)); });
  invokes_.RunDue(c.deltaTime, c.frame);
  routines_.Resume(c.deltaTime, c.unscaledDeltaTime, c.frame);
  ForEachSubsystem(
      [&](Subsystem& s) { s.AdvanceTweens(static_cast<float>(c.deltaTime), static_cast<float>(c.unscaledDeltaTime)); });
  UpdatePhase(&Component::LateUpdate, kLateUpdateHook);
  RunStarts();

  // Objects destroyed during the frame go before the scene changes and before rendering, so they
  // are not in this frame's picture.
  FlushDestroyQueue();
  if (pendingBuild_) {
    SceneBuilder build = std::exchange(pendingBuild_, nullptr);
    const std::string name = std::move(pendingScene_);  // the new scene may ask for another
    LoadSceneNow(name, build);
    // The new scene is rendered in this same frame, so its Start hooks must run first.
    RunStarts();
  }
  ForEachSubsystem([](Subsystem& s) { s.Render(); });

  // Advanced last, so hooks see the time at which the frame began.
  c.time += c.deltaTime;
  c.unscaledTime += c.unscaledDeltaTime;
  if (!loadFailure_.empty()) throw LoadError(loadFailure_);
}

void World::NoteLoadFailure(const std::string& message) {
  // The first message is kept; later ones do not replace it.
  if (loadFailure_.empty()) loadFailure_ = message;
}

void World::NoteIfDataFault(const std::exception& error) {
  if (dynamic_cast<const DataError*>(&error)) NoteLoadFailure(error.what());
}

// Empties the component's slot instead of erasing it, because UpdatePhase or SetFocused may be
// walking the list by index. A second call does nothing, since updateSlot_ is then -1.
// CompactUpdateList removes the empty slots later.
void World::ForgetComponent(Component& c) {
  if (c.updateSlot_ < 0 || static_cast<size_t>(c.updateSlot_) >= updateList_.size()) return;
  if (updateList_[static_cast<size_t>(c.updateSlot_)].component == &c) {
    updateList_[static_cast<size_t>(c.updateSlot_)].component = nullptr;
    ++deadUpdateSlots_;
  }
  c.updateSlot_ = -1;
}

// A frame while a subsystem holds the world: its clocks stand still.
bool World::HeldFrame(double realDelta) {
  bool held = false;
  ForEachSubsystem([&](Subsystem& s) { held = held || s.HoldsWorld(); });
  // A held frame runs no hooks from the update list, no starts, no destruction and no scene
  // change. Whatever is queued waits for the first frame that is not held.
  if (!held) return false;
  ForEachSubsystem([](Subsystem& s) { s.RouteInput(); });
  ForEachSubsystem([&](Subsystem& s) { s.WhileHolding(static_cast<float>(realDelta)); });
  ForEachSubsystem([](Subsystem& s) { s.Render(); });
  return true;
}

void World::UpdatePhase(void (Component::*hook)(), unsigned which) {
  // Components added during the phase are appended and have not started yet,
  // so they are skipped until the next frame.
  for (size_t i = 0; i < updateList_.size(); ++i) {
    // A copy, because the hook may add components and so move the list's storage.
    const Updating entry = updateList_[i];
    // The mask is tested first, so a component without this hook is skipped without touching its
    // memory.
    if (!(entry.hooks & which)) continue;
    Component* comp = entry.component;
    if (!comp || !comp->live_ || !comp->started_) continue;
    Guarded(*comp, "Update", [&] { (comp->*hook)(); });
  }
}

void World::RunStarts() {
  // Start may activate more objects; keep going until nothing is left.
  for (int round = 0; round < 16 && !pendingStarts_.empty(); ++round) {
    // Starts queued from here on land in the emptied list and wait for the next round. After 16
    // rounds the rest stay queued for the next RunStarts, so a chain of Starts that keeps making
    // more cannot hang the frame.
    startScratch_.swap(pendingStarts_);
    pendingStarts_.clear();
    for (Handle h : startScratch_) {
      Component* comp = Resolve<Component>(h);
      // A component disabled before its Start is dropped here; enabling it again queues it again.
      // The started_ test also covers a handle that was queued twice.
      if (!comp || comp->started_ || !comp->live_) continue;
      comp->started_ = true;
      Guarded(*comp, "Start", [&] { comp->Start(); });
    }
    startScratch_.clear();
  }
}

// ---------------------------------------------------------------- lifecycle

bool World::ParentActive(const GameObject& go) {
  const Transform* p = go.transform().parent();
  return !p || p->gameObject().activeInHierarchy_;
}

// live_ is set before the hook, so code that checks it during OnEnable does not enable the
// component a second time. The handle is taken first because OnEnable may destroy the component.
// Start is queued on each enabling until it has run once.
void World::EnableComponent(Component& c) {
  c.live_ = true;
  Handle h = c.handle();
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  Component* still = Resolve<Component>(h);
  if (still && !still->started_) pendingStarts_.push_back(h);
}

// Clears live_ first, which takes the component out of the update phases and makes RunStarts drop
// a Start still waiting.
void World::DisableComponent(Component& c) {
  c.live_ = false;
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::ActivateTree(GameObject& root) {
  // Mark first, call after: callbacks may change the hierarchy, so work from handles.
  ScratchList list(*this);
  std::vector<Handle>& activated = *list;
  auto mark = [&](auto& self, GameObject& go) -> void {
    // An object switched off by its own flag keeps its whole subtree inactive, whatever the flags
    // below it say.
    if (!go.activeSelf_ || go.activeInHierarchy_ || go.destroying_) return;
    go.activeInHierarchy_ = true;
    index_.Activated(go);
    activated.push_back(go.handle());
    for (Transform* child : go.transform().children()) self(self, child->gameObject());
  };
  mark(mark, root);
  for (Handle h : activated) {
    for (size_t i = 0;; ++i) {
      // Resolved anew on each pass, since a hook may have destroyed or deactivated the object.
      // Components added by a hook are reached too, because the size is read again.
      GameObject* go = Resolve<GameObject>(h);
      if (!go || !go->activeInHierarchy_ || i >= go->components_.size()) break;
      Component& comp = *go->components_[i];
      Handle ch = comp.handle();
      // Awake runs once in a component's life unless Revive resets it, and it runs for disabled
      // components too. Each component gets Awake and then OnEnable before the next one gets its
      // Awake.
      if (!comp.awoken_) {
        comp.awoken_ = true;
        Guarded(comp, "Awake", [&] { comp.Awake(); });
      }
      go = Resolve<GameObject>(h);
      Component* c = Resolve<Component>(ch);
      if (!go || !c || !go->activeInHierarchy_) break;
      // Awake may have called SetEnabled, which already enables the component; live_ prevents a
      // second OnEnable.
      if (c->isEnabled() && !c->live_) EnableComponent(*c);
    }
  }
}

// Makes an inactive tree go through Awake and Start again at its next activation. No OnDestroy is
// called, and field values stay as they are. An active object is refused, since its components are
// in the middle of their lives.
void World::Revive(GameObject& object) {
  if (object.activeInHierarchy_) {
    Log::Error("Revive: '" + object.path() + "' is active");
    return;
  }
  auto reset = [](auto& self, GameObject& go) -> void {
    for (auto& comp : go.components_) {
      comp->awoken_ = false;
      comp->started_ = false;
    }
    for (Transform* child : go.transform().children()) self(self, child->gameObject());
  };
  reset(reset, object);
}

void World::DeactivateTree(GameObject& root) {
  ScratchList list(*this);
  std::vector<Handle>& deactivated = *list;
  auto mark = [&](auto& self, GameObject& go) -> void {
    if (!go.activeInHierarchy_) return;
    // The whole tree is marked before any OnDisable runs, so a hook sees its descendants as
    // inactive already.
    go.activeInHierarchy_ = false;
    index_.Deactivated(go);
    deactivated.push_back(go.handle());
    for (Transform* child : go.transform().children()) self(self, child->gameObject());
  };
  mark(mark, root);
  for (Handle h : deactivated) {
    for (size_t i = 0;; ++i) {
      GameObject* go = Resolve<GameObject>(h);
      if (!go || i >= go->components_.size()) break;
      Component& comp = *go->components_[i];
      // Routines stop even on disabled components. Disabling a single component through SetEnabled
      // leaves its routines running, and calls held in invokes_ are cancelled only on destruction.
      routines_.StopAll(comp);
      if (comp.live_) DisableComponent(comp);
    }
  }
}

void World::SetActive(GameObject& go, bool active) {
  if (go.activeSelf_ == active) return;
  go.activeSelf_ = active;
  // Under an inactive parent only the flag changes; the object comes alive when ActivateTree
  // reaches it. An object without a parent must also be found among the roots, because one that is
  // not placed yet is left to ActivateLoaded.
  if (active && !go.activeInHierarchy_ && ParentActive(go) && go.transform().parent() != nullptr) {
    ActivateTree(go);
  } else if (active && !go.activeInHierarchy_ && !go.transform().parent() && !go.destroying_ &&
             std::any_of(SiblingsOf(go).begin(), SiblingsOf(go).end(), [&](const auto& r) { return r.get() == &go; })) {
    ActivateTree(go);  // a placed root
  } else if (!active && go.activeInHierarchy_) {
    DeactivateTree(go);
  }
}

void World::SetEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  // On an inactive object only the flag changes, and ActivateTree consults it later.
  if (!b.gameObject().activeInHierarchy_) return;
  if (enabled && !b.live_) EnableComponent(b);
  else if (!enabled && b.live_) DisableComponent(b);
}

// The hook mask is read once, here, so it must not change during the component's life. The slot
// number lets ForgetComponent find the entry without a search.
void World::RegisterComponent(Component& c) {
  c.updateSlot_ = static_cast<int>(updateList_.size());
  updateList_.push_back({&c, c.frameHooks()});
  index_.Made(c);
}

// Returns null for an abstract type, and also when the new component was destroyed by its own
// Awake or OnEnable. On an inactive object both hooks wait for ActivateTree.
Component* World::AddComponent(GameObject& go, const TypeInfo& type) {
  if (!type.create) {
    Log::Error("Cannot add " + type.name + ": it is abstract");
    return nullptr;
  }
  auto owned = type.create();
  Component* c = owned.get();
  // Set only after create() returns, so a component's constructor cannot use its game object.
  c->owner_ = &go;
  go.components_.push_back(std::move(owned));
  RegisterComponent(*c);
  if (go.activeInHierarchy_) index_.ComponentAdded(*c);
  if (go.activeInHierarchy_) {
    Handle ch = c->handle();
    c->awoken_ = true;
    Guarded(*c, "Awake", [&] { c->Awake(); });
    c = Resolve<Component>(ch);
    if (c && c->gameObject().activeInHierarchy_ && c->isEnabled() && !c->live_) EnableComponent(*c);
    c = Resolve<Component>(ch);
  }
  return c;
}

// ---------------------------------------------------------------- objects

std::unique_ptr<GameObject> World::NewDetached(std::string name) {
  // The result is known to the index but is in no sibling list; the caller owns it until
  // PlaceLoaded.
  auto made = std::make_unique<GameObject>(*this, std::move(name));
  index_.Made(*made);
  return made;
}

// The parent keeps two lists in the same order, ownedChildren_ for ownership and children_ for the
// transforms. Code that changes one must change the other.
GameObject& World::AttachChild(GameObject& parent, std::unique_ptr<GameObject> child) {
  GameObject& ref = *child;
  ref.transform_.parent_ = &parent.transform_;
  parent.transform_.children_.push_back(&ref.transform_);
  parent.ownedChildren_.push_back(std::move(child));
  ref.sibling_ = static_cast<int>(parent.ownedChildren_.size()) - 1;
  return ref;
}

GameObject& World::PlaceLoaded(std::unique_ptr<GameObject> root, GameObject* parent) {
  if (parent) return AttachChild(*parent, std::move(root));
  GameObject& ref = *root;
  active_.roots.push_back(std::move(root));
  ref.sibling_ = static_cast<int>(active_.roots.size()) - 1;
  return ref;
}

// Kept apart from PlaceLoaded so that a tree can be completed before any Awake runs. Inactive
// roots, and those under an inactive parent, are left alone.
void World::ActivateLoaded(GameObject& root) {
  if (root.activeSelf_ && ParentActive(root)) ActivateTree(root);
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  GameObject& go = PlaceLoaded(NewDetached(std::move(name)), parent);
  ActivateLoaded(go);
  return go;
}

// The object goes on working until FlushDestroyQueue. The flag keeps it from being queued twice.
void World::Destroy(GameObject& go) {
  if (go.pendingDestroy_ || go.destroying_) return;
  go.pendingDestroy_ = true;
  destroyQueue_.push_back(go.handle());
}

// There is no flag against queueing twice: the second handle no longer resolves once the component
// is gone.
void World::Destroy(Component& c) { componentDestroyQueue_.push_back(c.handle()); }

void World::DestroyImmediate(GameObject& go) { DestroyNow(go); }

void World::FlushDestroyQueue() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Taken out of the queues, which get the spare storage: destroying may queue more.
    std::vector<Handle> objects = std::move(destroyScratch_), components = std::move(componentDestroyScratch_);
    objects.swap(destroyQueue_);
    components.swap(componentDestroyQueue_);
    // Components go before objects, so a component queued along with its own object is already
    // gone when the object's tree is collected.
    for (Handle h : components)
      if (auto* c = Resolve<Component>(h)) DestroyComponentNow(*c);
    for (Handle h : objects)
      if (auto* go = Resolve<GameObject>(h)) DestroyNow(*go);
    objects.clear();
    components.clear();
    destroyScratch_ = std::move(objects);
    componentDestroyScratch_ = std::move(components);
  }
  // Worth the pass only when over a quarter of the slots are empty: 65 empty of 200 compacts (260
  // > 200), 65 of 300 does not. Compacting shifts the slots, so it must not happen while the list
  // is being walked.
  if (deadUpdateSlots_ > 64 && deadUpdateSlots_ * 4 > updateList_.size()) CompactUpdateList();
}

void World::CompactUpdateList() {
  std::erase_if(updateList_, [](const Updating& u) { return u.component == nullptr; });
  for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i].component->updateSlot_ = static_cast<int>(i);
  deadUpdateSlots_ = 0;
}

void World::DestroyComponentNow(Component& c) {
  GameObject& go = c.gameObject();
  Handle ch = c.handle();
  if (c.live_) DisableComponent(c);
  if (auto* still = Resolve<Component>(ch); still && still->awoken_)
    Guarded(*still, "OnDestroy", [&] { still->OnDestroy(); });
  // OnDisable or OnDestroy may have destroyed the component already, so it is looked up again
  // before use.
  Component* still = Resolve<Component>(ch);
  if (!still) return;
  invokes_.Cancel(*still);
  routines_.StopAll(*still);
  index_.Unmade(*still);
  ForgetComponent(*still);
  if (go.activeInHierarchy_) index_.ComponentRemoved(*still);
  // This frees the component, so everything that holds a pointer to it has to be cleared above.
  std::erase_if(go.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == still; });
}

void World::DestroyNow(GameObject& root) {
  if (root.destroying_) return;
  ScratchList list(*this);
  std::vector<Handle>& tree = *list;
  auto collect = [&](auto& self, GameObject& go) -> void {
    // Marking the whole tree first makes a nested DestroyNow from a hook return at once, and stops
    // ActivateTree from waking a part of it.
    go.destroying_ = true;
    tree.push_back(go.handle());
    for (Transform* child : go.transform().children()) self(self, child->gameObject());
  };
  collect(collect, root);
  Handle rootHandle = root.handle();

  if (root.activeInHierarchy_) DeactivateTree(root);
  for (Handle h : tree) {
    for (size_t i = 0;; ++i) {
      GameObject* go = Resolve<GameObject>(h);
      if (!go || i >= go->components_.size()) break;
      Component& comp = *go->components_[i];
      // A component that was never awake gets no OnDestroy. Nothing is freed in this pass, so
      // hooks can still look at other objects of the tree.
      if (comp.awoken_) Guarded(comp, "OnDestroy", [&] { comp.OnDestroy(); });
    }
  }
  for (Handle h : tree) {
    GameObject* go = Resolve<GameObject>(h);
    if (!go) continue;
    index_.Unmade(*go);
    for (auto& comp : go->components_) {
      invokes_.Cancel(*comp);
      routines_.StopAll(*comp);
      index_.Unmade(*comp);
      ForgetComponent(*comp);
    }
  }
  // Freeing the root frees its descendants, which are owned through ownedChildren_.
  if (GameObject* r = Resolve<GameObject>(rootHandle)) Detach(*r).reset();
}

// persistent_ matters only for an object without a parent; a child's list is its parent's.
std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(const GameObject& go) {
  if (Transform* p = go.transform_.parent_) return p->gameObject().ownedChildren_;
  return go.persistent_ ? persistent_.roots : active_.roots;
}

void World::Renumber(std::vector<std::unique_ptr<GameObject>>& siblings, size_t from) {
  for (size_t i = from; i < siblings.size(); ++i) siblings[i]->sibling_ = static_cast<int>(i);
}

// Takes the object out of its parent or scene and hands over ownership, or returns null if it is
// in no list. Dropping the result destroys the object. Its sibling_ is out of date until it is
// placed again.
std::unique_ptr<GameObject> World::Detach(GameObject& go) {
  auto& siblings = SiblingsOf(go);
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &go; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  const size_t place = static_cast<size_t>(it - siblings.begin());
  siblings.erase(it);
  // Only those behind the gap move: taking place 2 out of 5 renumbers the last two.
  Renumber(siblings, place);
  if (Transform* p = go.transform_.parent_) std::erase(p->children_, &go.transform_);
  go.transform_.parent_ = nullptr;
  return owned;
}

void World::Reparent(GameObject& child, GameObject* parent, bool worldPositionStays) {
  if (parent == (child.transform_.parent_ ? &child.transform_.parent_->gameObject() : nullptr)) return;
  if (parent && parent->transform_.IsChildOf(child.transform_)) {
    Log::Error("Cannot make '" + child.path() + "' a child of its own descendant");
    return;
  }
  // World values are computed through the old parent, so they must be read before Detach.
  Vec3 pos = child.transform_.position();
  Vec3 euler = child.transform_.eulerAngles();
  Vec3 scale = child.transform_.lossyScale();
  // Read from the old root, so a child taken out of a persistent tree becomes a persistent root
  // itself.
  bool wasPersistent = child.transform_.root().gameObject().persistent_;
  bool wasActive = child.activeInHierarchy_;
  std::unique_ptr<GameObject> owned = Detach(child);
  if (!owned) return;
  if (parent) {
    AttachChild(*parent, std::move(owned));
  } else {
    child.persistent_ = wasPersistent;
    auto& roots = (wasPersistent ? persistent_ : active_).roots;
    roots.push_back(std::move(owned));
    child.sibling_ = static_cast<int>(roots.size()) - 1;
  }
  index_.Reordered();
  if (worldPositionStays) {
    child.transform_.SetPosition(pos);
    child.transform_.SetEulerAngles(euler);
    Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent of 2 gives a local 3. Under a parent scale of 0 the world
    // value is used as it is.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    child.transform_.SetLocalScale(
        {safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y), safeDiv(scale.z, parentScale.z)});
  }
  // Hooks run only if the move changes whether the object is active; going from one active parent
  // to another calls none.
  bool nowActive = child.activeSelf_ && ParentActive(child);
  if (nowActive && !wasActive) ActivateTree(child);
  else if (!nowActive && wasActive) DeactivateTree(child);
}

int World::SiblingIndex(const GameObject& go) const {
  // The const_cast is needed because SiblingsOf returns a list that can be changed; this function
  // only reads it. An object that is not in the list also gives 0.
  auto& siblings = const_cast<World*>(this)->SiblingsOf(go);
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &go) return static_cast<int>(i);
  return 0;
}

void World::SetSiblingIndex(GameObject& go, int index) {
  auto& siblings = SiblingsOf(go);
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &go; });
  if (it == siblings.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  // The index counts places after removal: moving A to 2 in A B C D gives B C A D. Negative values
  // mean first, and too large ones mean last.
  size_t at = std::min(static_cast<size_t>(std::max(index, 0)), siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
  Renumber(siblings, 0);
  index_.Reordered();
  if (Transform* p = go.transform_.parent_) {
    // Rebuilt from the owning list so that both keep the same order.
    p->children_.clear();
    for (auto& s : siblings) p->children_.push_back(&s->transform_);
  }
}

void World::DontDestroyOnLoad(GameObject& go) {
  // The whole tree moves, whichever of its objects was given, because scenes hold only roots.
  GameObject& root = go.transform_.root().gameObject();
  if (root.persistent_) return;
  auto& roots = active_.roots;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == roots.end()) return;
  root.persistent_ = true;
  persistent_.roots.push_back(std::move(*it));
  root.sibling_ = static_cast<int>(persistent_.roots.size()) - 1;
  // Computed before the erase, which makes the iterator invalid.
  const size_t place = static_cast<size_t>(it - roots.begin());
  roots.erase(it);
  Renumber(roots, place);
  index_.Reordered();
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(std::string_view name, SceneBuilder build) {
  // Only noted here; Frame loads it after the destroy queue is empty. A second request before then
  // replaces the first.
  pendingScene_ = std::string(name);
  pendingBuild_ = build;
}

void World::LoadSceneNow(std::string_view name, SceneBuilder build) {
  // Subsystems are told while the old scene's objects still exist. Persistent roots are not
  // touched by the loop below.
  ForEachSubsystem([](Subsystem& s) { s.SceneUnloading(); });
  while (!active_.roots.empty()) DestroyNow(*active_.roots.back());
  active_.name = std::string(name);
  build(*this, name);
}

// ---------------------------------------------------------------- finding

GameObject* World::FindWithTag(std::string_view tag) const { return index_.FirstWithTag(tag); }

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const { return index_.WithTag(tag); }

Component* World::FindObjectOfType(const TypeInfo& type) const { return index_.FirstOfType(type); }

std::vector<Component*> World::FindObjectsOfType(const TypeInfo& type) const {
  std::vector<Component*> out;
  index_.OfType(type, out);
  return out;
}

void World::FindObjectsOfType(const TypeInfo& type, std::vector<Component*>& out) const { index_.OfType(type, out); }

GameObject* World::FindPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  // "/Panel/Text" gives the root name "Panel" and the rest "Text"; "Panel/" leaves the rest empty
  // and finds Panel itself.
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const Scene* s : {&active_, &persistent_}) {
    for (const auto& root : s->roots) {
      if (root->name != rootName) continue;
      if (rest.empty()) return root.get();
      // If this root lacks the rest of the path, the search goes on to other roots of the same
      // name, the active scene's before the persistent ones.
      if (Transform* t = root->transform().Find(rest)) return &t->gameObject();
    }
  }
  return nullptr;
}

int World::CountActiveWithTag(std::string_view tag) const { return index_.CountWithTag(tag); }

int World::CountActiveOfType(const TypeInfo& type) const { return index_.CountOfType(type); }

size_t World::objectCount() const {
  size_t n = 0;
  // Counts by visiting the objects, so the cost grows with their number.
  ForEachObject([&](GameObject&) { ++n; });
  return n;
}

}  // namespace engine
