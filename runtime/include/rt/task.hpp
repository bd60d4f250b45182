// A task: a step of a process that waits too, awaited from a process or from another task.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "rt/detail/promise.hpp"

namespace rt {

// Its exception reaches the awaiting coroutine.
class task {
 public:
  using promise_type = detail::task_promise;
  using handle_type = std::coroutine_handle<promise_type>;

  task(task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  task(const task&) = delete;
  task& operator=(const task&) = delete;
  task& operator=(task&&) = delete;
  ~task() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept {
    handle_.promise().continuation = parent;
    handle_.promise().owner = parent.promise().owner;
    return handle_;
  }
  void await_resume() const {
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  friend struct detail::task_promise;
  explicit task(handle_type h) noexcept : handle_(h) {}
  handle_type handle_;
};

inline task detail::task_promise::get_return_object() noexcept {
  return task(task::handle_type::from_promise(*this));
}

}  // namespace rt
