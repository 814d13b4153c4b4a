// Renders synthesiser files to WAV for listening and for checking with sox:
//   synth_render OUT_DIR assets/audio/*.json
// writes OUT_DIR/<name>.wav for each file and prints its length, peak and render time.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "engine/audio/Synth.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT_DIR FILE.json...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path in = argv[i];
    try {
      const auto start = std::chrono::steady_clock::now();
      const engine::PcmBuffer sound = engine::LoadSynthFile(in.string());
      const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
      const auto out = outDir / (in.stem().string() + ".wav");
      engine::WriteWav(sound, out.string());
      std::printf("%-24s %2d ch %7.3f s  peak %.3f  rendered in %6.1f ms\n", in.stem().c_str(), sound.channels,
                  sound.seconds(), sound.peak(), took.count());
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s\n", error.what());
      status = 1;
    }
  }
  return status;
}
