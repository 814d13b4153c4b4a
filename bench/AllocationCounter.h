// Counts heap allocations in a benchmark program: include it in exactly one
// file of the program; it replaces the global operator new.
//
// While a StackTrace is alive and MOONBROOM_ALLOC_STACKS is set in the
// environment, each allocation also writes its call stack to standard error
// (as "binary(+offset)" lines: `addr2line -f -C -e BINARY OFFSET` names them).
#pragma once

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

inline long long Count() { return g_allocations.load(std::memory_order_relaxed); }

// Writes the stack of the allocation under way, without allocating itself.
inline void WriteStack(std::size_t size) {
  t_inTrace = true;
  void* frames[40];
  int n = backtrace(frames, 40);
  char head[64];
  int len = std::snprintf(head, sizeof head, "--- allocation of %zu bytes\n", size);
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
