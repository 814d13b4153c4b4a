// The driver's line parser and command dispatch on a small scene: each input
// is a few command lines, each answered by Execute. Every answer must be one
// line starting with "ok" or "error"; a crash, leak or hang is a finding.
// Steps are cut to a tenth of a second so an input stays quick.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/app/Driver.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Loader.h"
#include "fuzz/FuzzWorld.h"
#include "tests/demos/DemoScenes.h"

namespace {

constexpr size_t kMostLines = 16;

// A long step is many frames of the same code: a tenth of a second shows it.
std::string Shortened(std::string_view line) {
  std::string text(line);
  size_t start = text.find_first_not_of(" \t");
  if (start != std::string::npos && text.compare(start, 5, "step ") == 0) return "step 0.1";
  return text;
}

// Colliders and a body beside the demo's routines, for the physics setters.
const nlohmann::json& Fixture() {
  static const nlohmann::json scene = [] {
    std::ifstream in(MOONBROOM_FUZZ_DIR "/DriverScene.json");
    return nlohmann::json::parse(in);
  }();
  return scene;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SetUpServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzWorld fuzz;
  engine::World& world = fuzz.world();
  engine::demos::LoadScene(world, "DemoRoutines");
  engine::Loader::LoadSceneJson(world, Fixture(), MOONBROOM_FUZZ_DIR "/DriverScene.json");
  engine::HeadlessRunner runner(world);
  std::istringstream none;
  std::ostringstream unused;
  engine::Driver driver(world, runner, none, unused);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t lines = 0;
  while (!input.empty() && lines++ < kMostLines && !driver.quitRequested()) {
    size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    std::string answer;
    try {
      answer = driver.Execute(Shortened(line));
    } catch (const engine::LoadError&) {
      return 0;  // a scene that cannot be built ends the program, answered first
    }
    if (answer.find('\n') != std::string::npos || (answer.rfind("ok", 0) != 0 && answer.rfind("error", 0) != 0))
      std::abort();
  }
  return 0;
}
