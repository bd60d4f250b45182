/*
 * Runs small coroutine processes through rt::run and compares the exit status and the text written
 * to both streams. The helpers wrap a process in a design and put a program name before the
 * arguments, and the tests cover scheduling order, stop levels, run-time checks, foreign
 * exceptions and nested tasks. Package set-up is tested directly on an rt::simulation, and the
 * option tests show that a bad argument or a help request starts no process.
 */
#include "rt/kernel.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <stdexcept>

#include "rt/logic.hpp"
#include "rt/report.hpp"
#include "rt/text.hpp"

namespace {

using namespace rt::literals;

void say(std::string_view text) {
  rt::line l;
  rt::write(l, text);
  rt::writeline(l);
}

// Prints the time count times, one step apart, then waits with no resumption due, so "never" must
// not appear in any output. The name is taken by value because a coroutine keeps its parameters in
// its frame, while a reference could outlive the caller's string.
rt::process ticker(std::string name, int count, rt::sim_time step) {
  for (int i = 0; i < count; ++i) {
    say(name + " " + rt::image(rt::current_simulation().now()));
    co_await rt::wait_for{step};
  }
  say(name + " done");
  co_await rt::wait_forever();
  say("never");
}

// The assertion fails at 10 ns with a made-up source position, which keeps the expected text
// independent of this file's layout. "after" appears only if the chosen stop level lets the run go
// on.
rt::process failing(rt::severity level) {
  say("before");
  co_await rt::wait_for{10_ns};
  rt::assert_that(false, "Simulation failed", level, {"/src/tb.cpp", 72, 13});
  say("after");
}

struct outcome {
  int status;
  std::string out;
  std::string err;
};

outcome run(std::vector<std::string_view> args, const rt::design& d) {
  std::ostringstream out, err;
  // The program name goes first, as in argv; error lines begin with it.
  args.insert(args.begin(), "./tb_x");
  const int status = rt::run(args, out, err, d);
  return {status, out.str(), err.str()};
}

// The design and process names given here make up the path in error output,
// ".tb_x(sim).test_process".
rt::design one_process(std::function<rt::process()> create) {
  return rt::design{"tb_x", "sim", {}, {{"test_process", std::move(create)}}};
}

TEST(Kernel, EqualTimesRunInTheOrderScheduledAndTheRunEndsWhenNothingResumes) {
  rt::design d{"top", "sim", {}, {}};
  d.processes.push_back({"a", [] { return ticker("a", 2, 10_ns); }});
  d.processes.push_back({"b", [] { return ticker("b", 1, 20_ns); }});
  const auto r = run({}, d);
  // Both processes end up waiting forever. With nothing left to resume, the run ends by itself and
  // counts as a success.
  EXPECT_EQ(r.status, 0);
  // At 20 ns b resumes first: its wait was scheduled before a's.
  EXPECT_EQ(r.out, "a 0ms\nb 0ms\na 10ns\nb done\na done\n");
  EXPECT_EQ(r.err, "");
}

TEST(Kernel, StopTimeLetsNothingResumeLater) {
  // The limit is inclusive: the resumption at 30 ns still prints, the one due at 40 ns does not.
  const auto d = one_process([] { return ticker("t", 10, 10_ns); });
  const auto r = run({"--stop-time=30ns"}, d);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "t 0ms\nt 10ns\nt 20ns\nt 30ns\n");
}

TEST(Kernel, FailureAtDefaultLevelStopsWithErrorLines) {
  const auto r = run({}, one_process([] { return failing(rt::severity::failure); }));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "before\n"
            "/src/tb.cpp:72:13:@10ns:(assertion failure): Simulation failed\n"
            "./tb_x:error: assertion failed\n"
            "in process .tb_x(sim).test_process\n"
            "./tb_x:error: simulation failed\n");
}

// An assertion stops the run when its severity is at least the level in the option, so an error
// passes under "failure" but stops under "error". With "none" even a failure goes on.
TEST(Kernel, StopLevelOptionDecidesWhetherTheRunGoesOn) {
  const struct {
    const char* option;
    rt::severity raised;
    int status;
  } cases[] = {
      {"--assert-level=none", rt::severity::failure, 0},
      {"--assert-level=failure", rt::severity::error, 0},
      {"--assert-level=error", rt::severity::error, 1},
      {"--assert-level=warning", rt::severity::warning, 1},
      {"--assert-level=note", rt::severity::note, 1},
  };
  for (const auto& c : cases) {
    const auto level = c.raised;
    // The lambda is a plain function that calls the coroutine, so level is copied into the
    // coroutine's frame and the lambda's own lifetime doesn't matter.
    const auto r = run({c.option}, one_process([level] { return failing(level); }));
    EXPECT_EQ(r.status, c.status) << c.option;
    EXPECT_EQ(r.out.find("after\n") != std::string::npos, c.status == 0) << c.option;
  }
}

// Index 9 on a vector of 3 downto 0 stops the run at 5 ns. Unlike an assertion line, the resulting
// error line carries no simulation time.
rt::process out_of_range() {
  co_await rt::wait_for{5_ns};
  rt::std_logic_vector v(rt::downto(3, 0));
  (void)v(9, {"/src/p.cpp", 3, 7});
}

TEST(Kernel, RunTimeCheckStopsWithOneErrorLine) {
  const auto r = run({}, one_process(out_of_range));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "./tb_x:error: index check failed at /src/p.cpp:3:7: index 9 is outside 3 downto 0\n"
            "in process .tb_x(sim).test_process\n"
            "./tb_x:error: simulation failed\n");
}

rt::process null_line_read() {
  rt::line l;
  (void)rt::read(l, {"/src/p.cpp", 9, 1});
  co_return;
}

// The co_return is unreachable but makes this function a coroutine. Without it the exception would
// not arise inside a process body.
rt::process throws_other() {
  throw std::runtime_error("boom");
  co_return;
}

// A failed run-time check is reported under its own name, while an exception the runtime doesn't
// know becomes an "internal error" with its what() text. Both give status 1.
TEST(Kernel, ProcessExceptionsAreNeverLost) {
  auto r = run({}, one_process(null_line_read));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("./tb_x:error: null access check failed at /src/p.cpp:9:1:", 0), 0u)
      << r.out;
  r = run({}, one_process(throws_other));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "./tb_x:error: internal error: boom\nin process .tb_x(sim).test_process\n"
            "./tb_x:error: simulation failed\n");
}

// A task can wait too: simulation time passes inside it while the awaiting process stays
// suspended.
rt::task step(std::string name, bool fail) {
  say(name + " " + rt::image(rt::current_simulation().now()));
  co_await rt::wait_for{10_ns};
  if (fail) rt::assert_that(false, "in task", rt::severity::failure, {"/src/t.cpp", 1, 1});
  say(name + " " + rt::image(rt::current_simulation().now()));
}

// The second step starts when the first returns, so the times run on: one from 0 to 10 ns, two
// from 10 to 20 ns, end at 20 ns.
rt::process with_steps(bool fail) {
  co_await step("one", false);
  co_await step("two", fail);
  say("end " + rt::image(rt::current_simulation().now()));
}

TEST(Kernel, TasksWaitForTheirProcessAndPassTheirStopOn) {
  auto r = run({}, one_process([] { return with_steps(false); }));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "one 0ms\none 10ns\ntwo 10ns\ntwo 20ns\nend 20ns\n");
  // The stop raised in the task at 20 ns passes through the co_await into the process, so neither
  // the second line of "two" nor "end" is written.
  r = run({}, one_process([] { return with_steps(true); }));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "one 0ms\none 10ns\ntwo 10ns\n/src/t.cpp:1:1:@20ns:(assertion failure): in task\n"
            "./tb_x:error: assertion failed\nin process .tb_x(sim).test_process\n"
            "./tb_x:error: simulation failed\n");
}

// The set-up functions below capture nothing, so they reach the test's log through this static
// pointer. It must be set before any set-up runs.
struct order_log {
  static inline std::vector<std::string>* log = nullptr;
};
const rt::package* const after_numeric[] = {&rt::numeric_std_package};
const rt::package pkg_a{"a", after_numeric, [] { order_log::log->push_back("a"); }};
// b depends on a, which depends on numeric_std.
const rt::package* const after_a[] = {&pkg_a, &rt::textio_package};
const rt::package pkg_b{"b", after_a, [] { order_log::log->push_back("b"); }};

TEST(Kernel, PackagesAreSetUpOnceDependenciesFirst) {
  std::vector<std::string> log;
  order_log::log = &log;
  std::ostringstream out;
  rt::simulation sim(out);
  // b is named before a, yet a must be set up first, and naming a again must not run it twice.
  // std_logic_1164 is set up as well, though neither package here names it.
  const rt::package* const named[] = {&pkg_b, &pkg_a};
  sim.set_up(named);
  EXPECT_EQ(sim.packages_set_up(),
            (std::vector<std::string_view>{"textio", "std_logic_1164", "numeric_std", "a", "b"}));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  // The log is local to this test, so the pointer must not outlive it.
  order_log::log = nullptr;
}

TEST(Options, ErrorsNameTheArgumentAndRunNothing) {
  for (const char* bad : {"--assert-level=fatal", "--assert-level", "--stop-time=10", "--verbose",
                          "--ieee-asserts=off", "extra", "--stop-time=x"}) {
    const auto r = run({bad}, one_process([] { return ticker("t", 1, 1_ns); }));
    // Status 2 sets a bad command line apart from a failed run, which gives 1. The message goes to
    // standard error as a single line that quotes the argument.
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_EQ(r.out, "") << bad;
    EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(Options, HelpRunsNothing) {
  const auto r = run({"--help"}, one_process([] { return ticker("t", 1, 1_ns); }));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--assert-level"), std::string::npos);
  // The ticker would print "t 0ms" at once, so its absence shows that no process ran.
  EXPECT_EQ(r.out.find("t 0ms"), std::string::npos);
}

}  // namespace
