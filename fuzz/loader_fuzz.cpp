// The template and scene loader on any JSON: a document is built as a scene
// (a single object is built as a scene of one), activated and run for a few
// frames. A LoadError is the expected answer to bad data; anything else that
// escapes, and every crash, leak or hang, is a finding.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Loader.h"
#include "fuzz/FuzzWorld.h"

namespace {

constexpr int kFrames = 3;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SetUpServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return 0;
  if (!(doc.is_object() && doc.contains("objects"))) doc = {{"objects", nlohmann::json::array({doc})}};
  fuzzing::FuzzWorld fuzz;
  try {
    engine::Loader::LoadSceneJson(fuzz.world(), doc, "(fuzz input)");
    for (int i = 0; i < kFrames; ++i) fuzz.world().Frame(1.0 / 60);
  } catch (const engine::LoadError&) {
  }
  return 0;
}
