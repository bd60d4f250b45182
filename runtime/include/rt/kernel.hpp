#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <optional>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/report.hpp"
#include "rt/time.hpp"

namespace rt {

class simulation;

// A process: a coroutine that waits in simulated time with `co_await wait_for(d)` and
// `co_await wait_forever()`. It starts when the kernel first runs it, at time 0.
class process {
 public:
  struct promise_type {
    process get_return_object() {
      return process(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    simulation* owner = nullptr;
  };
  using handle_type = std::coroutine_handle<promise_type>;

  process(process&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  process& operator=(process&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  process(const process&) = delete;
  process& operator=(const process&) = delete;
  ~process() { reset(); }

  handle_type handle() const { return handle_; }

 private:
  explicit process(handle_type h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  handle_type handle_;
};

// A step of a process that waits too: `co_await` it from a process or from another task. Its
// exception reaches the awaiting coroutine.
class task {
 public:
  struct promise_type {
    task get_return_object() {
      return task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct to_continuation {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          return h.promise().continuation;
        }
        void await_resume() noexcept {}
      };
      return to_continuation{};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    simulation* owner = nullptr;
  };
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
  explicit task(handle_type h) : handle_(h) {}
  handle_type handle_;
};

// Resumes the waiting process or task once simulated time has advanced by `delay`.
struct wait_for {
  sim_time delay;
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const;
  void await_resume() const noexcept {}
};

// Suspends the process for good.
inline std::suspend_always wait_forever() {
  return {};
}

// A package of the design: set up once, after the packages it depends on, before any process
// runs.
struct package {
  std::string_view name;
  std::span<const package* const> depends_on;
  void (*set_up)() = nullptr;
};

// The runtime's own packages.
extern const package textio_package;
extern const package std_logic_1164_package;
extern const package numeric_std_package;

struct options {
  std::optional<severity> stop_level = severity::failure;  // nullopt: never stop
  std::optional<sim_time> stop_time;                       // nothing resumes later
  bool ieee_asserts = true;
};

// One run: its options, its output stream, its processes and simulated time. While one exists it
// is the current simulation that reports, waits and line output use; otherwise a default one that
// writes to std::cout takes their place.
class simulation {
 public:
  explicit simulation(std::ostream& out, options opts = {}, std::string program_name = "sim");
  simulation(const simulation&) = delete;
  simulation& operator=(const simulation&) = delete;
  ~simulation();

  // Sets up each package once, dependencies first, in the order named.
  void set_up(std::span<const package* const> packages);
  const std::vector<std::string_view>& packages_set_up() const { return set_up_; }

  // Registers a process under its path, such as ".tb_size(sim).test_process".
  void spawn(std::string path, process p);

  // Runs until nothing can resume, or until the next resumption lies past the stop time. A
  // process's exception is rethrown from here.
  void run();

  sim_time now() const { return now_; }
  const options& opts() const { return options_; }
  std::ostream& out() const { return *out_; }
  const std::string& program_name() const { return program_name_; }
  // The path of the process that is running, empty between processes.
  const std::string& current_process() const;
  // An identity of the running process (0 when none), for locks that record their holder.
  std::uintptr_t current_process_id() const;

  // Resumes `h`, a frame of the running process, after `delay`.
  void schedule(std::coroutine_handle<> h, sim_time delay) {
    queue_.push(entry{(now_ + delay).fs(), order_key(running_), h});
  }

 private:
  // The low bits of `order` name the process; the sequence above them orders equal times.
  static constexpr int process_bits = 16;
  struct entry {
    std::int64_t time;
    std::uint64_t order;
    std::coroutine_handle<> handle;
    std::size_t process_index() const { return order & ((1u << process_bits) - 1); }
    friend bool operator>(const entry& a, const entry& b) {
      return a.time != b.time ? a.time > b.time : a.order > b.order;
    }
  };
  std::uint64_t order_key(std::size_t process_index) {
    return (next_sequence_++ << process_bits) | process_index;
  }
  struct record {
    std::string path;
    process proc;
  };

  std::ostream* out_;
  options options_;
  std::string program_name_;
  std::vector<record> processes_;
  std::priority_queue<entry, std::vector<entry>, std::greater<>> queue_;
  std::vector<std::string_view> set_up_;
  std::uint64_t next_sequence_ = 0;
  sim_time now_;
  std::size_t running_ = no_process;
  // What the running process threw, rethrown by run().
  std::exception_ptr error_;
  simulation* previous_;

  friend struct process::promise_type;

  static constexpr std::size_t no_process = static_cast<std::size_t>(-1);
};

simulation& current_simulation();

inline void process::promise_type::unhandled_exception() noexcept {
  owner->error_ = std::current_exception();
}

template <class Promise>
void wait_for::await_suspend(std::coroutine_handle<Promise> h) const {
  h.promise().owner->schedule(h, delay);
}

// A process of a design: its name in the body, and how to create it once the packages are set up.
struct process_declaration {
  std::string_view name;
  std::function<process()> create;
};

// What a program is: its top unit, the body that holds its processes, and the packages it names.
struct design {
  std::string_view unit;
  std::string_view body = "sim";
  std::vector<const package*> packages;
  std::vector<process_declaration> processes;
};

// The runtime's entry point: reads the options (args[0] is the program name as invoked), sets
// up, runs and returns the exit status. Option errors go to `err`.
int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
        const design& d);

// run() on the process's command line, standard output and standard error; a standard output
// that cannot be written makes the status non-zero.
int main(int argc, char** argv, const design& d);

}  // namespace rt
