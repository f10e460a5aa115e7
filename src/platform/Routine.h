#pragma once
// Routines: step sequences written as C++ coroutines and resumed by the frame loop.
//
//   Routine Gun::Reload() {
//     co_await wait::Seconds(0.8f);   // game time: stands still while the time scale is 0
//     co_await wait::RealSeconds(1);  // real time
//     co_await wait::NextFrame();
//     co_await wait::EndOfFrame();
//     co_await wait::Until([this] { return ready; });
//     co_await OtherRoutine();        // runs the other routine to its end first
//   }
//   StartRoutine(Reload());
//
// A started routine runs at once up to its first wait. Waits are resumed in the routine pass of a
// later frame (next-frame, game-time, real-time, wait-until; in start order) or at the end of the
// frame (end-of-frame waits). A routine ends with its component: when the component is destroyed or
// its object leaves the active hierarchy, the routine's frame is destroyed without resuming it, so
// a routine body may use `this` freely.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace pf {

enum class WaitKind { kNone, kNextFrame, kGameSeconds, kRealSeconds, kEndOfFrame, kUntil, kChild };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind wait = WaitKind::kNone;
    double seconds = 0;
    std::function<bool()> until;
    Handle child;  // kChild: the routine being waited for (owned by the scheduler once started)

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine frame over (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }
  bool empty() const { return !handle_; }

  // co_await on a routine: wait until it has run to its end.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    parent.promise().wait = WaitKind::kChild;
    parent.promise().child = Release();
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a started routine; 0 is none.
using RoutineId = uint64_t;

namespace wait {
struct Awaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
    h.promise().until = std::move(until);
  }
  void await_resume() const noexcept {}
};
inline Awaiter NextFrame() {
  return {WaitKind::kNextFrame};
}
inline Awaiter Seconds(double s) {
  return {WaitKind::kGameSeconds, s};
}
inline Awaiter RealSeconds(double s) {
  return {WaitKind::kRealSeconds, s};
}
inline Awaiter EndOfFrame() {
  return {WaitKind::kEndOfFrame};
}
// The condition is kept until the wait ends. Pass a lambda that captures only pointers and plain
// values, or name the condition first: the compiler we build with destroys a temporary that has a
// destructor twice when it sits inside a co_await expression, so a temporary that owns something
// (a lambda capturing a shared handle or a string, a std::function made on the spot) would be
// released twice. The check below refuses such a temporary at compile time. The same holds for
// a routine awaited in place: give it named values, not temporaries built in the expression.
template <class F>
constexpr bool kSafeCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

template <class F>
Awaiter Until(F&& cond) {
  static_assert(kSafeCondition<F>,
                "wait::Until: a temporary condition must own nothing (capture pointers or plain "
                "values), or be named before the co_await");
  return {WaitKind::kUntil, 0, std::function<bool()>(std::forward<F>(cond))};
}
template <class F>
Awaiter While(F&& cond) {
  static_assert(kSafeCondition<F>,
                "wait::While: a temporary condition must own nothing (capture pointers or plain "
                "values), or be named before the co_await");
  return {WaitKind::kUntil, 0, [c = std::function<bool()>(std::forward<F>(cond))] { return !c(); }};
}
}  // namespace wait

}  // namespace pf
