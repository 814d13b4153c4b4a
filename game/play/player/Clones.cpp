#include "game/play/player/Clones.h"

#include <string>

#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/services/Log.h"

namespace game {
namespace {

template <class Make>
engine::GameObject* Build(std::string_view templateName, Make make) {
  if (templateName.empty()) return nullptr;
  try {
    return make();
  } catch (const engine::LoadError& e) {
    engine::Log::Error("Could not create '" + std::string(templateName) + "': " + e.what());
    return nullptr;
  }
}

}  // namespace

engine::GameObject* Clones::At(std::string_view templateName, engine::Vec3 position, float rotation) {
  return Build(templateName, [&] { return engine::Instantiate(templateName, position, rotation); });
}

engine::GameObject* Clones::Of(std::string_view templateName) {
  return Build(templateName, [&] { return engine::Instantiate(templateName); });
}

}  // namespace game
