// One run of a design: its packages, its processes, simulated time and the run loop.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <optional>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/detail/context.hpp"
#include "rt/detail/output.hpp"
#include "rt/options.hpp"
#include "rt/output.hpp"
#include "rt/package.hpp"
#include "rt/process.hpp"
#include "rt/time.hpp"

namespace rt {

struct wait_for;
namespace detail {
struct stop_access;
}  // namespace detail

// While one exists it is the current simulation, whose output, options and time the reports,
// waits and line output use; it hands that role back to the previous one when destroyed.
class simulation {
 public:
  explicit simulation(output& out, options opts = {});
  // Writes each line through to `out` at once.
  explicit simulation(std::ostream& out, options opts = {});
  simulation(const simulation&) = delete;
  simulation& operator=(const simulation&) = delete;
  ~simulation();

  // Sets up each package once, dependencies first, in the order named.
  void set_up(std::span<const package* const> packages);
  const std::vector<std::string_view>& packages_set_up() const { return set_up_; }

  // Registers a process under its path, such as ".tb_size(sim).test_process".
  void spawn(std::string path, process p);

  // Runs until nothing can resume, or until the next resumption lies past the stop time. A stop,
  // or any exception that leaves a process, ends it once that process suspends or returns, and
  // is rethrown from here with the process still named as running; nothing else runs after it.
  void run();
  // Whether a stop has been raised: then the run is over, and run() only rethrows it.
  bool stopped() const noexcept { return stop_.error != nullptr; }
  // Whether the last run() ended with a resumption still scheduled past the stop time.
  bool stopped_by_stop_time() const { return stopped_by_stop_time_; }

  sim_time now() const { return ctx_.now; }
  const options& opts() const { return ctx_.opts; }
  output& out() const { return *out_; }
  // The path of the process that is running, empty between processes.
  const std::string& current_process() const;

 private:
  friend struct wait_for;
  friend struct detail::process_promise;
  friend struct detail::stop_access;

  // The low bits of `order` name the process; the sequence above them orders equal times.
  static constexpr int process_bits = 16;
  struct entry {
    std::int64_t time;
    std::uint64_t order;
    std::coroutine_handle<> handle;
    std::size_t process_index() const { return order & ((1u << process_bits) - 1); }
    friend bool operator<(const entry& a, const entry& b) {
      return a.time != b.time ? a.time < b.time : a.order < b.order;
    }
    friend bool operator>(const entry& a, const entry& b) { return b < a; }
  };
  std::uint64_t order_key(std::size_t process_index) {
    return (next_sequence_++ << process_bits) | process_index;
  }

  // Resumes `h`, a frame of the running process, after `delay`. Inlined into every wait.
  void schedule(std::coroutine_handle<> h, sim_time delay) {
    insert({(ctx_.now + delay).fs(), order_key(ctx_.process_id - 1), h});
  }
  // While a process runs the slot of the earliest entry is free, so a lone process never needs
  // the heap.
  void insert(const entry& e) {
    if (!earliest_.handle && (queue_.empty() || e < queue_.top())) {
      earliest_ = e;
    } else {
      insert_behind(e);
    }
  }
  // An entry that the free slot cannot take: the slot is held, or the heap's top comes first.
  void insert_behind(entry e);
  // What both constructors end with: this becomes the current simulation.
  void enter();
  const std::string& process_path(std::uintptr_t process_id) const;

  struct record {
    std::string path;
    process proc;
  };

  // The sink of a simulation on a stream; empty otherwise, and then no stream code is linked.
  std::optional<detail::stream_output> stream_;
  detail::context ctx_;
  // The run's own output, which the stop's lines go to once the design's go nowhere.
  output* out_;
  detail::context* previous_;
  detail::stop_record stop_;
  std::vector<record> processes_;
  // When its handle is not null, the earliest resumption, kept out of the heap: it precedes every
  // entry there.
  entry earliest_{};
  std::priority_queue<entry, std::vector<entry>, std::greater<>> queue_;
  std::vector<std::string_view> set_up_;
  std::uint64_t next_sequence_ = 0;
  bool stopped_by_stop_time_ = false;
};

// The current simulated time.
inline sim_time now() noexcept {
  return detail::current().now;
}

}  // namespace rt
