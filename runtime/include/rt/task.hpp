// A task: a step of a process that waits too, awaited from a process or from another task.
#pragma once

#include <coroutine>
#include <exception>

#include "rt/detail/promise.hpp"

namespace rt {

// Its exception reaches the awaiting coroutine.
class task {
 public:
  using promise_type = detail::task_promise;
  using handle_type = std::coroutine_handle<promise_type>;

  task(task&&) noexcept = default;
  // Awaited where it is made: never reassigned.
  task& operator=(task&&) = delete;

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept {
    promise_type& promise = frame_.get().promise();
    promise.continuation = parent;
    promise.owner = parent.promise().owner;
    return frame_.get();
  }
  void await_resume() const {
    if (frame_.get().promise().error) std::rethrow_exception(frame_.get().promise().error);
  }

 private:
  friend struct detail::task_promise;
  explicit task(handle_type h) noexcept : frame_(h) {}
  detail::unique_frame<promise_type> frame_;
};

inline task detail::task_promise::get_return_object() noexcept {
  return task(task::handle_type::from_promise(*this));
}

}  // namespace rt
