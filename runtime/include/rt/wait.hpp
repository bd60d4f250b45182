// The waits of a process or a task: for a duration of simulated time, or for ever.
#pragma once

#include <coroutine>

#include "rt/simulation.hpp"
#include "rt/time.hpp"

namespace rt {

// Resumes the waiting process or task once simulated time has advanced by `delay`.
struct wait_for {
  sim_time delay;
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const {
    h.promise().owner->schedule(h, delay);
  }
  void await_resume() const noexcept {}
};

// Suspends the process for good.
inline std::suspend_always wait_forever() noexcept {
  return {};
}

}  // namespace rt
