#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <sstream>
#include <vector>

#include "rt/process.hpp"
#include "rt/simulation.hpp"
#include "rt/wait.hpp"

namespace {

using namespace rt::literals;

constexpr int waits = 1'000'000;

rt::process waiter(int count) {
  for (int i = 0; i < count; ++i) co_await rt::wait_for{10_ns};
}

// One process that waits 10 ns a million times, through the kernel's run loop.
void BM_KernelWait(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream out;
    rt::simulation sim(out);
    sim.spawn(".bench(sim).waiter", waiter(waits));
    sim.run();
    benchmark::DoNotOptimize(sim.now());
  }
  state.SetItemsProcessed(state.iterations() * waits);
  state.counters["ns_per_wait"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * waits,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KernelWait)->Unit(benchmark::kMillisecond);

// The floor to compare with: a bare coroutine resumed from a binary heap of (time, sequence).
struct bare {
  struct entry {
    std::int64_t time;
    std::uint64_t sequence;
    std::coroutine_handle<> handle;
    friend bool operator>(const entry& a, const entry& b) {
      return a.time != b.time ? a.time > b.time : a.sequence > b.sequence;
    }
  };
  std::priority_queue<entry, std::vector<entry>, std::greater<>> heap;
  std::int64_t now = 0;
  std::uint64_t sequence = 0;
};

struct bare_task {
  struct promise_type {
    bare_task get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept {}
  };
  std::coroutine_handle<promise_type> handle;
};

struct bare_wait {
  bare* loop;
  std::int64_t delay;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    loop->heap.push({loop->now + delay, loop->sequence++, h});
  }
  void await_resume() const noexcept {}
};

bare_task bare_waiter(bare* loop, int count) {
  for (int i = 0; i < count; ++i) co_await bare_wait{loop, 10'000'000};
}

void BM_KernelWait_Reference(benchmark::State& state) {
  for (auto _ : state) {
    bare loop;
    auto t = bare_waiter(&loop, waits);
    loop.heap.push({0, loop.sequence++, t.handle});
    while (!loop.heap.empty()) {
      const auto e = loop.heap.top();
      loop.heap.pop();
      loop.now = e.time;
      e.handle.resume();
    }
    benchmark::DoNotOptimize(loop.now);
    t.handle.destroy();
  }
  state.SetItemsProcessed(state.iterations() * waits);
  state.counters["ns_per_wait"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * waits,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KernelWait_Reference)->Unit(benchmark::kMillisecond);

}  // namespace
