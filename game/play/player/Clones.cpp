#include "game/play/player/Clones.h"

#include <string>

#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/services/Log.h"

namespace game {
namespace {

// A template that cannot be built is not caught here: it is a fault of the
// game's data, and the world stops the program with its message at the end
// of the frame.
template <class Make>
engine::GameObject* Build(std::string_view templateName, Make make) {
  if (templateName.empty()) return nullptr;
  return make();
}

}  // namespace

engine::GameObject* Clones::At(std::string_view templateName, engine::Vec3 position, float rotation) {
  return Build(templateName, [&] { return engine::Instantiate(templateName, position, rotation); });
}

engine::GameObject* Clones::Of(std::string_view templateName) {
  return Build(templateName, [&] { return engine::Instantiate(templateName); });
}

}  // namespace game
