#include "rt/program.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "failing_new.hpp"
#include "rt/logic.hpp"
#include "rt/process.hpp"
#include "rt/report.hpp"
#include "rt/simulation.hpp"
#include "rt/text.hpp"
#include "rt/wait.hpp"
#include "test_support.hpp"

namespace {

using namespace rt::literals;
using test_support::say;

// Wraps the process in a design of its own, so that expected error lines can rely on the names
// tb_x and test_process.
test_support::outcome run(std::vector<std::string_view> args, std::function<rt::process()> create) {
  return test_support::run_design(
      test_support::one_process("tb_x", "test_process", std::move(create)), std::move(args),
      "./tb_x");
}

// Splits the run at the assertion: "before" is written at time 0, and "after" appears only if the
// assertion at 10 ns doesn't stop the run.
rt::process failing(rt::severity level) {
  say("before");
  co_await rt::wait_for{10_ns};
  rt::assert_that(false, "Simulation failed", level, {"/src/tb.cpp", 72, 13});
  say("after");
}

TEST(Run, FailureAtDefaultLevelStopsWithErrorLines) {
  const auto r = run({}, [] { return failing(rt::severity::failure); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "before\n"
            "/src/tb.cpp:72:13:@10ns:(assertion failure): Simulation failed\n"
            "./tb_x:error: assertion failed\n"
            "in process .tb_x(sim).test_process\n"
            "./tb_x:error: simulation failed\n");
  // The failure is described on the run's output stream, in order with the other lines; the error
  // stream stays empty.
  EXPECT_EQ(r.err, "");
}

TEST(Run, StopLevelOptionDecidesWhetherTheRunGoesOn) {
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
    const auto r = run({c.option}, [level] { return failing(level); });
    EXPECT_EQ(r.status, c.status) << c.option;
    // "after" must be present exactly when the status is 0, so the status and the actual course of
    // the run can't disagree.
    EXPECT_EQ(r.out.find("after\n") != std::string::npos, c.status == 0) << c.option;
  }
}

// The bad index is used after a wait, so the check fails in a resumed process and not while the
// design is being started.
rt::process out_of_range() {
  co_await rt::wait_for{5_ns};
  rt::std_logic_vector v(rt::downto(3, 0));
  (void)v(9, {"/src/p.cpp", 3, 7});
}

TEST(Run, RunTimeCheckStopsWithOneErrorLine) {
  const auto r = run({}, out_of_range);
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

// The throw comes first, but the co_return is still needed: it makes the function a coroutine, so
// the exception arises in the process body.
rt::process throws_other() {
  throw std::runtime_error("boom");
  co_return;
}

TEST(Run, ProcessExceptionsAreNeverLost) {
  auto r = run({}, null_line_read);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("./tb_x:error: null access check failed at /src/p.cpp:9:1:", 0), 0u)
      << r.out;
  r = run({}, throws_other);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "./tb_x:error: internal error: boom\nin process .tb_x(sim).test_process\n"
            "./tb_x:error: simulation failed\n");
}

// Ends without waiting. Its one line is enough to show whether a process ran at all.
rt::process ticker() {
  say("t 0ms");
  co_return;
}

// Writes the time at 0, 10 and 20 ns and "end" at 30 ns.
rt::process three_steps(bool then_forever) {
  for (int i = 0; i < 3; ++i) {
    say(rt::image(rt::now()));
    co_await rt::wait_for{10_ns};
  }
  say("end");
  // Either way nothing more is scheduled, whether the process stays suspended for good or returns.
  if (then_forever) co_await rt::wait_forever();
}

// The extra line appears only if a resumption was still due after the limit. At 25 ns the one at
// 30 ns is cut off, whereas a limit of 30 ns lets it run and leaves nothing behind. A limit of 0
// still runs what happens at time 0, and a blank before the unit is accepted.
TEST(Run, ARunCutByTheStopTimeSaysSoAfterItsLastLine) {
  const std::string steps = "0ms\n10ns\n20ns\n";
  const struct {
    const char* option;
    bool then_forever;
    std::string out;
  } cases[] = {
      {"--stop-time=25ns", false,
       steps + "./tb_x:info: simulation stopped by --stop-time at 25ns\n"},
      {"--stop-time=0 fs", true, "0ms\n./tb_x:info: simulation stopped by --stop-time at 0ms\n"},
      {"--stop-time=2sec", false, steps + "end\n"},
      // The resumption at the stop time itself runs, and nothing is left after it.
      {"--stop-time=30ns", false, steps + "end\n"},
      {"--stop-time=30ns", true, steps + "end\n"},
  };
  for (const auto& c : cases) {
    const bool forever = c.then_forever;
    const auto r = run({c.option}, [forever] { return three_steps(forever); });
    EXPECT_EQ(r.status, 0) << c.option;
    EXPECT_EQ(r.out, c.out) << c.option;
    EXPECT_EQ(r.err, "") << c.option;
  }
}

TEST(Options, ErrorsSayWhyInOneLineAndRunNothing) {
  const struct {
    const char* arg;
    const char* error;  // between "PROGRAM:error: " and " (see --help)"
  } cases[] = {
      {"--stop-time=25",
       "invalid value '25' in '--stop-time=25': a time needs a unit: fs, ps, ns, us, ms or sec"},
      {"--stop-time=99999999999999999999ns",
       "invalid value '99999999999999999999ns' in '--stop-time=99999999999999999999ns': a time "
       "can be at most 9223372036854775807fs, just over 9223 sec"},
      {"--stop-time=-5ns", "invalid value '-5ns' in '--stop-time=-5ns': a time cannot be negative"},
      {"--stop-time=1.5ns",
       "invalid value '1.5ns' in '--stop-time=1.5ns': a time must be a whole number, in a "
       "smaller unit if need be"},
      {"--stop-time=5 s",
       "invalid value '5 s' in '--stop-time=5 s': unknown unit: the units are fs, ps, ns, us, ms "
       "and sec"},
      {"--stop-time=x",
       "invalid value 'x' in '--stop-time=x': a time is a whole number and a unit, such as 50ns"},
      {"--stop-time=",
       "invalid value '' in '--stop-time=': a time is a whole number and a unit, "
       "such as 50ns"},
      {"--assert-level=fatal",
       "invalid value 'fatal' in '--assert-level=fatal': a level is note, warning, error, failure "
       "or none"},
      {"--ieee-asserts=off",
       "invalid value 'off' in '--ieee-asserts=off': a mode is enable or disable"},
      {"--assert-level", "option '--assert-level' needs a value"},
      {"--verbose", "unknown option '--verbose'"},
      {"extra", "unexpected argument 'extra'"},
  };
  for (const auto& c : cases) {
    const auto r = run({c.arg}, ticker);
    EXPECT_EQ(r.status, 2) << c.arg;
    EXPECT_EQ(r.out, "") << c.arg;
    EXPECT_EQ(r.err, "./tb_x:error: " + std::string(c.error) + " (see --help)\n");
  }
}

TEST(Options, HelpRunsNothing) {
  const auto r = run({"--help"}, ticker);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: ./tb_x [OPTION]...\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--assert-level"), std::string::npos);
  // Each exit status is named.
  for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  "})
    EXPECT_NE(r.out.find(status), std::string::npos) << status;
  EXPECT_EQ(r.out.find("t 0ms"), std::string::npos);
}

// Writes 1000 lines of 40 bytes, 40,000 in all, which is well past the file-size limit used below.
rt::process chatty() {
  for (int i = 0; i < 1000; ++i) {
    rt::line l;
    rt::write(l, "a line that standard output cannot take");
    rt::writeline(l);
  }
  co_return;
}

using test_support::run_child;

// Creates the file if needed and empties it. After dup2 the descriptor under its first number is
// no longer needed.
void stdout_to(const char* path) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, STDOUT_FILENO);
  close(fd);
}

// By default a write to a pipe without readers, or beyond the file-size limit, raises a signal
// that kills the process. The expected "status 1" shows that the program survives both and reports
// them like a full device.
TEST(Main, AnUnwritableStandardOutputIsAFailedRunNeverADeath) {
  const test_support::temp_dir dir;
  const std::string file = (dir.path() / "out").string();
  const struct {
    const char* name;
    std::function<void()> prepare;
    const char* ending;
    const char* err;
  } cases[] = {
      {"full device", [] { stdout_to("/dev/full"); }, "status 1",
       "./tb_x:error: cannot write standard output\n"},
      {"pipe without a reader",
       [] {
         // Once both ends are closed, standard output is the only writer and there is no reader.
         // If no pipe can be made, status 99 makes the case fail visibly.
         int p[2];
         if (pipe(p) != 0) _exit(99);
         dup2(p[1], STDOUT_FILENO);
         close(p[0]);
         close(p[1]);
       },
       "status 1", "./tb_x:error: cannot write standard output\n"},
      {"file-size limit",
       [&file] {
         stdout_to(file.c_str());
         // The limit of 1000 bytes is reached after 25 lines.
         const rlimit limit{1000, 1000};
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       "status 1", "./tb_x:error: cannot write standard output\n"},
      {"null device", [] { stdout_to("/dev/null"); }, "status 0", ""},
  };
  const rt::design d{"tb_x", "sim", {}, {{"test_process", chatty}}};
  for (const auto& c : cases) {
    const auto r = run_child(d, c.prepare);
    EXPECT_EQ(r.ending, c.ending) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
  }
}

// The complete text is compared, so a line lost, split or repeated at a buffer boundary would
// show.
TEST(Main, StandardOutputGetsEveryLineWholeAndInOrder) {
  const rt::design d{"tb_x", "sim", {}, {{"test_process", chatty}}};
  std::string expected;
  for (int i = 0; i < 1000; ++i) expected += "a line that standard output cannot take\n";
  const auto r = run_child(d, [] {});
  EXPECT_EQ(r.ending, "status 0");
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, "");
}

using test_support::allocations;
using test_support::next_allocations;

const rt::package failing_package{"failing", {}, [] { next_allocations(allocations::fail); }};

rt::process failing_after_a_line(allocations from_now) {
  say("first");
  next_allocations(from_now);
  say("second");
  say("third");
  co_return;
}

// The pointer is volatile, so the compiler has to read it at run time and can't tell that the
// noexcept call below throws.
void (*volatile thrower)() = [] { throw std::runtime_error("boom"); };

rt::process terminating(bool with_exception) {
  // Held in the output buffer when the end comes: the last resort still writes it.
  say("held");
  if (with_exception) {
    // An exception that leaves a noexcept function calls std::terminate while it is still active,
    // so its text "boom" can be reported. The direct call further down has no exception to name.
    []() noexcept { thrower(); }();
  }
  std::terminate();
  co_return;
}

TEST(Main, WhateverGoesWrongEndsWithStatusOneNeverADeath) {
  const std::string out_of_memory = "./tb_x:error: out of memory\n";
  // During the run it is a stop like any other, said without allocating.
  const std::string out_of_memory_stop =
      out_of_memory + "in process .tb_x(sim).test_process\n./tb_x:error: simulation failed\n";
  const struct {
    const char* name;
    std::vector<const rt::package*> packages;
    std::function<rt::process()> create;
    std::function<void()> prepare;
    std::string out;
    std::string err;
  } cases[] = {
      {"at the start", {}, ticker, [] { next_allocations(allocations::fail); }, "", out_of_memory},
      {"at package set-up", {&failing_package}, ticker, [] {}, "", out_of_memory},
      {"in the run, for good",
       {},
       [] { return failing_after_a_line(allocations::fail); },
       [] {},
       "first\n" + out_of_memory_stop,
       ""},
      {"in the run, once",
       {},
       [] { return failing_after_a_line(allocations::fail_once); },
       [] {},
       "first\n" + out_of_memory_stop,
       ""},
      {"terminated",
       {},
       [] { return terminating(false); },
       [] {},
       "held\n",
       "./tb_x:error: internal error: terminated without an active exception\n"},
      {"through noexcept",
       {},
       [] { return terminating(true); },
       [] {},
       "held\n",
       "./tb_x:error: internal error: boom\n"},
  };
  for (const auto& c : cases) {
    const rt::design d{"tb_x", "sim", c.packages, {{"test_process", c.create}}};
    const auto r = run_child(d, c.prepare);
    EXPECT_EQ(r.ending, "status 1") << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
  }
}

}  // namespace
