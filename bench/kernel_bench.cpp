/*
 * Measures what one timed wait costs, once through the simulation kernel and once through a bare
 * event queue. Both benchmarks drive a coroutine that waits the same number of times and report
 * through count_waits(), so their figures compare directly. In the bare one each await pushes the
 * coroutine's handle with its due time, and the loop pops the earliest entry and resumes it until
 * the queue is empty.
 */
#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <queue>
#include <sstream>
#include <vector>

#include "rt/process.hpp"
#include "rt/simulation.hpp"
#include "rt/wait.hpp"

namespace {

using namespace rt::literals;

constexpr int waits = 10'000'000;

void count_waits(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * waits);
  // The rate is waits per second and kInvert turns it into seconds per wait: 10,000,000 waits in
  // 0.5 s give 5e-8, that is 50 ns.
  state.counters["ns_per_wait"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * waits,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

rt::process waiter(int count) {
  for (int i = 0; i < count; ++i) co_await rt::wait_for{10_ns};
}

// One process that waits 10 ns ten million times, through the kernel's run loop.
void BM_KernelWait(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream out;
    rt::simulation sim(out);
    sim.spawn(".bench(sim).waiter", waiter(waits));
    sim.run();
    benchmark::DoNotOptimize(sim.now());
  }
  count_waits(state);
}
BENCHMARK(BM_KernelWait)->Unit(benchmark::kMillisecond);

// The floor: a bare coroutine resumed from a std::priority_queue of (time, sequence, handle), one
// resume per event and nothing else.
namespace bare {

struct entry {
  std::int64_t time;
  std::uint64_t sequence;
  std::coroutine_handle<> handle;
  // With std::greater the queue's top is the earliest entry; equal times leave in the order they
  // were pushed.
  friend bool operator>(const entry& a, const entry& b) {
    return a.time != b.time ? a.time > b.time : a.sequence > b.sequence;
  }
};

struct loop {
  std::priority_queue<entry, std::vector<entry>, std::greater<>> queue;
  std::int64_t now = 0;
  std::uint64_t sequence = 0;
};

struct coroutine {
  struct promise_type {
    coroutine get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Suspending at the end keeps the frame alive, so the owner must destroy it exactly once.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

struct wait {
  loop& l;
  std::int64_t delay;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    l.queue.push({l.now + delay, l.sequence++, h});
  }
  void await_resume() const noexcept {}
};

coroutine waiter(loop& l, int count) {
  for (int i = 0; i < count; ++i) co_await wait{l, 10'000'000};
}

}  // namespace bare

void BM_KernelWait_Reference(benchmark::State& state) {
  for (auto _ : state) {
    bare::loop l;
    const auto c = bare::waiter(l, waits);
    // The coroutine is created suspended; this entry at time 0 starts it.
    l.queue.push({0, l.sequence++, c.handle});
    while (!l.queue.empty()) {
      // Copy what is needed before pop(), which ends the life of the top entry.
      const auto handle = l.queue.top().handle;
      l.now = l.queue.top().time;
      l.queue.pop();
      handle.resume();
    }
    benchmark::DoNotOptimize(l.now);
    c.handle.destroy();
  }
  count_waits(state);
}
BENCHMARK(BM_KernelWait_Reference)->Unit(benchmark::kMillisecond);

}  // namespace
