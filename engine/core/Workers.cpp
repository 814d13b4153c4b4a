/*
 * Splits a job over threads that sleep on a condition variable between jobs. Run publishes the job
 * under the mutex, wakes the threads, claims parts itself, and then waits until the count of
 * unfinished parts is zero. Parts are claimed without the lock, through one atomic number holding
 * both job id and next part.
 */
#include "engine/core/Workers.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

int ThreadsForThisMachine() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0;  // a browser build without threads
#else
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // A core count of 0 (unknown) or 1 gives 0 threads, and 16 gives kMostThreads.
  return std::clamp(cores - 1, 0, Workers::kMostThreads);
#endif
}

}  // namespace

Workers& Workers::Shared() {
  static Workers shared(ThreadsForThisMachine());
  return shared;
}

Workers::Workers(int threads) : wanted_(std::max(threads, 0)) {}

void Workers::StartThreads() {
  if (!threads_.empty()) return;
  threads_.reserve(static_cast<size_t>(wanted_));
  for (int i = 0; i < wanted_; ++i) threads_.emplace_back([this] { Serve(); });
}

Workers::~Workers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void Workers::Run(int parts, Call call, void* context) {
  if (parts <= 0) return;
  if (wanted_ == 0 || parts == 1) {
    for (int i = 0; i < parts; ++i) call(context, i);
    return;
  }
  StartThreads();
  Job job;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job = {job_.id + 1, call, context, parts};
    job_ = job;
    jobId_.store(job.id);
    remaining_.store(parts);
    next_.store(uint64_t{job.id} << 32);
  }
  wake_.notify_all();
  DoParts(job);
  std::unique_lock<std::mutex> lock(mutex_);
  // The context belongs to the caller, so Run must not return while a part is still using it.
  finished_.wait(lock, [&] { return remaining_.load() == 0; });
}

void Workers::Expect() {
  if (wanted_ == 0) return;
  StartThreads();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++expected_;
  }
  wake_.notify_all();
}

void Workers::Serve() {
  uint32_t seen = 0, announced = 0;
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || job_.id != seen || expected_ != announced; });
      if (stopping_) return;
      announced = expected_;
      if (job_.id == seen) {
        lock.unlock();
        // An announcement without a job: stay awake for a while, then return to the lock.
        WaitAwake(seen);
        continue;
      }
      job = job_;
      seen = job.id;
    }
    DoParts(job);
  }
}

void Workers::WaitAwake(uint32_t seen) const {
  constexpr auto kLongest = std::chrono::milliseconds(4);
  const auto until = std::chrono::steady_clock::now() + kLongest;
  while (jobId_.load() == seen && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

void Workers::DoParts(const Job& job) {
  for (;;) {
    uint64_t at = next_.load();
    // For job 3 with 4 parts, a low half of 4 means that every part is claimed.
    if ((at >> 32) != job.id || static_cast<int>(at & 0xffffffffu) >= job.parts) return;
    if (!next_.compare_exchange_weak(at, at + 1)) continue;
    job.call(job.context, static_cast<int>(at & 0xffffffffu));
    // Whoever finishes last signals. Holding the mutex keeps the signal from falling between the
    // caller's check and its sleep.
    if (remaining_.fetch_sub(1) == 1) {
      std::lock_guard<std::mutex> lock(mutex_);  // the caller is waiting or about to
      finished_.notify_one();
    }
  }
}

}  // namespace engine
