// What a field needs from the loader while it reads its JSON value.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class FieldLoad {
 public:
  virtual ~FieldLoad() = default;
  // Resolves `path` against the root of the file being loaded once the whole
  // file is built, then calls `assign` with the object (nullptr never: a
  // dangling path is a load error). `assign` may throw FieldError.
  virtual void deferReference(std::string path, std::function<void(GameObject&)> assign) = 0;
  // Fails the load when no asset of that kind and name exists.
  virtual void checkAsset(std::string_view kind, std::string_view name) = 0;
};

}  // namespace engine
