// Timed sequences as C++20 coroutines. A sequence is a member function that
// returns Routine and co_awaits waits:
//
//   engine::Routine WaveHandler::ShowBanner() {
//     BannerText->SetText("Wave 1/3");
//     co_await engine::WaitForSecondsRealtime{2};
//     Banner->SetActive(false);
//   }
//
// It is started with StartCoroutine, runs synchronously up to its first wait,
// and is resumed by the engine once per frame after the delayed calls.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

// clang 14 turns a coroutine handle returned from await_suspend (symmetric
// transfer) into a WebAssembly tail call, which browsers without that
// feature refuse to load. In the browser build a sequence that starts a
// nested one, or ends into its parent, instead leaves the next coroutine in
// WaitState::leaf with `handoff` set, and the runner resumes it in a loop.
#if defined(__EMSCRIPTEN__) && !defined(MOONBROOM_ROUTINE_HANDOFF)
#define MOONBROOM_ROUTINE_HANDOFF 1
#endif

namespace engine {

// What a suspended sequence is waiting for. One lives in each running sequence
// and is shared by the nested sequences it awaits.
struct WaitState {
  enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  double remaining = 0;
  unsigned long long issuedFrame = 0;
  std::function<bool()> condition;
  std::coroutine_handle<> leaf;  // the innermost suspended coroutine, resumed next
  bool handoff = false;          // the leaf is to run at once (MOONBROOM_ROUTINE_HANDOFF)
};

unsigned long long CurrentFrameNumber();  // for waits issued from inside a sequence

// A wait in game or real time is over once no more than this is left of it;
// delayed calls count down the same way.
inline constexpr double kWaitDoneEpsilon = 1e-7;

// Sequence frames are kept for reuse once freed, by size, so a sequence
// started again and again (a shake on every hit) allocates only the first
// time. A frame larger than the biggest size kept goes to the heap as usual.
namespace routineframes {
void* Take(std::size_t size);
void Give(void* frame, std::size_t size) noexcept;
}  // namespace routineframes

class Routine {
 public:
  struct promise_type {
    WaitState* wait = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return routineframes::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { routineframes::Give(frame, size); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
#if MOONBROOM_ROUTINE_HANDOFF
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation && p.wait) {
          p.wait->leaf = p.continuation;
          p.wait->handoff = true;
        }
      }
#else
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          if (p.wait) p.wait->leaf = p.continuation;
          return p.continuation;
        }
        return std::noop_coroutine();
      }
#endif
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  Handle release() { return std::exchange(handle_, {}); }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  // Awaiting a sequence from a sequence runs it to its end, then continues.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
#if MOONBROOM_ROUTINE_HANDOFF
  void await_suspend(Handle parent) noexcept {
    handle_.promise().wait = parent.promise().wait;
    handle_.promise().continuation = parent;
    if (WaitState* w = parent.promise().wait) {
      w->leaf = handle_;
      w->handoff = true;
    }
  }
#else
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().wait = parent.promise().wait;
    handle_.promise().continuation = parent;
    if (parent.promise().wait) parent.promise().wait->leaf = handle_;
    return handle_;
  }
#endif
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  Handle handle_;
};

namespace detail {
template <WaitState::Kind K>
struct TimedWait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    WaitState* w = h.promise().wait;
    if (!w) return;
    w->kind = K;
    w->remaining = seconds;
    w->issuedFrame = CurrentFrameNumber();
    w->leaf = h;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (frozen at time scale 0).
struct WaitForSeconds : detail::TimedWait<WaitState::Kind::GameSeconds> {
  explicit WaitForSeconds(double s) : TimedWait{s} {}
};
// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime : detail::TimedWait<WaitState::Kind::RealSeconds> {
  explicit WaitForSecondsRealtime(double s) : TimedWait{s} {}
};
// Resumes in the next frame, after the updates.
struct NextFrame : detail::TimedWait<WaitState::Kind::NextFrame> {
  NextFrame() : TimedWait{0} {}
};
// Resumes in the first frame whose check finds the condition true.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    WaitState* w = h.promise().wait;
    if (!w) return;
    w->kind = WaitState::Kind::Until;
    w->condition = condition;
    w->issuedFrame = CurrentFrameNumber();
    w->leaf = h;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
