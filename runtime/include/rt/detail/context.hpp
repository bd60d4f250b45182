// The running simulation as reports, line output, locks and back-traces see it, without the kernel.
#pragma once

#include <cstdint>
#include <exception>

#include "rt/detail/call_stack.hpp"
#include "rt/options.hpp"
#include "rt/output.hpp"
#include "rt/time.hpp"

namespace rt::detail {

// The first stop raised in a simulation, as it stood then: whatever the design does with the
// exception afterwards, the run ends with the lines of this one.
struct stop_record {
  // What was raised; null while no stop has been.
  std::exception_ptr error;
  // The process it was raised in, numbered from 1; 0 outside the processes.
  std::uintptr_t process_id = 0;
};

// The part of a run that the lower pieces read; the kernel keeps it up to date.
struct context {
  constexpr explicit context(output& sink, const options& run_options = {})
      : out(&sink), opts(run_options) {}

  // Where the design's lines go: nowhere once a stop has been raised, as the run ended there.
  output* out;
  options opts;
  sim_time now;
  // The running process, numbered from 1; 0 between processes.
  std::uintptr_t process_id = 0;
  call_stack calls;
  // The simulation's record of its stop; null outside a simulation, where a stop is only thrown.
  stop_record* stop = nullptr;
};

// Never null: the active simulation's context, or one writing to standard output when none is.
extern context* active_context;

inline context& current() noexcept {
  return *active_context;
}

// Records `error` as the stop of `ctx`'s simulation, with the process and the frames running now,
// unless a stop was raised before: the first one is final.
void record_stop(context& ctx, std::exception_ptr error) noexcept;

}  // namespace rt::detail
