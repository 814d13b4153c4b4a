// Counts heap allocations in a benchmark program: include it in exactly one
// file of the program; it replaces the global operator new. SDL's own
// allocations (its malloc, calloc and realloc, which the libraries on SDL use
// too) are counted apart: SDL is handed counting memory functions before
// main, ahead of any allocation of its own.
//
// While a StackTrace is alive and MOONBROOM_ALLOC_STACKS is set in the
// environment, each allocation also writes its call stack to standard error
// (as "binary(+offset)" lines: `addr2line -f -C -e BINARY OFFSET` names them).
#pragma once

#include <SDL2/SDL_stdinc.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

// The replacements below pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace benchalloc {
inline std::atomic<long long> g_allocations{0};
inline std::atomic<bool> g_tracing{false};
inline thread_local bool t_inTrace = false;

inline std::atomic<long long> g_sdlAllocations{0};

inline long long Count() { return g_allocations.load(std::memory_order_relaxed); }
inline long long SdlCount() { return g_sdlAllocations.load(std::memory_order_relaxed); }

// Writes the stack of the allocation under way, without allocating itself.
inline void WriteStack(std::size_t size, const char* whose = "") {
  t_inTrace = true;
  void* frames[40];
  int n = backtrace(frames, 40);
  char head[80];
  int len = std::snprintf(head, sizeof head, "--- %sallocation of %zu bytes\n", whose, size);
  if (len > 0) (void)!::write(STDERR_FILENO, head, static_cast<std::size_t>(len));
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  t_inTrace = false;
}

// Traces the allocations made while it lives, when MOONBROOM_ALLOC_STACKS is set.
class StackTrace {
 public:
  StackTrace() {
    if (!std::getenv("MOONBROOM_ALLOC_STACKS")) return;
    void* warm[2];
    backtrace(warm, 2);  // its first call loads the unwinder, which allocates
    g_tracing.store(true);
  }
  ~StackTrace() { Stop(); }
  void Stop() { g_tracing.store(false); }
  StackTrace(const StackTrace&) = delete;
  StackTrace& operator=(const StackTrace&) = delete;
};

inline void CountSdl(std::size_t size) {
  g_sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  if (g_tracing.load(std::memory_order_relaxed) && !t_inTrace) WriteStack(size, "SDL ");
}
inline void* SdlMalloc(std::size_t size) {
  CountSdl(size);
  return std::malloc(size);
}
inline void* SdlCalloc(std::size_t count, std::size_t size) {
  CountSdl(count * size);
  return std::calloc(count, size);
}
inline void* SdlRealloc(void* p, std::size_t size) {
  CountSdl(size);
  return std::realloc(p, size);
}
inline void SdlFree(void* p) { std::free(p); }
// SDL's defaults are the C library's, so memory it took before would still
// free correctly; set before main, it took none.
inline const bool g_sdlCounted = SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree) == 0;
}  // namespace benchalloc

void* operator new(std::size_t size) {
  benchalloc::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (benchalloc::g_tracing.load(std::memory_order_relaxed) && !benchalloc::t_inTrace) benchalloc::WriteStack(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
