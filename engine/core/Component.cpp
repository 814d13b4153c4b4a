/*
 * Carries out a component's requests for delayed calls, sequences and switching by passing them to
 * the world of its game object, which holds the queues. Methods named by text are first looked up
 * in the component's type description, and a name that does not fit is logged and otherwise
 * ignored. These calls go through the owner pointer, so the component must already be attached to
 * an object. The base type and Behaviour also get their type descriptions here.
 */
#include "engine/core/Component.h"

#include "engine/core/Describe.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {

// Filled in by hand because MakeTypeInfo needs a base type and this is the root of the chain. The
// local static is built on first call, so derived types may ask for it during start-up in whatever
// order their files are initialised.
const TypeInfo& Component::StaticType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Component";
    return t;
  }();
  return info;
}
// The comma expression runs Add for its effect and gives the constant its value.
[[maybe_unused]] static const bool kRegisteredComponent = (TypeRegistry::Add(Component::StaticType()), true);

// Normally the world has let go of the component before it is freed; a
// component of a build that failed never got that far.
Component::~Component() {
  // The owner test covers a component that was never attached to an object.
  if (updateSlot_ >= 0 && owner_) owner_->world().ForgetComponent(*this);
}

namespace {

// Finds a method that can be called later with no argument. type() is virtual, so the search
// starts at the component's actual class. Sequences and methods with a parameter are refused,
// since a delayed call has no value to pass; the caller gets null and queues nothing.
const MethodInfo* PlainMethod(const Component& c, std::string_view method) {
  const MethodInfo* m = c.type().findMethod(method);
  if (!m || m->isRoutine() || m->arg != ArgKind::None) {
    Log::Error("Delayed call: " + c.type().name + " has no method " + std::string(method) + " without argument");
    return nullptr;
  }
  return m;
}

}  // namespace

void Component::Invoke(std::string_view method, float delay) {
  // -1 stands where InvokeRepeating passes its rate. The current frame number goes along with both
  // kinds of request.
  if (const MethodInfo* m = PlainMethod(*this, method))
    owner_->world().invokes().Add(*this, *m, delay, -1, owner_->world().clock().frame);
}

void Component::InvokeRepeating(std::string_view method, float firstDelay, float rate) {
  if (const MethodInfo* m = PlainMethod(*this, method))
    owner_->world().invokes().Add(*this, *m, firstDelay, rate, owner_->world().clock().frame);
}

void Component::CancelInvoke() { owner_->world().invokes().Cancel(*this); }
void Component::CancelInvoke(std::string_view method) { owner_->world().invokes().Cancel(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return owner_->world().invokes().IsPending(*this, method); }

void Component::StartCoroutine(std::string_view name) { StartCoroutine(name, Arg{}); }

void Component::StartCoroutine(std::string_view name, const Arg& arg) {
  const MethodInfo* m = type().findMethod(name);
  if (!m || !m->isRoutine()) {
    Log::Error("StartCoroutine: " + type().name + " has no sequence " + std::string(name));
    return;
  }
  // Tested before the sequence is created, so a refused start runs none of its code.
  if (!owner_->activeInHierarchy()) {
    Log::Error("StartCoroutine " + std::string(name) + ": '" + owner_->path() + "' is inactive");
    return;
  }
  owner_->world().routines().Start(*this, m->routine(*this, arg), std::string(name));
}

// Takes a sequence that already exists, so there is no lookup. If the object is inactive, the
// sequence is dropped on return.
void Component::StartCoroutine(Routine routine, std::string_view name) {
  if (!owner_->activeInHierarchy()) {
    Log::Error("StartCoroutine " + std::string(name) + ": '" + owner_->path() + "' is inactive");
    return;
  }
  owner_->world().routines().Start(*this, std::move(routine), std::string(name));
}

void Component::StopCoroutine(std::string_view name) { owner_->world().routines().Stop(*this, name); }
void Component::StopAllCoroutines() { owner_->world().routines().StopAll(*this); }

// Goes through the world instead of setting enabled_ directly, so that the world can act on the
// change.
void Behaviour::SetEnabled(bool enabled) { gameObject().world().SetEnabled(*this, enabled); }

MOONBROOM_DESCRIBE(Behaviour, Component) {
  // A property, not a plain field, so that loaded data and text edits also go through SetEnabled.
  // That call uses the owner, so the component must be attached before its fields are loaded.
  type.property<bool>("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

}  // namespace engine
