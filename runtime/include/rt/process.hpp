// A process: a coroutine that runs in simulated time, started by the kernel at time 0.
#pragma once

#include <coroutine>

#include "rt/detail/promise.hpp"

namespace rt {

// Waits with `co_await wait_for{d}` and `co_await wait_forever()` (rt/wait.hpp), and runs the
// steps that wait too with `co_await` on a task (rt/task.hpp).
class process {
 public:
  using promise_type = detail::process_promise;
  using handle_type = std::coroutine_handle<promise_type>;

  handle_type handle() const noexcept { return frame_.get(); }

 private:
  friend struct detail::process_promise;
  explicit process(handle_type h) noexcept : frame_(h) {}
  detail::unique_frame<promise_type> frame_;
};

inline process detail::process_promise::get_return_object() noexcept {
  return process(process::handle_type::from_promise(*this));
}

}  // namespace rt
