// The coroutine promise types of processes and tasks, apart from their public face.
#pragma once

#include <coroutine>
#include <exception>

namespace rt {
class simulation;
class process;
class task;
}  // namespace rt

namespace rt::detail {

struct process_promise {
  process get_return_object() noexcept;
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  // Kept for the run loop, which rethrows it.
  void unhandled_exception() noexcept;

  simulation* owner = nullptr;
};

struct task_promise {
  // Resumes the awaiting coroutine once the task is done.
  struct to_continuation {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<task_promise> h) noexcept {
      return h.promise().continuation;
    }
    void await_resume() noexcept {}
  };

  task get_return_object() noexcept;
  std::suspend_always initial_suspend() noexcept { return {}; }
  to_continuation final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  // Rethrown in the awaiting coroutine.
  void unhandled_exception() noexcept { error = std::current_exception(); }

  std::exception_ptr error;
  std::coroutine_handle<> continuation;
  simulation* owner = nullptr;
};

}  // namespace rt::detail
