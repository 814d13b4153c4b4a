// A few threads kept for splitting a big job into parts that share nothing
// they write (the bands of rows of a frame's pixels). The caller works on
// parts too, and returns once every part is done. Without threads (a single
// core, a browser build without them) the caller does every part itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class Workers {
 public:
  static constexpr int kMostThreads = 7;
  // One for the whole program: a thread for each core but the caller's, at
  // most kMostThreads.
  static Workers& Shared();

  // The threads start with the first job (or its announcement), so a
  // program that never has one (a GPU draws its pictures) starts none.
  explicit Workers(int threads);
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  int threads() const { return wanted_; }

  // A job is coming soon: the threads wake now and wait for it awake (for a
  // few milliseconds at most), so that they start on it at once instead of
  // the caller doing most of it while they wake.
  void Expect();

  // Calls part(i) once for every i in [0, parts), on the threads and the
  // caller at once, in no set order; returns when all have returned.
  template <class Part>
  void ForEachPart(int parts, Part& part) {
    Run(
        parts, [](void* context, int i) { (*static_cast<Part*>(context))(i); }, &part);
  }

 private:
  using Call = void (*)(void*, int);
  // What one job is: taken by each thread under the lock when it wakes.
  struct Job {
    uint32_t id = 0;
    Call call = nullptr;
    void* context = nullptr;
    int parts = 0;
  };

  void StartThreads();
  void Run(int parts, Call call, void* context);
  void Serve();
  // Awake, until a job newer than `seen` comes or the wait has lasted long enough.
  void WaitAwake(uint32_t seen) const;
  // Takes parts of `job` until none is left, or a newer job has begun.
  void DoParts(const Job& job);

  int wanted_ = 0;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  Job job_;
  std::atomic<uint32_t> jobId_{0};  // job_.id, read without the lock
  uint32_t expected_ = 0;           // how many times a job was announced
  bool stopping_ = false;
  // The job's id in the high half, the next part in the low half: a thread
  // that wakes after its job has ended takes nothing from the next one.
  std::atomic<uint64_t> next_{0};
  std::atomic<int> remaining_{0};
};

}  // namespace engine
