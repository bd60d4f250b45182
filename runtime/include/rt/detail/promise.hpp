// The coroutine promise types of processes and tasks, apart from their public face.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace rt {
class simulation;
class process;
class task;
}  // namespace rt

namespace rt::detail {

// The one owner of a coroutine's frame, which it destroys.
template <class Promise>
class unique_frame {
 public:
  explicit unique_frame(std::coroutine_handle<Promise> h) noexcept : handle_(h) {}
  unique_frame(unique_frame&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  unique_frame& operator=(unique_frame&& other) noexcept {
    unique_frame(std::move(other)).swap(*this);
    return *this;
  }
  unique_frame(const unique_frame&) = delete;
  unique_frame& operator=(const unique_frame&) = delete;
  ~unique_frame() {
    if (handle_) handle_.destroy();
  }

  std::coroutine_handle<Promise> get() const noexcept { return handle_; }

 private:
  void swap(unique_frame& other) noexcept { std::swap(handle_, other.handle_); }
  std::coroutine_handle<Promise> handle_;
};

struct process_promise {
  process get_return_object() noexcept;
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  // Recorded as the simulation's stop, which the run loop rethrows.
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
