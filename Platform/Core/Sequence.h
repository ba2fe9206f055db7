#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include "Platform/Core/Coroutine.h"

namespace Platform {

using SequenceId = uint64_t;
class Sequence;

// Shared state of one running sequence: the innermost coroutine awaiting
// something, and what it waits for.
struct SequenceRun {
  std::coroutine_handle<> leaf;
  std::function<bool()> ready;  // empty: resume on the next frame
  uint64_t waitFrame = 0;       // never resume in the frame the wait began
  bool done = false;
  std::exception_ptr error;
  SequenceId id = 0;
  // The root coroutine; destroying it destroys every nested one.
  std::coroutine_handle<> root;

  SequenceRun() = default;
  SequenceRun(const SequenceRun&) = delete;
  SequenceRun& operator=(const SequenceRun&) = delete;
  ~SequenceRun();
};

// Waits a sequence may co_await. None of them ends in the frame it starts.
namespace Wait {
struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
};
struct NextFrame {};
// GCC 12 mishandles a temporary that owns something inside a co_await: a
// lambda that captures a string or a shared pointer by value, written in
// place, is destroyed twice or never. Name such a lambda before the co_await
// and pass the name; lambdas that capture only pointers and references may
// stay in place.
template <class F>
constexpr bool kSafeInCoAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

struct Until {
  std::function<bool()> predicate;
  template <class F>
  explicit Until(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(kSafeInCoAwait<F>, "name this lambda before the co_await (see kSafeInCoAwait)");
  }
};
struct While {
  std::function<bool()> predicate;
  template <class F>
  explicit While(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(kSafeInCoAwait<F>, "name this lambda before the co_await (see kSafeInCoAwait)");
  }
};
}  // namespace Wait

namespace detail {
uint64_t CurrentFrame();
double CurrentTime();

// Trivial on purpose: the wait's condition moves into the run as soon as
// the co_await is reached, so no awaiter that owns anything lives across
// the suspension (GCC 12 mishandles such temporaries: it destroys some
// twice and leaks others).
struct WaitAwaiter {
  SequenceRun* run;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) noexcept {
    run->leaf = h;
    run->waitFrame = CurrentFrame();
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// A timed behaviour written top to bottom as a C++20 coroutine:
//   Sequence Blink() { Hide(); co_await Wait::Seconds(0.25); Show(); }
// Start it with Component::StartSequence; inside a sequence, co_await another
// one to run it to its end as one step of this one.
class Sequence {
 public:
  struct promise_type {
    SequenceRun* run = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        if (p.continuation) {
          p.run->leaf = p.continuation;
          return p.continuation;
        }
        p.run->done = true;
        p.run->error = p.error;
        return std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    detail::WaitAwaiter await_transform(const Wait::Seconds& w) {
      const double start = detail::CurrentTime();
      const double seconds = w.seconds;
      // A tolerance keeps sums of frame durations (1/60 s each) from
      // missing a wait they reach exactly.
      run->ready = [start, seconds] { return detail::CurrentTime() - start >= seconds - 1e-6; };
      return {run};
    }
    detail::WaitAwaiter await_transform(const Wait::NextFrame&) {
      run->ready = nullptr;
      return {run};
    }
    detail::WaitAwaiter await_transform(Wait::Until&& w) {
      run->ready = std::move(w.predicate);
      return {run};
    }
    detail::WaitAwaiter await_transform(Wait::While&& w) {
      run->ready = [p = std::move(w.predicate)] { return !p(); };
      return {run};
    }

    struct ChildAwaiter {
      std::coroutine_handle<promise_type> child;
      bool await_ready() const noexcept { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) {
        child.promise().continuation = parent;
        child.promise().run = parent.promise().run;
        parent.promise().run->leaf = child;
        return child;
      }
      void await_resume() const {
        if (child && child.promise().error) std::rethrow_exception(child.promise().error);
      }
    };
    ChildAwaiter await_transform(Sequence&& child) { return {child.handle_}; }
    ChildAwaiter await_transform(Sequence& child) { return {child.handle_}; }
  };

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Hands the coroutine to a run, which owns it from then on.
  std::coroutine_handle<promise_type> Release(SequenceRun& run) {
    handle_.promise().run = &run;
    run.root = handle_;
    run.leaf = handle_;
    return std::exchange(handle_, {});
  }

 private:
  explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

inline SequenceRun::~SequenceRun() {
  if (root) root.destroy();
}

}  // namespace Platform
