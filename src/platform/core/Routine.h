// Routines: timed sequences written as C++20 coroutines. A routine is started on a component,
// runs at once up to its first wait, and resumes between frames (step 4 of Engine::Frame).
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

struct RoutineEntry;
class AsyncOperation;

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineEntry* entry = nullptr;         // the started routine this frame belongs to
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    // A throwing routine is a programming error; it surfaces from Engine::Step.
    void unhandled_exception() const { throw; }
  };

  // Awaiting a routine inside another runs it to its end as part of the outer one.
  struct NestedAwaiter {
    Handle nested;
    bool await_ready() const noexcept { return !nested || nested.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) const noexcept;
    void await_resume() const noexcept {}
  };

  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  NestedAwaiter operator co_await() const& noexcept { return NestedAwaiter{handle}; }
  // The scheduler takes the frame over when the routine is started.
  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit Routine(Handle h) : handle(h) {}
  Handle handle;
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time have passed (and at least one frame); stops while the
// time scale is 0.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// As WaitForSeconds, in real time: goes on while the game is paused.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Resumes in the first later frame in which `condition` holds.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Resumes in the first later frame after the operation has finished.
struct WaitForOperation {
  std::shared_ptr<AsyncOperation> operation;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

inline WaitForOperation operator co_await(std::shared_ptr<AsyncOperation> operation) {
  return WaitForOperation{std::move(operation)};
}

}  // namespace platform
