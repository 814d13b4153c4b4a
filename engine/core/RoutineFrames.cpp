#include <array>
#include <cstddef>
#include <new>

#include "engine/core/Routine.h"

namespace engine::routineframes {
namespace {

// Frames are kept in steps of 64 bytes up to 2 KiB; the engine runs on one
// thread, and a thread of its own (a test's) keeps its own frames.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;

// Under the address sanitizer every frame goes back to the heap, so a use
// after its end is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif

struct FreeFrame {
  FreeFrame* next;
};

thread_local std::array<FreeFrame*, kClasses> t_free{};

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* Take(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (!kKeepFrames || c == 0 || c >= kClasses) return ::operator new(size);
  if (FreeFrame* frame = t_free[c]) {
    t_free[c] = frame->next;
    return frame;
  }
  return ::operator new(c* kStep);
}

void Give(void* frame, std::size_t size) noexcept {
  std::size_t c = ClassOf(size);
  if (!kKeepFrames || c == 0 || c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* kept = static_cast<FreeFrame*>(frame);
  kept->next = t_free[c];
  t_free[c] = kept;
}

}  // namespace engine::routineframes
