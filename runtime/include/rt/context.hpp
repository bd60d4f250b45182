// The running simulation as reports, line output, locks and back-traces see it, without the kernel.
#pragma once

#include <cstdint>
#include <exception>

#include "rt/detail/call_stack.hpp"
#include "rt/detail/output.hpp"
#include "rt/options.hpp"
#include "rt/time.hpp"

namespace rt::detail {

// The part of a run that the lower pieces read; the kernel keeps it up to date.
struct context {
  constexpr explicit context(output& sink, const options& run_options = {})
      : out(&sink), opts(run_options) {}

  output* out;
  options opts;
  sim_time now;
  // The running process, numbered from 1; 0 between processes.
  std::uintptr_t process_id = 0;
  call_stack calls;
  // Where a stop raised where it cannot be thrown (in a destructor) is kept for the run loop to
  // rethrow once the process suspends; null outside a simulation.
  std::exception_ptr* pending_stop = nullptr;
};

// Never null: the active simulation's context, or one writing to standard output when none is.
extern context* active_context;

inline context& current() noexcept {
  return *active_context;
}

}  // namespace rt::detail
