// A fault in a template or a scene file, naming the file, the object path and
// the field; nothing is silently defaulted.
#pragma once

#include "engine/services/DataError.h"

namespace engine {

class LoadError : public DataError {
 public:
  using DataError::DataError;
};

}  // namespace engine
