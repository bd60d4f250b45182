/*
 * Checks in which order waiting processes resume, how a run ends, how packages are set up and
 * which simulation is current. Coroutine processes log their name and the time, spawn registers
 * them under a path, and run drives them until nothing is left to resume, the stop time cuts them
 * off or an exception escapes. The logged text is the record of the order, checked along with the
 * state the simulation keeps after the run.
 */
#include "rt/simulation.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rt/package.hpp"
#include "rt/process.hpp"
#include "rt/wait.hpp"
#include "test_support.hpp"

namespace {

using namespace rt::literals;
using test_support::say;

// With count 2 and step 10 ns this writes at 0 and 10 ns, then "done" at 20 ns.
rt::process ticker(std::string name, int count, rt::sim_time step) {
  for (int i = 0; i < count; ++i) {
    say(name + " " + rt::image(rt::now()));
    co_await rt::wait_for{step};
  }
  say(name + " done");
  // Nothing resumes this wait, so "never" would show up only if the scheduler woke the process
  // wrongly.
  co_await rt::wait_forever();
  say("never");
}

TEST(Simulation, EqualTimesRunInTheOrderScheduledAndTheRunEndsWhenNothingResumes) {
  std::ostringstream out;
  rt::simulation sim(out);
  sim.spawn(".top(sim).a", ticker("a", 2, 10_ns));
  sim.spawn(".top(sim).b", ticker("b", 1, 20_ns));
  sim.run();
  // At 20 ns b resumes first: its wait was scheduled before a's.
  EXPECT_EQ(out.str(), "a 0ms\nb 0ms\na 10ns\nb done\na done\n");
  EXPECT_EQ(sim.now(), 20_ns);
  EXPECT_EQ(sim.current_process(), "");
}

// Writes one line more than there are delays. The parameters are taken by value because the
// coroutine frame then owns them; references to the caller's temporaries would dangle after the
// first suspension.
rt::process stepping(std::string name, std::vector<rt::sim_time> delays) {
  for (const auto d : delays) {
    say(name + " " + rt::image(rt::now()));
    co_await rt::wait_for{d};
  }
  say(name + " " + rt::image(rt::now()));
}

TEST(Simulation, ResumptionsRunByTimeThenInTheOrderTheyWereScheduled) {
  std::ostringstream out;
  rt::simulation sim(out);
  sim.spawn(".top(sim).a", stepping("a", {10_ns, 0_ns}));
  // b makes its second wait at 5 ns, so it queues for 10 ns behind the waits a and c made at 0 ns.
  sim.spawn(".top(sim).b", stepping("b", {5_ns, 5_ns}));
  sim.spawn(".top(sim).c", stepping("c", {10_ns}));
  sim.run();
  // At 10 ns: a's wait was scheduled first, then c's, b's and a's wait of no time.
  EXPECT_EQ(out.str(), "a 0ms\nb 0ms\nc 0ms\nb 5ns\na 10ns\nc 10ns\nb 10ns\na 10ns\n");
}

TEST(Simulation, StopTimeLetsNothingResumeLater) {
  std::ostringstream out;
  rt::options opts;
  // The limit is inclusive: t still resumes at 30 ns, and its wait until 40 ns is what gets cut.
  opts.stop_time = 30_ns;
  rt::simulation sim(out, opts);
  sim.spawn(".top(sim).t", ticker("t", 10, 10_ns));
  sim.run();
  EXPECT_EQ(out.str(), "t 0ms\nt 10ns\nt 20ns\nt 30ns\n");
  EXPECT_TRUE(sim.stopped_by_stop_time());
}

TEST(Simulation, ARunThatEndsByTheStopTimeIsNotCut) {
  // The last resumption falls at 20 ns, so the first limit is met exactly and the second is far
  // off. The endless wait left afterwards does not count as cut.
  for (const auto stop : {20_ns, 1_ms}) {
    std::ostringstream out;
    rt::options opts;
    opts.stop_time = stop;
    rt::simulation sim(out, opts);
    sim.spawn(".top(sim).t", ticker("t", 2, 10_ns));
    sim.run();
    EXPECT_EQ(out.str(), "t 0ms\nt 10ns\nt done\n");
    EXPECT_FALSE(sim.stopped_by_stop_time()) << rt::image(stop);
  }
}

rt::process throws_after(rt::sim_time delay) {
  co_await rt::wait_for{delay};
  throw std::runtime_error("boom");
}

TEST(Simulation, AProcessExceptionIsRethrownWithTheProcessStillRunning) {
  std::ostringstream out;
  rt::simulation sim(out);
  // This process is still due at 100 ns when the other throws at 5 ns; run leaves it there and
  // time does not advance.
  sim.spawn(".top(sim).quiet", ticker("q", 1, 100_ns));
  sim.spawn(".top(sim).loud", throws_after(5_ns));
  EXPECT_THROW(sim.run(), std::runtime_error);
  // The process that threw stays current, so whoever catches the exception can name it.
  EXPECT_EQ(sim.current_process(), ".top(sim).loud");
  EXPECT_EQ(sim.now(), 5_ns);
}

// The set-up lambdas capture nothing, so they reach the test's local vector through this static
// pointer. It must be set before set_up runs them.
struct order_log {
  static inline std::vector<std::string>* log = nullptr;
};
const rt::package* const after_numeric[] = {&rt::numeric_std_package};
const rt::package pkg_a{"a", after_numeric, [] { order_log::log->push_back("a"); }};
const rt::package* const after_a[] = {&pkg_a, &rt::textio_package};
const rt::package pkg_b{"b", after_a, [] { order_log::log->push_back("b"); }};

TEST(Simulation, PackagesAreSetUpOnceDependenciesFirst) {
  std::vector<std::string> log;
  order_log::log = &log;
  std::ostringstream out;
  rt::simulation sim(out);
  // pkg_b comes first although it depends on pkg_a, and pkg_a is named again. The result follows
  // the dependencies, with one set-up for each package.
  const rt::package* const named[] = {&pkg_b, &pkg_a};
  sim.set_up(named);
  EXPECT_EQ(sim.packages_set_up(),
            (std::vector<std::string_view>{"textio", "std_logic_1164", "numeric_std", "a", "b"}));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  // The vector dies with this test, so the pointer must not outlive it.
  order_log::log = nullptr;
}

TEST(Simulation, TheInnerOneIsCurrentUntilItIsDestroyed) {
  std::ostringstream outer_out, inner_out;
  rt::simulation outer(outer_out);
  {
    rt::simulation inner(inner_out);
    say("inner");
  }
  say("outer");
  EXPECT_EQ(inner_out.str(), "inner\n");
  EXPECT_EQ(outer_out.str(), "outer\n");
}

}  // namespace
