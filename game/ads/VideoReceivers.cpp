/*
 * Looks up each receiver by name at the moment of the call and checks the kind of method before
 * using it. When the type, the object or a fitting method is absent, it logs a warning and returns
 * false, and the outcome goes no further.
 */
#include "game/ads/VideoReceivers.h"

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace game {
namespace {

using engine::Arg;
using engine::Component;
using engine::Log;
using engine::TypeRegistry;

// Each step passes a null on, so an unregistered type, a missing static field and an unset
// instance all end as nullptr.
Component* PlayInterface() {
  const engine::TypeInfo* type = TypeRegistry::Find("PlayUIManager");
  const engine::StaticFieldInfo* field = type ? type->findStatic("instance") : nullptr;
  engine::Object* target = field && field->deref ? field->deref() : nullptr;
  return dynamic_cast<Component*>(target);
}

void Missing(std::string_view what) { Log::Warn("No " + std::string(what) + " to receive the video's outcome"); }

}  // namespace

bool VideoReceivers::EarnCoinsResult(const std::string& result) {
  const engine::TypeInfo* type = TypeRegistry::Find("MainUIManager");
  engine::World* world = engine::World::Current();
  // The menu is searched for in the current world, not through a static instance as PlayInterface
  // does, so without a world there is no receiver.
  Component* menu = type && world ? world->FindObjectOfType(*type) : nullptr;
  const engine::MethodInfo* method = menu ? menu->type().findMethod("EarnCoinsByVideoResultFunc") : nullptr;
  if (!method || method->arg != engine::ArgKind::String || method->isRoutine()) {
    Missing("MainUIManager");
    return false;
  }
  method->call(*menu, Arg::String(result));
  return true;
}

bool VideoReceivers::StartPlaySequence(std::string_view sequence, std::string_view message) {
  Component* play = PlayInterface();
  const engine::MethodInfo* method = play ? play->type().findMethod(sequence) : nullptr;
  if (!method || !method->isRoutine()) {
    Missing("PlayUIManager." + std::string(sequence));
    return false;
  }
  // The message is passed only to a routine that takes a string and is dropped for others. True
  // means that the sequence was started, not that it has ended.
  play->StartCoroutine(sequence, method->arg == engine::ArgKind::String ? Arg::String(std::string(message)) : Arg{});
  return true;
}

bool VideoReceivers::CallPlay(std::string_view name) {
  Component* play = PlayInterface();
  const engine::MethodInfo* method = play ? play->type().findMethod(name) : nullptr;
  // A routine is refused here because it has to be run by StartCoroutine, and a method with a
  // parameter because there is no value to give it.
  if (!method || method->isRoutine() || method->arg != engine::ArgKind::None) {
    Missing("PlayUIManager." + std::string(name));
    return false;
  }
  method->call(*play, Arg{});
  return true;
}

}  // namespace game
